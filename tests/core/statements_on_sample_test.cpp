// The statements that the search tabs and the result windows build, run through the engine on
// the small sample and compared with hand-written SQLite read straight from the same files.

#include "core/app_state.h"
#include "core/hebrew_text.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "support/sample_disk.h"
#include "support/sqlite_oracle.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace tavlino {
namespace {

// Builds each search and result-window statement the way the windows concatenate it, runs it
// through the engine on one of the sample's two files, and checks the rows against a hand-written
// SQLite query over the same file. The builders read the global HebrewDisplay flag, so every case
// sets that flag before it builds its statement. engineRows and oracleRows both flatten each row
// to pipe-joined text with Null shown as kNull, so the two sides compare as strings.
// expectSameRows then compares them either as multisets or, for ORDER BY statements, run by run of
// equal sort keys.
const QString kSystem = test::sampleDisk() + QStringLiteral("/Tavlino/Zuruzez/");
// Every case runs on kMain except the textual searches, which read Tamzit.TZ0Tamzit from kText.
const QString kMain = QStringLiteral("Tavlino.mdb");
const QString kText = QStringLiteral("Tavlino2.mdb");

// Both sides write a Null cell as this text: the engine side when the QVariant is invalid, the
// oracle side by passing it to sqliteRows. A stored text equal to it would look the same as a
// Null.
const QString kNull = QStringLiteral("<null>");

// Rows as "a|b|c", Null as <null>.
QStringList engineRows(db::Database& database, const QString& jet)
{
    // openRecordset may throw db::DbError; the test catches it per case so that one bad statement
    // does not stop the others.
    auto rs = database.openRecordset(jet);
    QStringList rows;
    // eof is checked before the first read, so an empty result gives an empty list rather than a
    // read past the end.
    while (!rs->eof()) {
        QStringList cells;
        // Cells are joined in the statement's column order, so each oracle must select its columns
        // in the same order as the statement it mirrors.
        for (int i = 0; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            // toString renders numbers and text alike, so the oracle must produce the same text
            // for each cell, e.g. 91 for a number column.
            cells << (v.isValid() ? v.toString() : kNull);
        }
        rows << cells.join(QLatin1Char('|'));
        rs->moveNext();
    }
    return rows;
}

// One oracle row, split into the part that is compared with the engine and the part used only to
// group rows of equal order.
struct OracleRow
{
    QString cells; // the columns the statement selects
    QStringList keys; // the trailing sort keys, not part of the row
};

// The same question in plain SQLite, on a connection of its own. The last `keys` columns are the
// sort keys of an ORDER BY statement.
std::vector<OracleRow> oracleRows(const QString& path, const char* sql, int keys)
{
    std::vector<OracleRow> rows;
    for (const QStringList& cells : test::sqliteRows(path, QString::fromUtf8(sql), {}, kNull)) {
        // The trailing `keys` columns are split off. For example, the concept-references oracle
        // selects 10 columns with keys 4, so 6 cells are joined and the last 4 become keys. With
        // keys 0, sliced gives an empty list.
        const qsizetype selected = cells.size() - keys;
        // The column count must be at least `keys`; every oracle in the table selects its sort
        // keys in addition to the compared columns.
        rows.push_back({cells.first(selected).join(QLatin1Char('|')), cells.sliced(selected)});
    }
    return rows;
}

// Sorted, as standard strings so that a failure prints the rows readably.
std::vector<std::string> sorted(const QStringList& rows)
{
    // Used only for order-insensitive comparison, so a plain byte-wise sort of the UTF-8 text is
    // enough.
    std::vector<std::string> result;
    for (const QString& row : rows)
        result.push_back(row.toStdString());
    std::sort(result.begin(), result.end());
    return result;
}

// Both lists come from the same oracle query, so a and b have the same length; only the length of
// a is checked.
bool sameKeys(const QStringList& a, const QStringList& b)
{
    // Text sort keys are compared as the engine's columns compare them, letter case ignored.
    for (int i = 0; i < a.size(); ++i) {
        // Without ignoring case, rows whose keys differ only in letter case would be split into
        // separate runs, although the engine may return them in any order among themselves.
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// The engine's rows against the oracle's: in the oracle's order for an ORDER BY statement, where
// rows with equal sort keys may come in any order among themselves; as a multiset otherwise.
void expectSameRows(const QStringList& engine, const std::vector<OracleRow>& oracle, bool ordered)
{
    // In a void helper, ASSERT_EQ returns from this function only, so after a size mismatch the
    // test still goes on to the next case.
    ASSERT_EQ(engine.size(), qsizetype(oracle.size()));
    if (!ordered) {
        QStringList expected;
        for (const OracleRow& row : oracle)
            expected << row.cells;
        EXPECT_EQ(sorted(engine), sorted(expected));
        return;
    }
    // The oracle rows are walked in runs of consecutive rows with equal keys, and the engine rows
    // at the same positions must match each run as a multiset. For example, keys 1, 1, 2 give the
    // runs 0 to 1 and 2 to 2.
    for (size_t start = 0; start < oracle.size();) {
        size_t end = start + 1;
        // Each row is compared with the run's first row rather than with its neighbour; because
        // equality is transitive, this gives the same runs.
        while (end < oracle.size() && sameKeys(oracle[end].keys, oracle[start].keys))
            ++end;
        QStringList expected;
        for (size_t i = start; i < end; ++i)
            expected << oracle[i].cells;
        // mid takes the engine rows at the run's positions; the sizes already match, so it never
        // runs short.
        EXPECT_EQ(sorted(engine.mid(qsizetype(start), qsizetype(end - start))), sorted(expected))
            << "rows " << start << " to " << end - 1;
        start = end;
    }
}

// Statement builders, as the windows concatenate them.

QString freeFormulationWord(const QString& word)
{
    // Joins keywords to concepts through M_MILA_N. The oracles for the visual and numbered cases
    // read M_MILA_N directly by the keyword's number.
    return QStringLiteral("SELECT MUSAG.NUMBER FROM MILOT INNER JOIN ")
        + QStringLiteral("(M_MILA_N INNER JOIN MUSAG ON ")
        + QStringLiteral("M_MILA_N.ML_MUSAG = MUSAG.NUMBER) ON ")
        + QStringLiteral("MILOT.NUMBER = M_MILA_N.ML_MILA WHERE ")
        + PickByDisplay("MILOT.ML_MILA = ", "MILOT.ML0MILA = ") + SqlQuotedKeyword(word);
}

// Each number is written with a leading space and then joined with commas, so {10, 210, 20} gives
// "IN ( 10, 210, 20)". The list's order does not matter because the statement has no ORDER BY.
QString conceptList(const QList<int>& numbers)
{
    QStringList written;
    for (int n : numbers)
        written << QStringLiteral(" %1").arg(n);
    return QStringLiteral("SELECT MUSAG.NUMBER, ")
        + PickByDisplay("MUSAG.MS_MUSAG", "MUSAG.MS0MUSAG")
        + QStringLiteral(" FROM MUSAG WHERE MUSAG.NUMBER IN (") + written.join(QLatin1Char(','))
        + QStringLiteral(")");
}

// Level 1 selects only NT_SHUA1, and level n adds NT_NOSE2 to NT_NOSEn. Grouping by every selected
// column gives one row per distinct combination, which the oracle matches with SELECT DISTINCT.
QString topicTreeLevel(int level)
{
    QString fields = QStringLiteral("NT_SHUA1");
    for (int j = 2; j <= level; ++j)
        fields += QStringLiteral(", NT_NOSE%1").arg(j);
    return QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM NOSETREE GROUP BY ") + fields;
}

// Levels past the path's length get code 0, and an empty path gives 0 at every level. For {8, 25},
// NT_SHUA1 = '8', NT_NOSE2 = 25 and NT_NOSE3 to NT_NOSE9 = 0, so only concepts filed exactly at
// that depth match.
QString topicConcepts(const QList<int>& path)
{
    auto code = [&](int level) {
        return level <= path.size() ? path[level - 1] : 0;
    };
    // NT_SHUA1 is compared as quoted text and the other levels as bare numbers; the oracle
    // compares all of them as numbers.
    QString sql = QStringLiteral("SELECT NOSETREE.NT_MUSAG, ")
        + PickByDisplay("MUSAG.MS_MUSAG", "MUSAG.MS0MUSAG") + QStringLiteral(" FROM ")
        + QStringLiteral("NOSETREE INNER JOIN MUSAG ON NOSETREE.NT_MUSAG = MUSAG.NUMBER WHERE ")
        + QStringLiteral("NT_SHUA1 = '") + QString::number(code(1)) + QStringLiteral("' And ")
        + QStringLiteral("NT_NOSE2 = ") + QString::number(code(2));
    // Levels 3 to 9 are added in a loop, so the WHERE clause always constrains all nine levels.
    // Any codes in a path longer than nine are ignored.
    for (int i = 3; i <= 9; ++i)
        sql += QStringLiteral(" And NT_NOSE%1 = %2").arg(i).arg(code(i));
    return sql;
}

// The Dsc expression of a Shulchan Aroch level picker: key and description in the order that
// reads from the right in either presentation.
QString levelItem(const QString& key, const QString& teur)
{
    // Has_Musag makes the marker '*' or a blank. The two forms place the single and double spaces
    // mirror-wise around the marker, which the siman, seif and ot oracles reproduce character for
    // character.
    return PickByDisplay(
        FieldForm(teur) + QStringLiteral(" & '  ' & IIf(Has_Musag, '*', ' ') & ' ' & ")
            + FieldForm(key),
        FieldForm(key) + QStringLiteral(" & ' ' & IIf(Has_Musag, '*', ' ') & '  ' & ")
            + FieldForm(teur));
}

QString topicPicker(const QString& shua)
{
    // The first form puts the description before the marker; the second puts the marker first and
    // uses the 0-column NO0Teur. shua is quoted because NO_SHUA is compared as text.
    return QStringLiteral("SELECT Number, ")
        + PickByDisplay("NO_Teur & '  ' & IIf(Has_Musag, '*', ' ') & ' '",
                        "' ' & IIf(Has_Musag, '*', ' ') & '  ' & NO0Teur")
        + QStringLiteral(" AS Dsc FROM NSH_NOSE WHERE NO_SHUA = ") + SingleQuoted(shua);
}

QString chapterSearch(const QString& shua, const QStringList& keys)
{
    // Each key narrows the search by one more level, in the order siman, seif, seif katan, ot. The
    // ot case passes all four keys, and the part case passes none.
    const char* fields[]
        = {" AND MS_SIMAN = ", " AND MS_Seif = ", " AND MS_Seifk = ", " AND MS_Ot = "};
    QString sql = QStringLiteral("SELECT M_SHUA_N.MS_MUSAG, ")
        + FieldForm(QStringLiteral("MUSAG.MS_MUSAG")) + QStringLiteral(" FROM ")
        + QStringLiteral("M_SHUA_N INNER JOIN MUSAG ON M_SHUA_N.MS_MUSAG = MUSAG.NUMBER WHERE ")
        + QStringLiteral("M_SHUA_N.MS_SHUA = ") + SingleQuoted(shua);
    for (int i = 0; i < keys.size(); ++i)
        sql += FieldForm(QString::fromLatin1(fields[i])) + SingleQuoted(keys[i]);
    // Grouping collapses a concept filed in several records into one row. Part 1 has 96 records
    // for 94 concepts, which is why its oracle uses DISTINCT and expects 94 rows.
    return sql + QStringLiteral(" GROUP BY M_SHUA_N.MS_MUSAG, ")
        + FieldForm(QStringLiteral("MUSAG.MS_MUSAG"));
}

QString correlatingConcepts(int conceptNumber)
{
    // Concepts reached from conceptNumber through M_MSG_N, from MM_MUSAG to MM_MSG.
    return QStringLiteral("SELECT MUSAG.NUMBER, ") + FieldForm(QStringLiteral("MUSAG.MS_MUSAG"))
        + QStringLiteral(" FROM MUSAG INNER JOIN M_MSG_N ON ")
        + QStringLiteral("MUSAG.NUMBER = M_MSG_N.MM_MSG WHERE M_MSG_N.MM_MUSAG = ")
        + QString::number(conceptNumber);
}

QString conceptReferences(int conceptNumber)
{
    // The second form selects the same columns in reverse order, with the 0-columns. Exist is '*'
    // when MU_EXIST is true and empty otherwise.
    return QStringLiteral("SELECT M_SHUT_N.MU_Tamzit, ")
        + PickByDisplay("M_SHUT_N.MU_Shita, M_SHUT_N.MU_Mikum, SEFER.SF_Sefer, SEFER.SF_Prfx, "
                        "IIf(M_SHUT_N.MU_EXIST, '*', '') As Exist",
                        "IIf(M_SHUT_N.MU_EXIST, '*', '') As Exist, "
                        "SEFER.SF0Prfx, SEFER.SF0Sefer, M_SHUT_N.MU0Mikum, M_SHUT_N.MU0Shita")
        + QStringLiteral(" FROM M_SHUT_N INNER JOIN SEFER ")
        + QStringLiteral("ON M_SHUT_N.MU_Sefer = SEFER.Number ")
        + QStringLiteral("WHERE MU_MUSAG = ") + QString::number(conceptNumber)
        + QStringLiteral(
               " ORDER BY SEFER!SF1Year, SEFER!SF1Sefer, Sefer!SF1Prfx, M_SHUT_N.MU1Mikum");
}

// Book and topic, the Teshuva summaries' topics; topic 0 for all topics.
QString bookReferenceTopics(int book, int topic)
{
    // Exist is '*' whenever Tamzit.Number is positive.
    QString sql = QStringLiteral("SELECT Tamzit!Number, ")
        + PickByDisplay(
                      "Musag!MS_Musag, Tamzit!TZ_Mikum, IIf(Tamzit.Number > 0, '*', '') As Exist",
                      "IIf(Tamzit.Number > 0, '*', '') As Exist, Tamzit!TZ0Mikum, Musag!MS0Musag");
    // Topic 0 leaves out T_Nose_N entirely, so every Tamzit row of the book is listed. Any other
    // topic joins T_Nose_N and filters on TN_Nose.
    if (topic == 0)
        sql += QStringLiteral(" FROM Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number ")
            + QStringLiteral("WHERE Tamzit.TZ_Shut = ") + QString::number(book);
    else
        sql += QStringLiteral(" FROM T_Nose_N INNER JOIN (")
            + QStringLiteral("Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number) ")
            + QStringLiteral("ON T_Nose_N.TN_Tamzit = Tamzit.Number ")
            + QStringLiteral("WHERE T_Nose_N.TN_Nose = ") + QString::number(topic)
            + QStringLiteral(" AND ") + QStringLiteral("Tamzit.TZ_Shut = ") + QString::number(book);
    return sql + QStringLiteral(" ORDER BY Tamzit!TZ1Mikum");
}

// Book and topic, the concepts' topics; topic 0 for all topics.
QString bookConceptTopics(int book, int topic)
{
    // Three SELECT forms: a visual one, and two logical ones that differ only in how MU_Tamzit is
    // spelled inside IIf.
    QString sql = QStringLiteral("SELECT M_Shut_N!MU_Tamzit, ");
    if (!appState().HebrewDisplay)
        sql += QStringLiteral(
            "Musag!MS_Musag, M_Shut_N!MU_Mikum, IIf(M_SHUT_N.MU_TAMZIT > 0, '*', '') "
            "As Exist");
    else if (topic == 0)
        sql += QStringLiteral(
            "IIf(M_SHUT_N.MU_TAMZIT > 0, '*', '') As Exist, M_Shut_N!MU0Mikum, Musag!MS0Musag");
    else
        sql += QStringLiteral(
            "IIf(M_Shut_N!MU_Tamzit > 0, '*', '') As Exist, M_Shut_N!MU0Mikum, Musag!MS0Musag");
    // The LEFT JOIN keeps references that have no Tamzit row. With a topic, the filter goes
    // through NoseTree.NT_Nose2 on the reference's MU_Musag, while the shown concept comes from
    // RefMusag.
    if (topic == 0)
        sql += QStringLiteral(" FROM Musag INNER JOIN (M_Shut_N LEFT JOIN Tamzit ")
            + QStringLiteral("ON Tamzit.Number = M_Shut_N.MU_Tamzit) ")
            + QStringLiteral("ON M_Shut_N.RefMusag = Musag.Number ")
            + QStringLiteral("WHERE M_Shut_N.MU_SEFER = ") + QString::number(book);
    else
        sql += QStringLiteral(" FROM Musag INNER JOIN (NoseTree INNER JOIN ")
            + QStringLiteral("(M_Shut_N LEFT JOIN Tamzit ")
            + QStringLiteral("ON M_Shut_N.MU_Tamzit = Tamzit.Number) ")
            + QStringLiteral("ON NoseTree.NT_Musag = M_Shut_N.MU_Musag) ")
            + QStringLiteral("ON M_Shut_N.RefMusag = Musag.Number ")
            + QStringLiteral("WHERE M_Shut_N.MU_SEFER = ") + QString::number(book)
            + QStringLiteral(" AND NoseTree.NT_Nose2 = ") + QString::number(topic);
    // FieldForm receives "MU_Mikum, " after a literal "M_Shut_N!" prefix. The GROUP BY lists every
    // selected column except Exist, which follows from MU_Tamzit, plus the sort column MU1Mikum,
    // so duplicate references collapse.
    return sql + QStringLiteral(" GROUP BY M_Shut_N!MU_Tamzit, M_Shut_N!")
        + FieldForm(QStringLiteral("MU_Mikum, ")) + QStringLiteral("M_Shut_N!MU1Mikum, ")
        + FieldForm(QStringLiteral("Musag!MS_Musag"))
        + QStringLiteral(" ORDER BY M_Shut_N!MU1Mikum");
}

// The textual search; book and topic 0 for all. typed is the text as the user typed it.
QString textualSearch(const QString& typed, int book, int topic)
{
    // A visual search reverses what was typed before it is searched. The first textual case types
    // the phrase in visual order and its oracle searches it in logical order.
    const QString searchText = PickByDisplay(ReverseIfHebrew(typed), typed);
    QString sql = QStringLiteral("SELECT Tamzit!Number, ")
        + PickByDisplay("Musag!MS_Musag, Tamzit!TZ_Mikum & ' ' & Sefer!Sf_Sefer",
                        "Sefer!Sf0Sefer & ' ' & Tamzit!TZ0Mikum, Musag!MS0Musag");
    // Four FROM/WHERE forms: no book and no topic, topic only, book and topic, and book only. Each
    // leaves the InStr call open for the literal that follows.
    if (book == 0 && topic == 0)
        sql += QStringLiteral(" FROM Sefer INNER JOIN (Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number) ")
            + QStringLiteral("ON Sefer.Number = Tamzit.TZ_Shut ")
            + QStringLiteral("WHERE InStr(1, Tamzit.TZ0Tamzit, ");
    else if (book == 0)
        sql += QStringLiteral(" FROM Sefer INNER JOIN (") + QStringLiteral("T_Nose_N INNER JOIN (")
            + QStringLiteral("Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number) ")
            + QStringLiteral("ON T_Nose_N.TN_Tamzit  = Tamzit.Number) ")
            + QStringLiteral("ON Sefer.Number = Tamzit.TZ_Shut ")
            + QStringLiteral("WHERE T_Nose_N.TN_Nose = ") + QString::number(topic)
            + QStringLiteral(" AND InStr(1, Tamzit.TZ0Tamzit, ");
    else if (topic != 0)
        sql += QStringLiteral(" FROM Sefer INNER JOIN (") + QStringLiteral("T_Nose_N INNER JOIN (")
            + QStringLiteral("Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number) ")
            + QStringLiteral("ON T_Nose_N.TN_Tamzit = Tamzit.Number) ")
            + QStringLiteral("ON Sefer.Number = Tamzit.TZ_Shut ")
            + QStringLiteral("WHERE Sefer.Number = ") + QString::number(book)
            + QStringLiteral(" AND T_Nose_N.TN_Nose = ") + QString::number(topic)
            + QStringLiteral(" AND InStr(1, Tamzit.TZ0Tamzit, ");
    else
        sql += QStringLiteral(" FROM Sefer INNER JOIN (Tamzit INNER JOIN Musag ")
            + QStringLiteral("ON Tamzit.TZ_Musag = Musag.Number) ")
            + QStringLiteral("ON Sefer.Number = Tamzit.TZ_Shut ")
            + QStringLiteral("WHERE Sefer.Number = ") + QString::number(book)
            + QStringLiteral(" AND InStr(1, Tamzit.TZ0Tamzit, ");
    // InStr with start 1 and compare mode 0 returns 0 when the text is absent; the oracles express
    // this as instr(...) > 0.
    return sql + SqlTextLiteral(searchText) + QStringLiteral(", 0) <> 0 ")
        + QStringLiteral("ORDER BY SEFER!SF1Year, SEFER!SF1Sefer, Sefer!SF1Prfx, Tamzit!TZ1Mikum");
}

QString relatedConcepts(int teshuva)
{
    // Concepts linked to one Tamzit row through T_MSG_N.
    return QStringLiteral("SELECT T_MSG_N.TM_MUSAG, ") + FieldForm(QStringLiteral("MUSAG.MS_MUSAG"))
        + QStringLiteral(" FROM T_MSG_N INNER JOIN MUSAG ")
        + QStringLiteral("ON T_MSG_N.TM_MUSAG = MUSAG.Number ")
        + QStringLiteral("WHERE T_MSG_N.TM_TAMZIT = ") + QString::number(teshuva);
}

// Visual runs a case with HebrewDisplay false and Logical with it true.
enum Display { Visual, Logical };

// One table row: the statement as a window builds it, plus everything needed to check it.
struct StatementCase
{
    const char* name;
    Display display;
    QString file; // kMain or kText
    std::function<QString()> build; // run with HebrewDisplay as `display` says
    const char* oracle; // plain SQLite; an ORDER BY statement's sort keys last
    // For an unordered case the oracle is split with 0 keys, so all of its columns are compared.
    int sortKeys; // -1: the statement asks for no order
    // Checked separately from the oracle, so a case where both sides come back empty, or both
    // wrong alike, still fails.
    int rowCount; // known from the sample's data
    // Pins the exact first row in addition to comparing runs, since within a run the engine rows
    // may come in any order.
    QString firstRow; // for some ordered statements; empty: not pinned
};

class StatementsOnSample : public ::testing::Test
{
protected:
    // Resetting before and after keeps the HebrewDisplay value set by a case from leaking into
    // other tests.
    void SetUp() override { resetAppState(); }
    void TearDown() override { resetAppState(); }
};

} // namespace

TEST_F(StatementsOnSample, EveryStatementOfTheSearchesAndResultWindowsGivesTheOraclesRows)
{
    // Keyword סי' is stored as 'יס in visual order; keyword 283 links concepts 10 and 210,
    // שו"ע (284) links 20 and 220, Electricity (304) links 8 and 343.
    const StatementCase cases[] = {
        {"free formulation, visual keyword with an apostrophe",
         Visual,
         kMain,
         [] { return freeFormulationWord(QStringLiteral("'יס")); },
         "SELECT n.ML_MUSAG FROM M_MILA_N n WHERE n.ML_MILA = 283",
         -1,
         2,
         {}},
        {"free formulation, logical keyword with an apostrophe",
         Logical,
         kMain,
         [] { return freeFormulationWord(QStringLiteral("סי'")); },
         "SELECT u.NUMBER FROM MILOT m JOIN M_MILA_N n ON n.ML_MILA = m.NUMBER "
         "JOIN MUSAG u ON u.NUMBER = n.ML_MUSAG WHERE m.ML0Mila = 'סי'''",
         -1,
         2,
         {}},
        {"free formulation, keyword with a double quote",
         Logical,
         kMain,
         [] { return freeFormulationWord(QStringLiteral("שו\"ע")); },
         "SELECT n.ML_MUSAG FROM M_MILA_N n WHERE n.ML_MILA = 284",
         -1,
         2,
         {}},
        {"free formulation, letter case ignored",
         Visual,
         kMain,
         [] { return freeFormulationWord(QStringLiteral("eLECTRICITY")); },
         "SELECT n.ML_MUSAG FROM M_MILA_N n WHERE n.ML_MILA = 304",
         -1,
         2,
         {}},
        {"concept list of a search",
         Logical,
         kMain,
         [] {
             // The numbers are listed in a different order from the oracle's IN list; this is
             // harmless because the rows are compared as a multiset.
             return conceptList({10, 210, 20});
         },
         "SELECT NUMBER, MS0Musag FROM MUSAG WHERE NUMBER IN (10, 20, 210)",
         -1,
         3,
         {}},
        {"topic tree, nine levels",
         Visual,
         kMain,
         [] { return topicTreeLevel(9); },
         "SELECT DISTINCT NT_SHUA1, NT_NOSE2, NT_NOSE3, NT_NOSE4, NT_NOSE5, NT_NOSE6, NT_NOSE7, "
         "NT_NOSE8, NT_NOSE9 FROM NOSETREE",
         -1,
         70,
         {}},
        {"topic concepts, the nine-level path",
         Logical,
         kMain,
         [] {
             // A nine-code path fills every level, so no level falls back to 0.
             return topicConcepts({1, 1, 8, 5, 6, 7, 8, 9, 10});
         },
         "SELECT t.NT_MUSAG, u.MS0Musag FROM NOSETREE t JOIN MUSAG u ON u.NUMBER = t.NT_MUSAG "
         "WHERE t.NT_SHUA1 = 1 AND t.NT_NOSE2 = 1 AND t.NT_NOSE3 = 8 AND t.NT_NOSE4 = 5 AND "
         "t.NT_NOSE5 = 6 AND t.NT_NOSE6 = 7 AND t.NT_NOSE7 = 8 AND t.NT_NOSE8 = 9 AND "
         "t.NT_NOSE9 = 10",
         -1,
         7,
         {}},
        // Concept 400 is filed at 8, 25, 0, 5: its path ends at level 2, but it is not filed
        // exactly there.
        {"topic concepts, a level-2 path",
         Visual,
         kMain,
         [] {
             // A two-code path sets levels 3 to 9 to 0, which excludes concept 400 as the comment
             // above says.
             return topicConcepts({8, 25});
         },
         "SELECT t.NT_MUSAG, u.MS_Musag FROM NOSETREE t JOIN MUSAG u ON u.NUMBER = t.NT_MUSAG "
         "WHERE t.NT_SHUA1 = 8 AND t.NT_NOSE2 = 25 AND t.NT_NOSE3 = 0 AND t.NT_NOSE4 = 0 AND "
         "t.NT_NOSE5 = 0 AND t.NT_NOSE6 = 0 AND t.NT_NOSE7 = 0 AND t.NT_NOSE8 = 0 AND "
         "t.NT_NOSE9 = 0",
         -1,
         5,
         {}},
        {"Shulchan Aroch topics",
         Visual,
         kMain,
         [] { return topicPicker(QStringLiteral("1")); },
         "SELECT Number, coalesce(NO_Teur, '') || '  ' || "
         "CASE WHEN Has_Musag THEN '*' ELSE ' ' END || ' ' FROM NSH_NOSE WHERE NO_SHUA = '1'",
         -1,
         4,
         {}},
        {"simanim of a topic",
         Logical,
         kMain,
         [] {
             // The siman level picker: levelItem builds the Dsc column, and the part is passed as
             // quoted text.
             return QStringLiteral("SELECT ")
                 + levelItem(QStringLiteral("SN_Siman"), QStringLiteral("SN_Teur"))
                 + QStringLiteral(" AS Dsc FROM NSIMAN WHERE SN_SHUA = ")
                 + SingleQuoted(QStringLiteral("1")) + QStringLiteral(" AND SN_NOSE = ")
                 + QString::number(2);
         },
         "SELECT coalesce(SN0Siman, '') || ' ' || CASE WHEN Has_Musag THEN '*' ELSE ' ' END || "
         "'  ' || coalesce(SN0Teur, '') FROM NSIMAN WHERE SN_SHUA = '1' AND SN_NOSE = 2",
         -1,
         14,
         {}},
        {"seifim of a siman",
         Logical,
         kMain,
         [] {
             // FieldForm is applied to the AND fragment, so the logical oracle compares SE0SIMAN
             // instead of SE_SIMAN.
             return QStringLiteral("SELECT ")
                 + levelItem(QStringLiteral("SE_Seif"), QStringLiteral("SE_Teur"))
                 + QStringLiteral(" AS Dsc FROM NSEIF WHERE SE_SHUA = ")
                 + SingleQuoted(QStringLiteral("1")) + FieldForm(QStringLiteral(" AND SE_SIMAN = "))
                 + SingleQuoted(QStringLiteral("יא"));
         },
         "SELECT coalesce(SE0Seif, '') || ' ' || CASE WHEN Has_Musag THEN '*' ELSE ' ' END || "
         "'  ' || coalesce(SE0Teur, '') FROM NSEIF WHERE SE_SHUA = '1' AND SE0SIMAN = 'יא'",
         -1,
         6,
         {}},
        {"seifim ketanim of a seif",
         Visual,
         kMain,
         [] {
             // A visual case: the oracle expects the _-columns and the description before the key.
             return QStringLiteral("SELECT ")
                 + levelItem(QStringLiteral("SK_Seifk"), QStringLiteral("SK_Teur"))
                 + QStringLiteral(" AS Dsc FROM NSEIFK WHERE SK_SHUA = ")
                 + SingleQuoted(QStringLiteral("1")) + FieldForm(QStringLiteral(" AND SK_SIMAN = "))
                 + SingleQuoted(QStringLiteral("בל")) + FieldForm(QStringLiteral(" AND SK_SEIF = "))
                 + SingleQuoted(QStringLiteral("ה"));
         },
         "SELECT coalesce(SK_Teur, '') || '  ' || CASE WHEN Has_Musag THEN '*' ELSE ' ' END || "
         "' ' || coalesce(SK_Seifk, '') FROM NSEIFK WHERE SK_SHUA = '1' AND SK_SIMAN = 'בל' AND "
         "SK_SEIF = 'ה'",
         -1,
         2,
         {}},
        {"otiyot of a seif katan, table named like a keyword",
         Logical,
         kMain,
         [] {
             // The table nOT reads like the keyword NOT, so the oracle must quote it; the engine
             // statement leaves it bare.
             return QStringLiteral("SELECT ")
                 + levelItem(QStringLiteral("OT_Ot"), QStringLiteral("OT_Teur"))
                 + QStringLiteral(" AS Dsc FROM nOT WHERE OT_SHUA = ")
                 + SingleQuoted(QStringLiteral("1")) + FieldForm(QStringLiteral(" AND OT_SIMAN"))
                 + QStringLiteral(" = ") + SingleQuoted(QStringLiteral("לב"))
                 + FieldForm(QStringLiteral(" AND OT_SEIF")) + QStringLiteral(" = ")
                 + SingleQuoted(QStringLiteral("ה")) + FieldForm(QStringLiteral(" AND OT_SEIFK"))
                 + QStringLiteral(" = ") + SingleQuoted(QStringLiteral("ב"));
         },
         "SELECT coalesce(OT0Ot, '') || ' ' || CASE WHEN Has_Musag THEN '*' ELSE ' ' END || "
         "'  ' || coalesce(OT0Teur, '') FROM \"nOT\" WHERE OT_SHUA = '1' AND OT0SIMAN = 'לב' AND "
         "OT0SEIF = 'ה' AND OT0SEIFK = 'ב'",
         -1,
         3,
         {}},
        // Part 1 files 94 concepts in 96 records.
        {"chapter search, a part",
         Visual,
         kMain,
         [] { return chapterSearch(QStringLiteral("1"), {}); },
         "SELECT DISTINCT s.MS_MUSAG, u.MS_Musag FROM M_SHUA_N s JOIN MUSAG u ON "
         "u.NUMBER = s.MS_MUSAG WHERE s.MS_SHUA = '1'",
         -1,
         94,
         {}},
        {"chapter search down to the ot",
         Logical,
         kMain,
         [] {
             return chapterSearch(QStringLiteral("1"),
                                  {QStringLiteral("לב"), QStringLiteral("ה"), QStringLiteral("ב"),
                                   QStringLiteral("א")});
         },
         "SELECT DISTINCT s.MS_MUSAG, u.MS0Musag FROM M_SHUA_N s JOIN MUSAG u ON "
         "u.NUMBER = s.MS_MUSAG WHERE s.MS_SHUA = '1' AND s.MS0SIMAN = 'לב' AND s.MS0Seif = 'ה' "
         "AND s.MS0Seifk = 'ב' AND s.MS0Ot = 'א'",
         -1,
         1,
         {}},
        {"correlating concepts",
         Visual,
         kMain,
         [] { return correlatingConcepts(6); },
         "SELECT u.NUMBER, u.MS_Musag FROM M_MSG_N c JOIN MUSAG u ON u.NUMBER = c.MM_MSG "
         "WHERE c.MM_MUSAG = 6",
         -1,
         3,
         {}},
        {"references of a concept", Visual, kMain, [] { return conceptReferences(247); },
         "SELECT r.MU_Tamzit, r.MU_Shita, r.MU_Mikum, s.SF_Sefer, s.SF_Prfx, "
         "CASE WHEN r.MU_EXIST THEN '*' ELSE '' END, "
         "s.SF1Year, s.SF1Sefer, s.SF1Prfx, r.MU1Mikum "
         "FROM M_SHUT_N r JOIN SEFER s ON s.Number = r.MU_Sefer WHERE r.MU_Musag = 247 "
         "ORDER BY s.SF1Year, s.SF1Sefer, s.SF1Prfx, r.MU1Mikum",
         4, 10, QStringLiteral("91|הרותה ןמ רוסא|ט 'יס א\"ח|דוד תקלח|ת\"וש|*")},
        {"references of a concept, logical columns",
         Logical,
         kMain,
         [] { return conceptReferences(376); },
         "SELECT r.MU_Tamzit, CASE WHEN r.MU_EXIST THEN '*' ELSE '' END, s.SF0Prfx, s.SF0Sefer, "
         "r.MU0Mikum, r.MU0Shita, s.SF1Year, s.SF1Sefer, s.SF1Prfx, r.MU1Mikum "
         "FROM M_SHUT_N r JOIN SEFER s ON s.Number = r.MU_Sefer WHERE r.MU_Musag = 376 "
         "ORDER BY s.SF1Year, s.SF1Sefer, s.SF1Prfx, r.MU1Mikum",
         4,
         10,
         {}},
        {"book, all reference topics",
         Visual,
         kMain,
         [] { return bookReferenceTopics(9, 0); },
         "SELECT t.Number, u.MS_Musag, t.TZ_Mikum, CASE WHEN t.Number > 0 THEN '*' ELSE '' END, "
         "t.TZ1Mikum FROM TAMZIT t JOIN MUSAG u ON u.NUMBER = t.TZ_Musag WHERE t.TZ_Shut = 9 "
         "ORDER BY t.TZ1Mikum",
         1,
         18,
         {}},
        {"book and a reference topic",
         Logical,
         kMain,
         [] { return bookReferenceTopics(9, 11); },
         "SELECT t.Number, CASE WHEN t.Number > 0 THEN '*' ELSE '' END, t.TZ0Mikum, u.MS0Musag, "
         "t.TZ1Mikum FROM T_Nose_N n JOIN TAMZIT t ON t.Number = n.TN_Tamzit "
         "JOIN MUSAG u ON u.NUMBER = t.TZ_Musag WHERE n.TN_Nose = 11 AND t.TZ_Shut = 9 "
         "ORDER BY t.TZ1Mikum",
         1,
         5,
         {}},
        {"book, all concept topics",
         Logical,
         kMain,
         [] { return bookConceptTopics(15, 0); },
         "SELECT r.MU_Tamzit, CASE WHEN r.MU_Tamzit > 0 THEN '*' ELSE '' END, r.MU0Mikum, "
         "u.MS0Musag, r.MU1Mikum FROM M_SHUT_N r JOIN MUSAG u ON u.NUMBER = r.RefMusag "
         "WHERE r.MU_Sefer = 15 GROUP BY r.MU_Tamzit, r.MU0Mikum, r.MU1Mikum, u.MS0Musag "
         "ORDER BY r.MU1Mikum",
         1,
         47,
         {}},
        {"book and a concept topic",
         Visual,
         kMain,
         [] { return bookConceptTopics(15, 5); },
         "SELECT r.MU_Tamzit, u.MS_Musag, r.MU_Mikum, "
         "CASE WHEN r.MU_Tamzit > 0 THEN '*' ELSE '' END, r.MU1Mikum "
         "FROM M_SHUT_N r JOIN MUSAG u ON u.NUMBER = r.RefMusag "
         "JOIN NOSETREE n ON n.NT_MUSAG = r.MU_Musag WHERE r.MU_Sefer = 15 AND n.NT_NOSE2 = 5 "
         "GROUP BY r.MU_Tamzit, r.MU_Mikum, r.MU1Mikum, u.MS_Musag ORDER BY r.MU1Mikum",
         1,
         17,
         {}},
        // Typed in visual order, searched in logical order: יו"ד סי', and ר, both quotation marks.
        {"textual search, all books and topics",
         Visual,
         kText,
         [] { return textualSearch(QStringLiteral("ר 'יס ד\"וי"), 0, 0); },
         "SELECT t.Number, u.MS_Musag, coalesce(t.TZ_Mikum, '') || ' ' || coalesce(s.SF_Sefer, "
         "''), "
         "s.SF1Year, s.SF1Sefer, s.SF1Prfx, t.TZ1Mikum FROM SEFER s "
         "JOIN TAMZIT t ON s.Number = t.TZ_Shut JOIN MUSAG u ON u.NUMBER = t.TZ_Musag "
         "WHERE instr(t.Tz0Tamzit, 'יו\"ד סי'' ר') > 0 "
         "ORDER BY s.SF1Year, s.SF1Sefer, s.SF1Prfx, t.TZ1Mikum",
         4,
         48,
         {}},
        {"textual search, a topic",
         Logical,
         kText,
         [] { return textualSearch(QStringLiteral("ס\"ק"), 0, 11); },
         "SELECT t.Number, coalesce(s.SF0Sefer, '') || ' ' || coalesce(t.TZ0Mikum, ''), "
         "u.MS0Musag, "
         "s.SF1Year, s.SF1Sefer, s.SF1Prfx, t.TZ1Mikum FROM SEFER s "
         "JOIN TAMZIT t ON s.Number = t.TZ_Shut JOIN MUSAG u ON u.NUMBER = t.TZ_Musag "
         "JOIN T_Nose_N n ON n.TN_Tamzit = t.Number "
         "WHERE n.TN_Nose = 11 AND instr(t.Tz0Tamzit, 'ס\"ק') > 0 "
         "ORDER BY s.SF1Year, s.SF1Sefer, s.SF1Prfx, t.TZ1Mikum",
         4,
         25,
         {}},
        {"textual search, a book and a topic", Visual, kText,
         [] { return textualSearch(QStringLiteral("answer"), 15, 11); },
         "SELECT t.Number, u.MS_Musag, coalesce(t.TZ_Mikum, '') || ' ' || coalesce(s.SF_Sefer, "
         "''), "
         "s.SF1Year, s.SF1Sefer, s.SF1Prfx, t.TZ1Mikum FROM SEFER s "
         "JOIN TAMZIT t ON s.Number = t.TZ_Shut JOIN MUSAG u ON u.NUMBER = t.TZ_Musag "
         "JOIN T_Nose_N n ON n.TN_Tamzit = t.Number "
         "WHERE s.Number = 15 AND n.TN_Nose = 11 AND instr(t.Tz0Tamzit, 'answer') > 0 "
         "ORDER BY s.SF1Year, s.SF1Sefer, s.SF1Prfx, t.TZ1Mikum",
         4, 1, QStringLiteral("297|תינוכמ לצא םי ןיי ןיד|טכ 'יס א\"ח יולה קמע")},
        {"textual search, a book",
         Logical,
         kText,
         [] { return textualSearch(QStringLiteral("סי'"), 9, 0); },
         "SELECT t.Number, coalesce(s.SF0Sefer, '') || ' ' || coalesce(t.TZ0Mikum, ''), "
         "u.MS0Musag, "
         "s.SF1Year, s.SF1Sefer, s.SF1Prfx, t.TZ1Mikum FROM SEFER s "
         "JOIN TAMZIT t ON s.Number = t.TZ_Shut JOIN MUSAG u ON u.NUMBER = t.TZ_Musag "
         "WHERE s.Number = 9 AND instr(t.Tz0Tamzit, 'סי''') > 0 "
         "ORDER BY s.SF1Year, s.SF1Sefer, s.SF1Prfx, t.TZ1Mikum",
         4,
         17,
         {}},
        {"concepts related to a Teshuva",
         Logical,
         kMain,
         [] { return relatedConcepts(5); },
         "SELECT r.TM_MUSAG, u.MS0Musag FROM T_MSG_N r JOIN MUSAG u ON u.NUMBER = r.TM_MUSAG "
         "WHERE r.TM_TAMZIT = 5",
         -1,
         4,
         {}},
    };

    // Each file is opened once and shared by every case that names it; the oracle opens its own
    // SQLite connection on the same path.
    std::map<QString, std::shared_ptr<db::Database>> databases;
    // These are the only two files a case can name, so databases[c.file] always finds an open
    // database.
    for (const QString& file : {kMain, kText})
        databases[file] = db::Database::open(kSystem + file, false, true);

    for (const StatementCase& c : cases) {
        // Set before build is called, because every builder reads the flag while it concatenates.
        appState().HebrewDisplay = c.display == Logical;
        const QString jet = c.build();
        // Every failure below is reported with the case's name and the exact statement the engine
        // ran.
        SCOPED_TRACE(std::string(c.name) + ": " + jet.toStdString());
        QStringList engine;
        try {
            engine = engineRows(*databases[c.file], jet);
        } catch (const db::DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
            // A statement the engine rejects gets a single failure, and its oracle is not run.
            continue;
        }
        // Unordered cases pass 0 keys here and false to expectSameRows, so the -1 value is never
        // used as a column count.
        const auto oracle = oracleRows(kSystem + c.file, c.oracle, std::max(c.sortKeys, 0));
        EXPECT_EQ(engine.size(), c.rowCount);
        expectSameRows(engine, oracle, c.sortKeys >= 0);
        // An empty engine result already fails the row count check above, so the first-row check
        // only runs when a row exists.
        if (!c.firstRow.isEmpty() && !engine.isEmpty()) {
            EXPECT_EQ(engine.first(), c.firstRow);
        }
    }
}

} // namespace tavlino
