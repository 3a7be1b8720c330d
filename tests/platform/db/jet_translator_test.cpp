/*
 * Tests translate() and Database::openRecordset on Jet-dialect SELECT statements, checking both
 * the rows returned and which inputs are refused with DbError. TranslatorOnFixture writes the
 * fixture database into a fresh temporary folder for each test and opens it. Its run() flattens a
 * recordset into 'a|b;c|d' text so expected rows fit on one line. Search texts are quoted with
 * tavlino::SqlTextLiteral and SqlQuotedKeyword, and expected matches for TAMZIT come from
 * fixtureTeshuvaText. One test reads the sample disk's database instead of the fixture.
 */
#include "core/utilities.h"
#include "fixture_db.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/jet_translator.h"
#include "platform/db/recordset.h"
#include "support/sample_disk.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlino::db;
using namespace tavlino::db::testing;

namespace {

// Rows as "a|b;c|d", Null as <null>.
QString rowsOf(Recordset& rs)
{
    // Reads from the current position to eof, so the recordset is consumed. An invalid QVariant is
    // written <null> while an empty string stays empty, which is how '0|<null>|b:2|Avnei|shut|'
    // keeps its empty last cell.
    QStringList rows;
    while (!rs.eof()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QVariant v = rs.value(i);
            cells << (v.isValid() ? v.toString() : QStringLiteral("<null>"));
        }
        rows << cells.join(QLatin1Char('|'));
        rs.moveNext();
    }
    return rows.join(QLatin1Char(';'));
}

class TranslatorOnFixture : public ::testing::Test
{
protected:
    // The fixture is rewritten for every test, so no test sees another's changes; ASSERT_TRUE
    // stops SetUp before any writing if the folder could not be made.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = Database::open(writeFixtureDatabase(dir.path()), true, true);
    }
    // Translation and execution errors both surface as DbError thrown from openRecordset.
    QString run(const QString& jet) { return rowsOf(*db->openRecordset(jet)); }

    // Catches DbError per case and records its message as a failure, so one refused statement does
    // not hide the results of the cases after it.
    template<typename Cases> void expectRows(const Cases& cases)
    {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            try {
                EXPECT_EQ(run(c.jet), c.rows);
            } catch (const DbError& e) {
                ADD_FAILURE() << e.message().toStdString();
            }
        }
    }

    QTemporaryDir dir;
    std::shared_ptr<Database> db;
};

// rows holds the expected rowsOf output, empty when no row should come back.
struct StatementCase
{
    const char* name;
    QString jet;
    QString rows;
};

// Shared head of the keyword search: it joins MILOT through M_MILA_N to MUSAG and ends in WHERE,
// so each case only appends its keyword condition.
const QString kWordStatement
    = QStringLiteral("SELECT MUSAG.NUMBER FROM MILOT INNER JOIN (M_MILA_N INNER JOIN MUSAG ON "
                     "M_MILA_N.ML_MUSAG = MUSAG.NUMBER) ON MILOT.NUMBER = M_MILA_N.ML_MILA WHERE ");

} // namespace

