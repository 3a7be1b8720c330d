/*
 * Fills the book and topic pickers from the SEFER and NOSE2 tables and checks the two searches
 * that use them, writing the chosen book, topic and text into AppState for the references window.
 * Each picker item carries its row's Number as item data, which the searches read back through the
 * picked list index. A typed entry is matched to an item by pickEntry before its data is read. A
 * refused entry gets an exclamation, and its picker is focused with its text selected.
 */
#include "search/book_text_search.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/hebrew_text.h"
#include "core/messages.h"
#include "core/search_codes.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/controls/selector.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "results/result_texts.h"
#include "search/search_texts.h"
#include "search/selector_history.h"

namespace tavlino {

namespace {

using namespace texts;

// Shows the message in the current language under the error title, then selects the picker's text;
// the result is always false, so callers can return it directly.
bool refuse(platform::ComboSelector& picker, const TextPair& message)
{
    ShowExclamation(ErrorTitle(), PickByLanguage(message));
    FocusAndSelect(picker);
    return false;
}

// A typed entry becomes the item whose text it equals; false when there is none.
bool pickEntry(platform::ComboSelector& picker)
{
    if (picker.listIndex() >= 0)
        return true;
    const int found = FindListItem(
        picker.count(), [&picker](int i) { return picker.itemText(i); }, picker.text());
    if (found < 0)
        return false;
    picker.setListIndex(found);
    return true;
}

// Seeks the book with that Number through the NUMBER index into BookName and BookPrefix; when no
// row matches, both keep whatever they held before.
void readBook(int32_t number)
{
    AppState& s = appState();
    auto sefer = s.MainDb->openTable(QStringLiteral("SEFER"));
    sefer->setIndex(QStringLiteral("NUMBER"));
    sefer->seek(QStringLiteral("="), number);
    if (sefer->noMatch())
        return;
    s.BookName = NullToEmpty(sefer->value(FieldForm(QStringLiteral("sf_sefer"))));
    const QVariant prefix = sefer->value(FieldForm(QStringLiteral("sf_prfx")));
    // A null prefix stays a null QString, which BookItemText treats as absent.
    s.BookPrefix = prefix.isNull() ? QString() : prefix.toString();
}

// The topic of an optional topic picker, as both searches take it.
bool takeTopic(platform::ComboSelector& topic)
{
    AppState& s = appState();
    // A blank topic is allowed; typed text that matches no item is refused.
    if (!IsBlank(topic.text()) && !pickEntry(topic))
        return refuse(topic, UnrecognizedTopic);
    // Item 0 is the all-topics item that FillBookTopicLists adds first, so it counts the same as a
    // blank entry; both give TopicNumber 0 and an empty TopicName.
    s.AllTopics = IsBlank(topic.text()) || topic.listIndex() == 0;
    s.TopicNumber = s.AllTopics ? 0 : topic.itemData(topic.listIndex());
    s.TopicName = s.AllTopics ? QString() : topic.text();
    return true;
}

// The first item of an optional picker, when the help database cannot give its text.
QString allItem(int16_t label, const TextPair& fallback)
{
    const QString text = LookupLabelText(label);
    return text.isEmpty() ? PickByLanguage(fallback) : text;
}

} // namespace

QString BookItemText(const QString& name, const QString& prefix, const QString& author)
{
    // Null parts are left out with their separator. With name A, prefix B and author C, the Hebrew
    // display gives A, B, C and the other gives C ,B ,A; with a null prefix these become A, C and
    // C ,A.
    if (appState().HebrewDisplay) {
        QString text = name;
        if (!prefix.isNull())
            text += QStringLiteral(", ") + prefix;
        if (!author.isNull())
            text += QStringLiteral(", ") + author;
        return text;
    }
    QString text;
    if (!author.isNull())
        text += author + QStringLiteral(" ,");
    if (!prefix.isNull())
        text += prefix + QStringLiteral(" ,");
    return text + name;
}

void FillBookLists(platform::ComboSelector& book, platform::ComboSelector& textBook)
{
    // Only the textual search's picker gets an all-books item, with data 0, so item 0 of book is a
    // real book while item 0 of textBook means every book.
    textBook.addItem(allItem(-8, {QStringLiteral("(All Books)"), QStringLiteral("(כל הספרים)")}));
    textBook.setItemData(textBook.newIndex(), 0);
    auto sefer = appState().MainDb->openTable(QStringLiteral("SEFER"));
    sefer->setIndex(QStringLiteral("ISEFER"));
    const auto field = [&sefer](const char* name) {
        const QVariant v = sefer->value(FieldForm(QLatin1String(name)));
        return v.isNull() ? QString() : v.toString();
    };
    for (; !sefer->eof(); sefer->moveNext()) {
        const QString text = BookItemText(field("sf_sefer"), field("sf_prfx"), field("SF_Mehaber"));
        const int32_t number = sefer->value(QStringLiteral("Number")).toInt();
        // Both pickers get the same text and Number, so their items stay in the same order after
        // textBook's first item.
        for (platform::ComboSelector* picker : {&book, &textBook}) {
            picker->addItem(text);
            picker->setItemData(picker->newIndex(), number);
        }
    }
}

void FillBookTopicLists(platform::ComboSelector& bookTopic, platform::ComboSelector& textTopic)
{
    const QString all
        = allItem(-9, {QStringLiteral("(All Topics)"), QStringLiteral("(כל הנושאים)")});
    // Both topic pickers start with the all-topics item, with data 0, which takeTopic reads as no
    // topic.
    for (platform::ComboSelector* picker : {&bookTopic, &textTopic}) {
        picker->addItem(all);
        picker->setItemData(picker->newIndex(), 0);
    }
    auto topics = appState().MainDb->openTable(QStringLiteral("NOSE2"));
    topics->setIndex(QStringLiteral("INOSE2"));
    for (; !topics->eof(); topics->moveNext()) {
        const QString text = NullToEmpty(topics->value(FieldForm(QStringLiteral("N2_Noses2"))));
        const int32_t number = topics->value(QStringLiteral("Number")).toInt();
        for (platform::ComboSelector* picker : {&bookTopic, &textTopic}) {
            picker->addItem(text);
            picker->setItemData(picker->newIndex(), number);
        }
    }
}

bool BookAndTopicSearch(platform::ComboSelector& book, platform::ComboSelector& topic)
{
    AppState& s = appState();
    if (IsBlank(book.text()))
        return refuse(book, MustChooseBook);
    if (!pickEntry(book))
        return refuse(book, UnrecognizedBook);
    // The book's name and prefix are read before the topic is checked, so a refused topic still
    // leaves them set.
    s.BookNumber = book.itemData(book.listIndex());
    readBook(s.BookNumber);
    if (!takeTopic(topic))
        return false;
    s.ReferenceListKind = ReferenceListKind::BookAndTopic;
    return true;
}

bool TextualSearch(platform::ComboSelector& text, platform::ComboSelector& book,
                   platform::ComboSelector& topic)
{
    AppState& s = appState();
    if (IsBlank(text.text()))
        return refuse(text, MustEnterText);
    // Without the texts no textual search can run; this message uses the reminder title, and no
    // picker is refocused.
    if (!s.TextsIncluded) {
        ShowExclamation(PickByLanguage(ReminderTitle), PickByLanguage(NotIncluded));
        return false;
    }
    if (!IsBlank(book.text()) && !pickEntry(book))
        return refuse(book, UnrecognizedBook);
    // A blank entry or item 0, the all-books item, searches every book and leaves BookName and
    // BookPrefix untouched.
    s.AllBooks = IsBlank(book.text()) || book.listIndex() == 0;
    if (s.AllBooks) {
        s.BookNumber = 0;
    } else {
        s.BookNumber = book.itemData(book.listIndex());
        readBook(s.BookNumber);
    }
    if (!takeTopic(topic))
        return false;
    // The busy cursor and the history entry come only after every check has passed, so a refused
    // text is not remembered.
    ShowBusy();
    RememberEntry(text);
    s.ReferenceListKind = ReferenceListKind::Text;
    // The stored text is reversed when the display is not Hebrew, and its length is taken after
    // that.
    s.SearchText = s.HebrewDisplay ? text.text() : ReverseIfHebrew(text.text());
    s.SearchTextLength = int32_t(s.SearchText.size());
    return true;
}

} // namespace tavlino
