/*
 * Runs the free-formulation search. The typed query is split into QueryWords, FindQueryKeywords
 * reduces these to index keywords and moves the rest to UnrecognizedWords, and BuildConceptQuery
 * intersects the concept numbers of every keyword into ConceptListSql. The steps pass their data
 * through AppState, so QueryWords must be filled before FindQueryKeywords and reduced before
 * BuildConceptQuery. Database failures arrive as db::DbError, which FreeFormulationQuery turns
 * into a message or a lost data system.
 */
#include "search/free_formulation.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/hebrew_text.h"
#include "core/messages.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/controls/selector.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "search/selector_history.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace tavlino {

namespace {

const QChar kBlank = u' ';

// A closed data system throws the same DbError type as a failed read, so the callers' handlers
// cover both.
db::Database& mainDatabase()
{
    const auto& db = appState().MainDb;
    if (!db)
        throw db::DbError(db::errors::ObjectClosed, QStringLiteral("No data system is open"));
    return *db;
}

void appendOnce(QStringList& list, const QString& word)
{
    if (!list.contains(word))
        list.append(word);
}

// The concept numbers of a keyword's rows, ascending, each once. Sorted sets intersect in one
// pass, and a keyword linked to a hundred thousand concepts costs no more than its rows.
std::vector<qint64> conceptNumbers(db::Recordset& rows)
{
    // Sorting and dropping repeats turns rows 7, 3, 7, 5 into 3, 5, 7, the order that
    // std::set_intersection needs.
    std::vector<qint64> numbers = rows.readNumbers(0);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Builds one IN list of the numbers, reserving about eight characters per number; 3 and 5 give IN
// ( 3, 5). No numbers give the empty text, which stands for no concept.
QString conceptListSql(const std::vector<qint64>& numbers)
{
    if (numbers.empty())
        return {};
    QString sql = QStringLiteral("SELECT MUSAG.NUMBER, ")
        + FieldForm(QStringLiteral("MUSAG.MS_MUSAG"))
        + QStringLiteral(" FROM MUSAG WHERE MUSAG.NUMBER IN (");
    sql.reserve(sql.size() + qsizetype(numbers.size()) * 8 + 1);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            sql += u',';
        sql += kBlank;
        sql += QString::number(numbers[i]);
    }
    sql += u')';
    return sql;
}

} // namespace

QStringList SplitIntoWords(const QString& text)
{
    QStringList words;
    for (const QStringView word : QStringView(text).split(kBlank, Qt::SkipEmptyParts))
        words.append(word.toString());
    return words;
}

void FindQueryKeywords()
{
    AppState& s = appState();
    // The typed words are taken as a copy and both lists are cleared first, so empty input leaves
    // both empty and nothing from an earlier query survives.
    const QStringList typed = s.QueryWords;
    s.QueryWords.clear();
    s.UnrecognizedWords.clear();
    if (typed.isEmpty())
        return;

    db::Database& database = mainDatabase();
    auto stopWords = database.openTable(QStringLiteral("HASHMTA"));
    stopWords->setIndex(FieldForm(QStringLiteral("I_HASHMT")));
    auto keywords = database.openTable(QStringLiteral("MILOT"));
    auto wordForms = database.openTable(QStringLiteral("L_DIM_N"));
    wordForms->setIndex(FieldForm(QStringLiteral("I_LDND")));
    const QString eq = QStringLiteral("=");

    QStringList found;
    QStringList unrecognized;
    for (const QString& word : typed) {
        // Stop words are checked first, so a stop word is dropped even when it is also a keyword.
        stopWords->seek(eq, word);
        if (!stopWords->noMatch())
            continue;
        // The keyword table's index is set again for every word, because a form lookup below
        // switches it to NUMBER.
        keywords->setIndex(FieldForm(QStringLiteral("I_MILOT")));
        keywords->seek(eq, word);
        if (!keywords->noMatch()) {
            appendOnce(found, word);
            continue;
        }
        wordForms->seek(eq, word);
        if (!wordForms->noMatch()) {
            keywords->setIndex(QStringLiteral("NUMBER"));
            // The form row's LD_Mila is a keyword Number, which is found through the NUMBER index.
            keywords->seek(eq, wordForms->value(QStringLiteral("LD_Mila")));
            if (!keywords->noMatch()) {
                // The keyword's own text is kept, so two forms of one keyword give one entry.
                appendOnce(found, keywords->value(FieldForm(QStringLiteral("ML_Mila"))).toString());
                continue;
            }
        }
        // A form whose keyword row is missing is also unrecognized.
        appendOnce(unrecognized, word);
    }
    s.QueryWords = found;
    s.UnrecognizedWords = unrecognized;
}