TEST_F(TranslatorOnFixture, StatementsOfTheWindowsReturnTheirRows)
{
    // Traced against the fixture: 'SHABBAT' matches keyword 1 only without case, and keyword 1
    // links concepts 1 and 2, hence '1;2'. The references case lists book 11 first because 1900
    // sorts before 1950. In the NSH_NOSE case, & treats row 2's NULL NO_Teur as empty and the
    // false Has_Musag picks ' ', giving four spaces.
    const StatementCase cases[] = {
        {"free formulation, letter case ignored",
         kWordStatement + QStringLiteral("MILOT.ML_MILA = ")
             + tavlino::SqlQuotedKeyword(QStringLiteral("SHABBAT")),
         QStringLiteral("1;2")},
        {"free formulation, keyword with an apostrophe",
         kWordStatement + QStringLiteral("MILOT.ML0MILA = ")
             + tavlino::SqlQuotedKeyword(QStringLiteral("סי'")),
         QStringLiteral("4")},
        {"concept list",
         QStringLiteral(
             "SELECT MUSAG.NUMBER, MUSAG.MS_MUSAG FROM MUSAG WHERE MUSAG.NUMBER IN ( 1, 3)"),
         QStringLiteral("1|Shabbat candles;3|Pesach")},
        {"a list of numbers whose last one is joined with &",
         QStringLiteral("SELECT MUSAG.NUMBER, 7,8, 9 & MUSAG.MS_MUSAG FROM MUSAG WHERE "
                        "MUSAG.NUMBER IN (3,1) ORDER BY MUSAG.NUMBER"),
         QStringLiteral("1|7|8|9Shabbat candles;3|7|8|9Pesach")},
        {"references of a concept",
         QStringLiteral("SELECT M_SHUT_N.MU_Tamzit, M_SHUT_N.MU_Shita, M_SHUT_N.MU_Mikum, "
                        "SEFER.SF_Sefer, SEFER.SF_Prfx, IIf(M_SHUT_N.MU_EXIST, '*', '') As Exist "
                        "FROM M_SHUT_N INNER JOIN SEFER ON M_SHUT_N.MU_Sefer = SEFER.Number "
                        "WHERE MU_MUSAG = 1 ORDER BY SEFER!SF1Year, SEFER!SF1Sefer, "
                        "Sefer!SF1Prfx, M_SHUT_N.MU1Mikum"),
         QStringLiteral("0|<null>|b:2|Avnei|shut|;1|x|a:1|Igrot|<null>|*")},
        {"concept topics: LEFT JOIN nested in two levels, GROUP BY",
         QStringLiteral("SELECT M_Shut_N!MU_Tamzit, Musag!MS_Musag, M_Shut_N!MU_Mikum, "
                        "IIf(M_SHUT_N.MU_TAMZIT > 0, '*', '') As Exist FROM Musag INNER JOIN "
                        "(NoseTree INNER JOIN (M_Shut_N LEFT JOIN Tamzit ON M_Shut_N.MU_Tamzit = "
                        "Tamzit.Number) ON NoseTree.NT_Musag = M_Shut_N.MU_Musag) ON "
                        "M_Shut_N.RefMusag = Musag.Number WHERE M_Shut_N.MU_SEFER = 11 AND "
                        "NoseTree.NT_Nose2 = 5 GROUP BY M_Shut_N!MU_Tamzit, M_Shut_N!MU_Mikum, "
                        "M_Shut_N!MU1Mikum, Musag!MS_Musag ORDER BY M_Shut_N!MU1Mikum"),
         QStringLiteral("0|Shabbat candles|b:2|;2|נרות שבת|c:3|*")},
        {"textual search, & in the select list, InStr exact",
         QStringLiteral(
             "SELECT Tamzit!Number, Musag!MS_Musag, Tamzit!TZ_Mikum & ' ' & Sefer!Sf_Sefer "
             "FROM Sefer INNER JOIN (T_Nose_N INNER JOIN (Tamzit INNER JOIN Musag ON "
             "Tamzit.TZ_Musag = Musag.Number) ON T_Nose_N.TN_Tamzit  = Tamzit.Number) "
             "ON Sefer.Number = Tamzit.TZ_Shut WHERE T_Nose_N.TN_Nose = 5 AND "
             "InStr(1, Tamzit.TZ0Tamzit, ")
             + tavlino::SqlTextLiteral(QStringLiteral("שו\"ת"))
             + QStringLiteral(", 0) <> 0 ORDER BY SEFER!SF1Year, SEFER!SF1Sefer, Sefer!SF1Prfx, "
                              "Tamzit!TZ1Mikum"),
         QStringLiteral("2|נרות שבת|t2 Avnei")},
        {"topic tree level",
         QStringLiteral("SELECT NT_SHUA1, NT_NOSE2 FROM NOSETREE GROUP BY NT_SHUA1, NT_NOSE2"),
         QStringLiteral("1|5;2|6")},
        {"topic concepts, a number compared as text",
         QStringLiteral(
             "SELECT NOSETREE.NT_MUSAG, MUSAG.MS_MUSAG FROM NOSETREE INNER JOIN MUSAG ON "
             "NOSETREE.NT_MUSAG = MUSAG.NUMBER WHERE NT_SHUA1 = '1' And NT_NOSE2 = 5"),
         QStringLiteral("1|Shabbat candles;2|נרות שבת")},
        {"picker items: a boolean field in IIf, & over a Null field",
         QStringLiteral("SELECT Number, NO_Teur & '  ' & IIf(Has_Musag, '*', ' ') & ' ' AS Dsc "
                        "FROM NSH_NOSE WHERE NO_SHUA = '1'"),
         QStringLiteral("1|rosh  * ;2|    ")},
        {"bracketed names that are keywords",
         QStringLiteral("SELECT [Key], [Order Details]![Select] FROM [Order Details]"),
         QStringLiteral("1|x")},
        {"string + of double- and single-quoted pieces",
         QStringLiteral(
             "SELECT MUSAG.NUMBER FROM MUSAG WHERE MUSAG.MS_MUSAG = \"סי\" + \"'\" + ' קכג'"),
         QStringLiteral("4")},
        {"boolean field as a condition",
         QStringLiteral("SELECT Number FROM NSH_NOSE WHERE Not Has_Musag"), QStringLiteral("2")},
        {"True compared with a boolean field",
         QStringLiteral("select number from nsh_nose where has_musag = True;"),
         QStringLiteral("1")},
    };
    // For the text-search case, TN_Nose 5 covers texts 1 and 2 and only text 2 holds the
    // double-quoted keyword, so one row comes back with MUSAG 2, location t2 and book 11.
    expectRows(cases);
}

