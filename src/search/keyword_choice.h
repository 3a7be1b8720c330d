#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavlino {

namespace db {
class Database;
}

// The keywords of the index in their listing order (MILOT by I1MILOT), in the display's form.
QStringList ReadKeywordList(db::Database& database);

// The keywords chosen in the keyword window: the list of the index and the chosen ones in the
// order added. They come and go as one line, joined by blanks; keywords hold no blank.
class KeywordChoice
{
public:
    enum class Added { Added, AlreadyChosen, NoKeyword, NotAKeyword };

    KeywordChoice(QStringList keywords, const QString& line);

    const QStringList& keywords() const { return keywords_; }
    const QStringList& chosen() const { return chosen_; }

    // entry: the entry line's text; picked: an entry of the list is selected (the text was not
    // typed), which needs no check against the list.
    Added add(const QString& entry, bool picked);
    // False when row is no chosen keyword.
    bool remove(int row);
    void clear() { chosen_.clear(); }
    // The line for the keyword selector; none while nothing is chosen.
    std::optional<QString> line() const;
    // The first keyword that begins as text does, compared in stored order; -1 when none.
    int findPrefix(const QString& text) const;
    // The first keyword that begins with text as typed in reading order, letter case aside; -1
    // when text is empty or no keyword begins so.
    int findTyped(const QString& text) const;

private:
    QStringList keywords_;
    QStringList chosen_;
};

} // namespace tavlino