QString KeywordConceptsSql(const QString& keyword)
{
    // The keyword goes in as a literal with its apostrophes doubled (סי' is a keyword); the
    // engine binds every literal as a parameter, so no typed text can change the statement.
    return QStringLiteral("SELECT MUSAG.NUMBER FROM MILOT INNER JOIN ")
        + QStringLiteral("(M_MILA_N INNER JOIN MUSAG ON ")
        + QStringLiteral("M_MILA_N.ML_MUSAG = MUSAG.NUMBER) ON ")
        + QStringLiteral("MILOT.NUMBER = M_MILA_N.ML_MILA WHERE ")
        + FieldForm(QStringLiteral("MILOT.ML_MILA = ")) + SqlQuotedKeyword(keyword);
}

void BuildConceptQuery()
{
    ShowBusy();
    AppState& s = appState();
    try {
        std::vector<qint64> concepts;
        bool first = true;
        // The first keyword's set is taken whole, and each later one narrows it: 3, 5, 7 and 5, 7,
        // 9 leave 5, 7. No keywords leave the set empty.
        for (const QString& word : s.QueryWords) {
            const std::vector<qint64> numbers
                = conceptNumbers(*mainDatabase().openRecordset(KeywordConceptsSql(word)));
            if (first) {
                concepts = numbers;
                first = false;
                continue;
            }
            std::vector<qint64> common;
            std::set_intersection(concepts.begin(), concepts.end(), numbers.begin(), numbers.end(),
                                  std::back_inserter(common));
            concepts.swap(common);
        }
        s.ConceptListSql = conceptListSql(concepts);
    } catch (...) {
        ShowNormal();
        throw;
    }
    ShowNormal();
}

void FreeFormulationQuery(platform::ComboSelector& cmbQuery,
                          const std::function<void()>& openConceptList)
{
    const QString query = cmbQuery.text();
    if (IsBlank(query)) {
        ShowExclamation(ErrorTitle(), PickByLanguage(texts::NoQuery));
        FocusAndSelect(cmbQuery);
        return;
    }
    // The message reports the length that was typed.
    if (query.size() > LongestQuery) {
        ShowExclamation(ErrorTitle(), PickByLanguage(texts::QueryTooLong).arg(query.size()));
        FocusAndSelect(cmbQuery);
        return;
    }
    ShowBusy();
    // The query enters the history before the lookups, so it stays there even when they refuse it.
    RememberEntry(cmbQuery);

    AppState& s = appState();
    try {
        s.QueryWords = SplitIntoWords(query);
        FindQueryKeywords();
        if (s.QueryWords.isEmpty()) {
            // Each message follows ShowNormal so that it is not shown under the busy cursor;
            // ShowBusy returns before the concept query is built.
            ShowNormal();
            ShowExclamation(ErrorTitle(), PickByLanguage(texts::NoKeywordInQuery));
            FocusAndSelect(cmbQuery);
            return;
        }
        if (!s.UnrecognizedWords.isEmpty()) {
            ShowNormal();
            const QString breaks = QStringLiteral("\r\n\r\n");
            // The unrecognized words are joined by ten blanks, between the intro and the question.
            const QString question = PickByLanguage(texts::UnrecognizedWordsIntro) + breaks
                + s.UnrecognizedWords.join(QString(10, kBlank)) + breaks
                + PickByLanguage(texts::UnrecognizedWordsQuestion);
            // No keeps the query for editing; Yes searches with the recognized keywords only.
            if (!AskYesNoHebrewSafe(PickByLanguage(texts::UnrecognizedWordsTitle), question)) {
                FocusAndSelect(cmbQuery);
                return;
            }
        }
        ShowBusy();
        BuildConceptQuery();
    } catch (const db::DbError& e) {
        ShowNormal();
        // A lost data system is handed to LoseDataSystem with no message here; other database
        // failures show their own message within SearchFailed.
        if (IsDataSystemLost(e)) {
            LoseDataSystem();
            return;
        }
        ShowExclamation(ErrorTitle(), PickByLanguage(texts::SearchFailed).arg(e.message()));
        FocusAndSelect(cmbQuery);
        return;
    }
    // This is reached only once ConceptListSql has been built; an empty callback just ends the
    // search.
    if (openConceptList)
        openConceptList();
}

} // namespace tavlino