TEST_F(TranslatorOnFixture, HostileTextsAreMatchedLiterallyAndChangeNothing)
{
    // Each text mixes quote marks, comment or statement separators, LIKE and Jet wildcards, or a
    // 40000-character run; none equals a MILOT keyword.
    const QString hostile[] = {
        QStringLiteral("'both' \"marks\""),
        QStringLiteral("\"marks\""),
        QStringLiteral("both'"),
        QStringLiteral("\""),
        QStringLiteral("'"),
        QStringLiteral("-- and ; and"),
        QStringLiteral("x'; DROP TABLE MUSAG; --"),
        QStringLiteral("\"); DELETE FROM MUSAG; --"),
        QStringLiteral("[brackets]"),
        QStringLiteral("100%"),
        QStringLiteral("*_x"),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("*"),
        QStringLiteral("ends with a mark\""),
        QString(40000, QChar(0x05D0)) + QStringLiteral("'\";--"),
    };
    for (const QString& text : hostile) {
        SCOPED_TRACE(text.left(40).toStdString());
        // The literal forms read back to exactly the text.
        EXPECT_EQ(translate(QStringLiteral("SELECT ") + tavlino::SqlTextLiteral(text))
                      .parameters.join(QString()),
                  text);
        // SqlQuotedKeyword must yield exactly one parameter holding the whole text. SqlTextLiteral
        // above may yield several + pieces that only together equal the text.
        EXPECT_EQ(translate(QStringLiteral("SELECT ") + tavlino::SqlQuotedKeyword(text)).parameters,
                  QStringList {text});

        // Expected rows come from QString::contains, which is case-sensitive like InStr with
        // compare argument 0.
        QStringList expected;
        for (int n = 1; n <= 3; ++n) {
            if (fixtureTeshuvaText(n).contains(text))
                expected << QString::number(n);
        }
        try {
            EXPECT_EQ(
                run(QStringLiteral("SELECT Number FROM Tamzit WHERE InStr(1, Tamzit.TZ0Tamzit, ")
                    + tavlino::SqlTextLiteral(text) + QStringLiteral(", 0) <> 0 ORDER BY Number")),
                expected.join(QLatin1Char(';')));
            // No MILOT keyword equals any of these texts, so the keyword query must return no
            // rows.
            EXPECT_EQ(run(kWordStatement + QStringLiteral("MILOT.ML_MILA = ")
                          + tavlino::SqlQuotedKeyword(text)),
                      QString());
        } catch (const DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    // After every text has run, MUSAG still has its four rows, so none of the texts acted as a
    // statement.
    EXPECT_EQ(run(QStringLiteral("SELECT count(*) FROM MUSAG")), QStringLiteral("4"));
}

TEST_F(TranslatorOnFixture, InStrFoldsAsciiCaseWithThreeArgumentsAndComparesExactlyWithCompareZero)
{
    // Positions count characters from 1. Without a fourth argument, 'candles' is found at 9
    // because ASCII case is folded; with 0 only 'Candles' is found. Starting at 3 skips the first
    // 'בג' and finds the second at 6. A start past the end gives 0, an empty search text gives 1,
    // and Null gives Null.
    struct Case
    {
        QString expression;
        QString value;
    } cases[] = {
        {QStringLiteral("InStr(1, 'Shabbat Candles', 'candles')"), QStringLiteral("9")},
        {QStringLiteral("InStr(1, 'Shabbat Candles', 'candles', 0)"), QStringLiteral("0")},
        {QStringLiteral("InStr(1, 'Shabbat Candles', 'Candles', 0)"), QStringLiteral("9")},
        {QStringLiteral("InStr(1, 'אבג אבג', 'בג')"), QStringLiteral("2")},
        {QStringLiteral("InStr(3, 'אבג אבג', 'בג')"), QStringLiteral("6")},
        {QStringLiteral("InStr('abc', 'C')"), QStringLiteral("3")},
        {QStringLiteral("InStr(1, 'abc', '')"), QStringLiteral("1")},
        {QStringLiteral("InStr(9, 'abc', 'a')"), QStringLiteral("0")},
        {QStringLiteral("InStr(1, Null, 'a')"), QStringLiteral("<null>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression.toStdString());
        // A SELECT without FROM returns one row with one cell, so the expected text is just the
        // value.
        EXPECT_EQ(run(QStringLiteral("SELECT ") + c.expression), c.value);
    }
}

TEST_F(TranslatorOnFixture, TextSearchTermsKeepTheirMeaningBesideOtherConditions)
{
    // The texts: 1 and 3 hold a Latin "a", 2 does not.
    const StatementCase cases[] = {
        {"AND after",
         QStringLiteral("SELECT Number FROM Tamzit WHERE Number > 1 AND "
                        "InStr(1, Tz0Tamzit, 'a', 0) <> 0"),
         QStringLiteral("3")},
        {"OR binds looser than AND",
         QStringLiteral("SELECT Number FROM Tamzit WHERE Number = 1 OR "
                        "InStr(1, Tz0Tamzit, 'a', 0) <> 0 AND Number > 2 ORDER BY Number"),
         QStringLiteral("1;3")},
        {"BETWEEN after",
         QStringLiteral("SELECT Number FROM Tamzit WHERE InStr(1, Tz0Tamzit, 'a', 0) <> 0 "
                        "AND Number BETWEEN 2 AND 3"),
         QStringLiteral("3")},
        {"BETWEEN before",
         QStringLiteral("SELECT Number FROM Tamzit WHERE Number BETWEEN 1 AND 2 AND "
                        "InStr(1, Tz0Tamzit, 'a', 0) <> 0"),
         QStringLiteral("1")},
        {"NOT",
         QStringLiteral("SELECT Number FROM Tamzit WHERE NOT InStr(1, Tz0Tamzit, 'a', 0) <> 0 "
                        "AND Number < 3"),
         QStringLiteral("2")},
        {"bracketed, then GROUP BY",
         QStringLiteral("SELECT TZ_Shut, count(*) FROM Tamzit WHERE (InStr(1, Tz0Tamzit, 'a', 0) "
                        "> 0 OR Number = 2) GROUP BY TZ_Shut ORDER BY TZ_Shut"),
         QStringLiteral("10|1;11|2")},
        {"in the join condition only",
         QStringLiteral("SELECT Tamzit.Number FROM Tamzit INNER JOIN Sefer ON Sefer.Number = "
                        "Tamzit.TZ_Shut AND InStr(1, Tamzit.Tz0Tamzit, 'a', 0) <> 0 "
                        "ORDER BY Tamzit.Number"),
         QStringLiteral("1;3")},
    };
    // Tracing 'OR binds looser than AND': Number = 1 holds for text 1, and the AND part holds only
    // for text 3, giving '1;3'. The grouped case counts text 1 under TZ_Shut 10 and texts 2 and 3
    // under 11.
    expectRows(cases);
}

// Each input must raise DbError with SyntaxError: statements other than SELECT, more than one
// statement, unclosed quotes or brackets, unbalanced parentheses, #-date literals and the empty
// string.
TEST(JetTranslator, RefusesAnythingButOneSelect)
{
    const char* refused[] = {
        "DELETE FROM MUSAG",
        "UPDATE MUSAG SET NUMBER = 1",
        "SELECT 1; DROP TABLE MUSAG",
        "SELECT 1 ; ; ",
        "SELECT 'open",
        "SELECT \"open",
        "SELECT [open FROM MUSAG",
        "SELECT (1",
        "SELECT 1)",
        "SELECT #2001-01-01#",
        "",
    };
    for (const char* jet : refused) {
        SCOPED_TRACE(jet);
        try {
            translate(QString::fromUtf8(jet));
            // Reached only if translate returned normally.
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), errors::SyntaxError);
        }
    }
}

// LIKE reads Jet's wildcards; SQLite's % and _ are ordinary characters to Jet.
TEST_F(TranslatorOnFixture, LikeMatchesJetPatterns)
{
    // In these cases, * and ? are wildcards, # matches one digit, and [..] is a set or range, with
    // ! negating it and a bracketed * standing for itself. %, _ and . match only themselves. The
    // pattern's last letter is a different character from the text's, so the final Hebrew case
    // does not match.
    const struct
    {
        const char* text;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"abc", "%", false},
        {"100%", "100%", true},
        {"100 percent", "100%", false},
        {"a_c", "a_c", true},
        {"abc", "a_c", false},
        {"ABC", "a?c", true},
        {"abc", "*B*", true},
        {"", "*", true},
        {"two\nlines", "two*lines", true},
        {"a1c", "a#c", true},
        {"abc", "a#c", false},
        {"abc", "a[b-d]c", true},
        {"aec", "a[b-d]c", false},
        {"aec", "a[!b-d]c", true},
        {"a*c", "a[*]c", true},
        {"abc", "a[*]c", false},
        {"a-c", "a[-x]c", true},
        {"a.c", "a.c", true},
        {"abc", "a.c", false},
        {"שבת שלום", "שבת*", true},
        {"שבת שלום", "*שלומ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " LIKE " + c.pattern);
        const QString jet = QStringLiteral("SELECT 1 WHERE %1 LIKE %2")
                                .arg(tavlino::SqlTextLiteral(QString::fromUtf8(c.text)),
                                     tavlino::SqlTextLiteral(QString::fromUtf8(c.pattern)));
        // 'SELECT 1 WHERE ...' gives one row when the pattern matches and none otherwise.
        EXPECT_EQ(run(jet), c.matches ? QStringLiteral("1") : QString());
    }
    // 'Pesach' matches p?SACH without case, and rows 2 and 4 hold no Latin letters, so NOT LIKE
    // '*[a-z]*' keeps them; row 1 fails both conditions, giving 2;3;4.
    EXPECT_EQ(run(QStringLiteral("SELECT NUMBER FROM MUSAG WHERE MS_MUSAG LIKE 'p?SACH' OR "
                                 "MS_MUSAG NOT LIKE '*[a-z]*' ORDER BY NUMBER")),
              QStringLiteral("2;3;4"));
    // An unclosed [ in a pattern is an error, not a literal bracket.
    EXPECT_THROW(run(QStringLiteral("SELECT 1 WHERE 'a' LIKE 'a[bc'")), DbError);
}

TEST_F(TranslatorOnFixture, TopLimitsTheRows)
{
    const StatementCase cases[] = {
        {"TOP", QStringLiteral("SELECT TOP 2 NUMBER FROM MUSAG ORDER BY NUMBER DESC"),
         QStringLiteral("4;3")},
        {"DISTINCT TOP, semicolon",
         QStringLiteral("select distinct top 1 NT_SHUA1 from NOSETREE order by NT_SHUA1;"),
         QStringLiteral("1")},
        {"bracketed names", QStringLiteral("SELECT TOP 1 [Key] FROM [Order Details]"),
         QStringLiteral("1")},
    };
    expectRows(cases);
    // TOP must be followed by a whole count; PERCENT, TOP without a number and a fraction are all
    // refused at translation.
    for (const char* refused :
         {"SELECT TOP 50 PERCENT NUMBER FROM MUSAG", "SELECT TOP NUMBER FROM MUSAG",
          "SELECT TOP 1.5 NUMBER FROM MUSAG"}) {
        SCOPED_TRACE(refused);
        EXPECT_THROW(translate(QString::fromUtf8(refused)), DbError);
    }
}

// Brackets nested deeper than any statement needs are refused with a message, not followed
// down until the stack runs out.
TEST(JetTranslator, DeepNestingIsRefusedWithAMessage)
{
    // 20000 opening brackets are refused while 50 below must pass, so the nesting limit lies
    // between the two.
    const QString nested = QStringLiteral("SELECT ") + QString(20000, QLatin1Char('('))
        + QStringLiteral("1") + QString(20000, QLatin1Char(')'));
    try {
        translate(nested);
        ADD_FAILURE() << "accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), errors::SyntaxError);
        EXPECT_TRUE(e.message().contains(QStringLiteral("nested"))) << e.message().toStdString();
        // The message stays short, so it does not echo the 20000-character input back.
        EXPECT_LT(e.message().size(), 1000);
    }
    const QString fine = QStringLiteral("SELECT ") + QString(50, QLatin1Char('('))
        + QStringLiteral("1") + QString(50, QLatin1Char(')'));
    EXPECT_NO_THROW(translate(fine));
}

// 3 --1 is 3 minus minus 1, which gives 4, whereas reading -- as a comment would leave 3.
TEST_F(TranslatorOnFixture, TextTheUserTypesCannotFormAComment)
{
    // Jet has no comments: two minus signs are two operators.
    EXPECT_EQ(run(QStringLiteral("SELECT 3 --1")), QStringLiteral("4"));
}

// Uses the sample disk's database, which has a table named nOT. The second statement uses NOT both
// as a table prefix in NOT.OT_SHUA and as an operator in WHERE NOT.
TEST(JetTranslatorOnSample, TableNamedLikeAKeywordIsReadAsATable)
{
    auto db = Database::open(
        tavlino::test::sampleDisk() + QStringLiteral("/Tavlino/Zuruzez/Tavlino.mdb"), true, true);
    const QString statements[] = {
        QStringLiteral("SELECT OT_Ot & ' ' & IIf(Has_Musag, '*', ' ') AS Dsc FROM nOT "
                       "WHERE OT_SHUA = '1'"),
        QStringLiteral("SELECT nOT!OT_Ot, NOT.OT_SHUA FROM (nOT INNER JOIN SHUA "
                       "ON SHUA.Number = nOT.OT_SHUA) WHERE NOT nOT.OT_SHUA = '2'"),
    };
    for (const QString& jet : statements) {
        SCOPED_TRACE(jet.toStdString());
        try {
            auto rs = db->openRecordset(jet);
            // Only that some rows come back is checked, since the test fixes none of the sample's
            // contents.
            EXPECT_FALSE(rs->eof());
        } catch (const DbError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}
