/*
 * Reads the index's keyword list and keeps the user's chosen keywords. Adding checks for
 * duplicates and, for typed text, membership; the choice becomes a blank-joined line, and searches
 * return indices into the keyword list.
 */
#include "search/keyword_choice.h"

#include "core/hebrew_text.h"
#include "core/utilities.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "search/free_formulation.h"

namespace tavlino {

QStringList ReadKeywordList(db::Database& database)
{
    QStringList keywords;
    auto milot = database.openTable(QStringLiteral("MILOT"));
    milot->setIndex(QStringLiteral("I1MILOT"));
    const QString field = FieldForm(QStringLiteral("ML_Mila"));
    // Walks the table in I1MILOT's order, reading the field under the name FieldForm gives.
    for (; !milot->eof(); milot->moveNext())
        keywords.append(milot->value(field).toString());
    return keywords;
}

KeywordChoice::KeywordChoice(QStringList keywords, const QString& line)
    : keywords_(std::move(keywords))
    , chosen_(SplitIntoWords(line))
{ }

KeywordChoice::Added KeywordChoice::add(const QString& entry, bool picked)
{
    // The duplicate check comes first, so even picked text already chosen is refused.
    if (FindListItem(chosen_, entry) >= 0)
        return Added::AlreadyChosen;
    if (!picked) {
        if (entry.trimmed().isEmpty())
            return Added::NoKeyword;
        if (FindListItem(keywords_, entry) < 0)
            return Added::NotAKeyword;
    }
    chosen_.append(entry);
    return Added::Added;
}

bool KeywordChoice::remove(int row)
{
    if (row < 0 || row >= chosen_.size())
        return false;
    chosen_.removeAt(row);
    return true;
}

std::optional<QString> KeywordChoice::line() const
{
    if (chosen_.isEmpty())
        return std::nullopt;
    return chosen_.join(u' ');
}

int KeywordChoice::findPrefix(const QString& text) const
{
    return FindListPrefix(keywords_, text);
}

int KeywordChoice::findTyped(const QString& text) const
{
    if (text.isEmpty())
        return -1;
    for (qsizetype i = 0; i < keywords_.size(); ++i) {
        // A linear, case-insensitive scan. For "ab" over ["Abc", "abd"], the result is 0.
        if (keywords_.at(i).startsWith(text, Qt::CaseInsensitive))
            return int(i);
    }
    return -1;
}

} // namespace tavlino
