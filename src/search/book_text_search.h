#pragma once

#include <QString>

namespace tavlino {

namespace platform {
class ComboSelector;
}

// The book and topic pickers of the Sefer & Topic and Textual Search tabs, and the checks of
// both searches, which hand their choice to the references window through AppState.

// Every book, in the books' own order, into both book pickers; the textual search's picker
// first gets its all-books item.
void FillBookLists(platform::ComboSelector& book, platform::ComboSelector& textBook);
// Every level-2 topic into both topic pickers, each after its all-topics item.
void FillBookTopicLists(platform::ComboSelector& bookTopic, platform::ComboSelector& textTopic);

// A book's item text: book, prefix and author, read from the right in both presentations.
QString BookItemText(const QString& name, const QString& prefix, const QString& author);

// Search Now on the Sefer & Topic tab: true when the references window is to open.
bool BookAndTopicSearch(platform::ComboSelector& book, platform::ComboSelector& topic);
// Search Now on the Textual Search tab: true when the references window is to open.
bool TextualSearch(platform::ComboSelector& text, platform::ComboSelector& book,
                   platform::ComboSelector& topic);

} // namespace tavlino
