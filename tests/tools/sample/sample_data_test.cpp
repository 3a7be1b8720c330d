/*
 * Checks the small sample disk made by the build, reading its database files with SqliteOracle and
 * not through the engine. One test generates the sample again and compares it byte for byte with
 * the built files; the others check the version file, rules whose violations must count zero,
 * minimum counts of the special cases, help texts, the IncludeTam values of the two systems, the
 * stored visual forms and the search probes. rows opens a new connection for each call and
 * attaches the system's second database as t2 when asked about Tavlino.mdb; scalar takes the first
 * cell of the answer.
 */
#include "sample/sample_generator.h"
#include "support/sample_disk.h"
#include "support/sqlite_oracle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

// The small sample that the build made: tests of the other subsystems lean on what it holds,
// so these tests pin it down.
namespace tavlino::sample {
namespace {

// Ends in a slash; test paths such as "Zuruzez/Tavlino.mdb" are appended to it.
const QString kDisk = test::sampleDisk() + QStringLiteral("/Tavlino/");

// Runs sql and returns its rows as texts. Reads the engine copy straight through SQLite, so that
// these checks do not depend on the engine they serve. The second database of the system is
// attached as t2.
QList<QStringList> rows(const QString& file, const QString& sql)
{
    test::SqliteOracle oracle(kDisk + file);
    // Only a system's main database matches; "Zuruzez/Tavlino2.mdb" and "Help.mdb" do not.
    if (file.endsWith(QLatin1String("/Tavlino.mdb"))) {
        QString second = kDisk + file;
        // For example, kDisk + "Zoraz/Tavlino.mdb" becomes kDisk + "Zoraz/Tavlino2.mdb".
        second.replace(QLatin1String("Tavlino.mdb"), QLatin1String("Tavlino2.mdb"));
        oracle.attach(second, QStringLiteral("t2"));
    }
    return oracle.rows(sql);
}

// -1 for an empty answer, which fails both the checks for 0 and the minimums below; a statement
// that cannot be prepared has already failed the test through the oracle.
long long scalar(const QString& file, const QString& sql)
{
    const auto r = rows(file, sql);
    return r.isEmpty() ? -1 : r[0][0].toLongLong();
}

// Generating again at the same scale must give the same bytes as the build's copy, so the sample
// is reproducible.
TEST(SampleData, SameScaleGivesTheSameFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    generateSample(dir.path(), SampleScale::Small);
    for (const char* file : {"Version.ver", "Help.mdb", "Zuruzez/Tavlino.mdb",
                             "Zuruzez/Tavlino2.mdb", "Zoraz/Tavlino.mdb", "Zoraz/Tavlino2.mdb"}) {
        // Names the file in any failure inside the loop.
        SCOPED_TRACE(file);
        QFile made(dir.path() + QStringLiteral("/Tavlino/") + QLatin1String(file));
        QFile built(kDisk + QLatin1String(file));
        ASSERT_TRUE(made.open(QIODevice::ReadOnly));
        ASSERT_TRUE(built.open(QIODevice::ReadOnly));
        EXPECT_TRUE(made.readAll() == built.readAll());
    }
}

TEST(SampleData, VersionFileIsAQuotedTextWithCrLf)
{
    QFile f(kDisk + QStringLiteral("Version.ver"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Expected bytes: a quote, the version text in UTF-8, a quote, then CR LF.
    EXPECT_EQ(f.readAll(), "\"" + SampleFacts::dataVersion().toUtf8() + "\"\r\n");
}

struct Violation
{
    const char* name;
    const char* sql; // counts the rows that break the rule
};

TEST(SampleData, LinksPointAtExistingRecords)
{
    // Each statement counts rows that break its rule, so 0 means the rule holds. MU_Tamzit 0
    // stands for no Teshuva and is let through; the t2 rules need the attach done in rows.
    const Violation rules[] = {
        {"reference to a missing Teshuva",
         "SELECT count(*) FROM M_SHUT_N LEFT JOIN TAMZIT ON MU_Tamzit = TAMZIT.Number "
         "WHERE MU_Tamzit <> 0 AND TAMZIT.Number IS NULL"},
        {"reference to a missing book",
         "SELECT count(*) FROM M_SHUT_N LEFT JOIN SEFER ON MU_Sefer = SEFER.Number "
         "WHERE SEFER.Number IS NULL"},
        {"MU_EXIST disagrees with the text database",
         "SELECT count(*) FROM M_SHUT_N LEFT JOIN t2.TAMZIT x ON MU_Tamzit = x.Number "
         "WHERE MU_EXIST <> (x.Tz0Tamzit IS NOT NULL)"},
        {"Teshuva place differs between the databases",
         "SELECT count(*) FROM TAMZIT m JOIN t2.TAMZIT x ON m.Number = x.Number "
         "WHERE m.TZ0Mikum <> x.TZ0Mikum OR m.TZ_Shut <> x.TZ_Shut"},
        {"concept missing from the text database",
         "SELECT count(*) FROM MUSAG m LEFT JOIN t2.MUSAG x ON m.NUMBER = x.NUMBER "
         "WHERE x.NUMBER IS NULL"},
        {"similar concept that does not exist",
         "SELECT count(*) FROM M_MAIN LEFT JOIN MUSAG ON mn_main = NUMBER WHERE NUMBER IS NULL"},
        {"concept in M_MAIN with references of its own",
         "SELECT count(*) FROM M_MAIN JOIN M_SHUT_N ON MU_Musag = mn_musag"},
        {"keyword link to a missing concept",
         "SELECT count(*) FROM M_MILA_N LEFT JOIN MUSAG ON ML_MUSAG = NUMBER "
         "WHERE NUMBER IS NULL"},
        {"Teshuva topic that is no level-2 topic",
         "SELECT count(*) FROM T_Nose_N WHERE TN_Nose NOT IN (SELECT Number FROM NOSE2)"},
        {"filed siman not marked",
         "SELECT count(*) FROM M_SHUA_N m WHERE NOT EXISTS (SELECT 1 FROM NSIMAN s WHERE "
         "s.SN_SHUA = m.MS_SHUA AND s.SN0Siman = m.MS0SIMAN AND s.Has_Musag)"},
        {"filed seif not marked",
         "SELECT count(*) FROM M_SHUA_N m WHERE m.MS0Seif <> '' AND NOT EXISTS (SELECT 1 FROM "
         "NSEIF s WHERE s.SE_SHUA = m.MS_SHUA AND s.SE0SIMAN = m.MS0SIMAN "
         "AND s.SE0Seif = m.MS0Seif AND s.Has_Musag)"},
        {"a deeper Shulchan Aroch level given without the one above",
         "SELECT count(*) FROM M_SHUA_N WHERE (MS0Seif = '' AND MS0Seifk <> '') "
         "OR (MS0Seifk = '' AND MS0Ot <> '')"},
    };
    // Every rule is checked in both systems, and a failure names the system and the rule.
    for (const char* system : {"Zuruzez/Tavlino.mdb", "Zoraz/Tavlino.mdb"})
        for (const Violation& rule : rules)
            EXPECT_EQ(scalar(QLatin1String(system), QLatin1String(rule.sql)), 0)
                << system << ": " << rule.name;
}

// Every topic code on a path has a name record, but for the one that Zuruzez of the small disk
// lacks on purpose: level-3 code 51 under the level-2 topic of two roots.
TEST(SampleData, EveryTopicCodeHasANameButTheOneLeftOut)
{
    for (const char* system : {"Zuruzez/Tavlino.mdb", "Zoraz/Tavlino.mdb"}) {
        QStringList unnamed;
        // For level L only rows whose codes from NT_SHUA1 to level L are all positive count. For L
        // = 3 the condition is "NT_SHUA1 > 0 AND NT_NOSE2 > 0 AND NT_NOSE3 > 0", the code is
        // NT_NOSE3 and the table NOSE3.
        for (int level = 1; level <= 9; ++level) {
            QString onPath = QStringLiteral("NT_SHUA1 > 0");
            for (int j = 2; j <= level; ++j)
                onPath += QStringLiteral(" AND NT_NOSE%1 > 0").arg(j);
            // Level 1 reads column NT_SHUA1 but still looks it up in NOSE1.
            const QString code
                = level == 1 ? QStringLiteral("NT_SHUA1") : QStringLiteral("NT_NOSE%1").arg(level);
            // .arg(code, onPath) fills %1 and %2, and the later .arg(level) fills %3. Each missing
            // code is kept as "level:code".
            for (const QStringList& r :
                 rows(QLatin1String(system),
                      QStringLiteral("SELECT DISTINCT %1 FROM NOSETREE WHERE %2 AND %1 NOT IN "
                                     "(SELECT Number FROM NOSE%3)")
                          .arg(code, onPath)
                          .arg(level)))
                unnamed << QStringLiteral("%1:%2").arg(level).arg(r[0]);
        }
        // Zuruzez must lack exactly "3:51", and Zoraz nothing.
        EXPECT_EQ(unnamed,
                  QByteArray(system).startsWith("Zuruzez") ? QStringList({QStringLiteral("3:51")})
                                                           : QStringList())
            << system;
    }
}

struct Expectation
{
    const char* file;
    const char* what;
    const char* sql; // counts the rows that show the case
    long long atLeast;
};

TEST(SampleData, HoldsTheCasesTheWindowsNeed)
{
    // Minimums, not exact counts. The level-ending case maps each filing to the level of the last
    // code before a value below 1 and counts the distinct levels, so 9 means paths end at every
    // level. Names 6 to 39 give 39 - 6 + 1 = 34 rows.
    const Expectation cases[] = {
        {"Zuruzez/Tavlino2.mdb", "Teshuva texts longer than a text box takes",
         "SELECT count(*) FROM TAMZIT WHERE length(Tz0Tamzit) > 32767", 2},
        {"Zuruzez/Tavlino2.mdb", "a Teshuva text over 64 KB",
         "SELECT count(*) FROM TAMZIT WHERE length(Tz0Tamzit) > 65536", 1},
        {"Zuruzez/Tavlino2.mdb", "Teshuva records without text",
         "SELECT count(*) FROM TAMZIT WHERE Tz_Tamzit IS NULL", 1},
        {"Zuruzez/Tavlino2.mdb", "mostly English Teshuva texts",
         "SELECT count(*) FROM TAMZIT WHERE Tz0Tamzit LIKE 'Question:%'", 1},
        {"Zuruzez/Tavlino2.mdb", "pictures whose pages run right to left",
         "SELECT count(*) FROM MUSAG WHERE substr(Picture, 1, 1) = X'52'", 1},
        {"Zuruzez/Tavlino2.mdb", "pictures whose pages run left to right",
         "SELECT count(*) FROM TAMZIT WHERE substr(Picture, 1, 1) <> X'52'", 1},
        {"Zuruzez/Tavlino.mdb", "a keyword with an apostrophe linked to concepts",
         "SELECT count(*) FROM MILOT JOIN M_MILA_N ON NUMBER = M_MILA_N.ML_MILA WHERE ML0Mila = "
         "'סי'''",
         1},
        {"Zuruzez/Tavlino.mdb", "a keyword with a double quotation mark",
         "SELECT count(*) FROM MILOT WHERE instr(ML0Mila, '\"') > 0", 1},
        {"Zuruzez/Tavlino.mdb", "keywords with gershayim and geresh",
         "SELECT count(*) FROM MILOT WHERE instr(ML0Mila, '״') > 0 OR instr(ML0Mila, '׳') > 0", 2},
        {"Zuruzez/Tavlino.mdb", "English keywords",
         "SELECT count(*) FROM MILOT WHERE ML0Mila = 'Shabbat'", 1},
        {"Zuruzez/Tavlino.mdb", "a keyword linked to most concepts",
         "SELECT count(*) FROM M_MILA_N JOIN MILOT ON NUMBER = M_MILA_N.ML_MILA WHERE ML0Mila = "
         "'דין'",
         200},
        {"Zuruzez/Tavlino.mdb", "a word form whose keyword is gone",
         "SELECT count(*) FROM L_DIM_N WHERE LD_Mila NOT IN (SELECT NUMBER FROM MILOT)", 1},
        {"Zuruzez/Tavlino.mdb", "stop words", "SELECT count(*) FROM HASHMTA", 20},
        {"Zuruzez/Tavlino.mdb", "a book without prefix and author",
         "SELECT count(*) FROM SEFER WHERE SF_Prfx IS NULL AND SF_Mehaber IS NULL", 1},
        {"Zuruzez/Tavlino.mdb", "a chain of similar concepts",
         "SELECT count(*) FROM M_MAIN WHERE mn_main IN (SELECT mn_musag FROM M_MAIN)", 1},
        {"Zuruzez/Tavlino.mdb", "a concept with no references and no similar concept",
         "SELECT count(*) FROM MUSAG WHERE NUMBER NOT IN (SELECT MU_Musag FROM M_SHUT_N) "
         "AND NUMBER NOT IN (SELECT mn_musag FROM M_MAIN)",
         1},
        {"Zuruzez/Tavlino.mdb", "a concept without correlating concepts",
         "SELECT count(*) FROM MUSAG WHERE NUMBER NOT IN (SELECT MM_MUSAG FROM M_MSG_N)", 1},
        {"Zuruzez/Tavlino.mdb", "a topic path of nine levels",
         "SELECT count(*) FROM NOSETREE WHERE NT_NOSE9 > 0", 1},
        {"Zuruzez/Tavlino.mdb", "a level-2 topic under two roots",
         "SELECT count(*) FROM (SELECT NT_NOSE2 FROM NOSETREE WHERE NT_NOSE2 > 0 "
         "GROUP BY NT_NOSE2 HAVING count(DISTINCT NT_SHUA1) > 1)",
         1},
        {"Zuruzez/Tavlino.mdb", "filings whose paths end at each of the nine levels",
         "SELECT count(DISTINCT CASE WHEN NT_NOSE2 < 1 THEN 1 WHEN NT_NOSE3 < 1 THEN 2 "
         "WHEN NT_NOSE4 < 1 THEN 3 WHEN NT_NOSE5 < 1 THEN 4 WHEN NT_NOSE6 < 1 THEN 5 "
         "WHEN NT_NOSE7 < 1 THEN 6 WHEN NT_NOSE8 < 1 THEN 7 WHEN NT_NOSE9 < 1 THEN 8 ELSE 9 END) "
         "FROM NOSETREE WHERE NT_SHUA1 > 0",
         9},
        {"Zuruzez/Tavlino.mdb", "a filing whose path stops at a zero code",
         "SELECT count(*) FROM NOSETREE WHERE NT_NOSE3 = 0 AND NT_NOSE4 > 0", 1},
        {"Zuruzez/Tavlino.mdb", "a concept filed twice at one place",
         "SELECT count(*) FROM (SELECT 1 FROM M_SHUA_N GROUP BY MS_MUSAG, MS_SHUA, MS_SIMAN, "
         "MS_Seif, MS_Seifk, MS_Ot HAVING count(*) > 1)",
         1},
        {"Zuruzez/Tavlino.mdb", "places filed down to the ot",
         "SELECT count(*) FROM M_SHUA_N WHERE MS0Ot <> ''", 1},
        {"Zuruzez/Tavlino.mdb", "siman keys with ASCII geresh and gershayim",
         "SELECT count(*) FROM NSIMAN WHERE instr(SN0Siman, '\"') > 0 OR instr(SN0Siman, '''') > 0",
         2},
        {"Zuruzez/Tavlino.mdb", "seif keys with geresh and gershayim",
         "SELECT count(*) FROM NSEIF WHERE instr(SE0Seif, '״') > 0 OR instr(SE0Seif, '׳') > 0", 2},
        {"Zuruzez/Tavlino.mdb", "a part without concepts",
         "SELECT count(*) FROM SHUA WHERE NOT Has_musag", 1},
        {"Zuruzez/Tavlino.mdb", "topic lines 6 to 39",
         "SELECT count(*) FROM SysInfo WHERE CAST(Name AS INTEGER) BETWEEN 6 AND 39", 34},
        {"Zuruzez/Tavlino.mdb", "a topic line without text",
         "SELECT count(*) FROM SysInfo WHERE Name = '23' AND Fld0Text IS NULL", 1},
        {"Help.mdb", "the picker labels -1 to -9",
         "SELECT count(*) FROM Texts WHERE Number BETWEEN -9 AND -1 AND EngText IS NOT NULL "
         "AND HebText IS NOT NULL",
         9},
        {"Help.mdb", "texts shared by several points",
         "SELECT count(*) FROM (SELECT HelpCode FROM Map GROUP BY HelpCode HAVING count(*) > 1)",
         2},
    };
    // scalar's -1 for an empty answer stays below any of these minimums.
    for (const Expectation& c : cases)
        EXPECT_GE(scalar(QLatin1String(c.file), QString::fromUtf8(c.sql)), c.atLeast)
            << c.file << ": " << c.what;
}

TEST(SampleData, EveryHelpPointHasATextInBothLanguages)
{
    const int points[] = {1,    2,    4,    1001, 2001, 3001, 4001, 5001, 1021,
                          1031, 1051, 1054, 1055, 1071, 1074, 1075, 1201, 9501};
    // A count of exactly 1 means the point maps to a text with both languages filled, and to no
    // more than one such text.
    for (int point : points)
        EXPECT_EQ(scalar(QStringLiteral("Help.mdb"),
                         QStringLiteral("SELECT count(*) FROM Map JOIN Texts ON HelpCode = Number "
                                        "WHERE PointCode = %1 AND EngText <> '' AND HebText <> ''")
                             .arg(point)),
                  1)
            << point;
}

TEST(SampleData, SystemsDifferInIncludeTam)
{
    const QString sql
        = QStringLiteral("SELECT Fld_Text, Fld0Text FROM SysInfo WHERE Name = 'IncludeTam'");
    // The case differs between the systems: "T" in Zuruzez, "t" in Zoraz, the same in both
    // columns.
    EXPECT_EQ(rows(QStringLiteral("Zuruzez/Tavlino.mdb"), sql),
              QList<QStringList>({{QStringLiteral("T"), QStringLiteral("T")}}));
    EXPECT_EQ(rows(QStringLiteral("Zoraz/Tavlino.mdb"), sql),
              QList<QStringList>({{QStringLiteral("t"), QStringLiteral("t")}}));
}

// Leading spaces are skipped and only the first other character decides, within alef to tav
// (U+05D0 to U+05EA); an empty or all-space text gives false.
bool startsWithHebrewLetter(const QString& s)
{
    for (QChar c : s)
        if (c != QLatin1Char(' '))
            return c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA;
    return false;
}

TEST(SampleData, VisualFormsAreTheLogicalFormsReversedWithBracketsMirrored)
{
    struct Pair
    {
        const char* file;
        const char* sql; // visual form, logical form
    };
    // Each statement's first column is the visual form and its second the logical form.
    const Pair pairs[] = {
        {"Zuruzez/Tavlino.mdb", "SELECT MS_Musag, MS0Musag FROM MUSAG"},
        {"Zuruzez/Tavlino.mdb", "SELECT ML_Mila, ML0Mila FROM MILOT"},
        {"Zuruzez/Tavlino.mdb", "SELECT LD_Tzura, LD0Tzura FROM L_DIM_N"},
        {"Zuruzez/Tavlino.mdb", "SELECT SF_Prfx, SF0Prfx FROM SEFER"},
        {"Zuruzez/Tavlino.mdb", "SELECT MU_Mikum, MU0Mikum FROM M_SHUT_N"},
        {"Zuruzez/Tavlino.mdb", "SELECT N9_NOSES9, N90NOSES9 FROM NOSE9"},
        {"Zuruzez/Tavlino.mdb", "SELECT OT_SEIFK, OT0SEIFK FROM \"nOT\""},
        {"Zuruzez/Tavlino.mdb", "SELECT Fld_Text, Fld0Text FROM SysInfo"},
        {"Zuruzez/Tavlino2.mdb", "SELECT Tz_Tamzit, Tz0Tamzit FROM TAMZIT"},
        {"Help.mdb", "SELECT EngText, HebText FROM Texts WHERE Number < 0"},
    };
    for (const Pair& p : pairs) {
        const auto found = rows(QLatin1String(p.file), QLatin1String(p.sql));
        // An empty table would pass the loop below unchecked, so each statement must find rows.
        EXPECT_FALSE(found.isEmpty()) << p.sql;
        for (const QStringList& r : found) {
            // Other rows must match their logical form unchanged. A Hebrew one is reversed and
            // then mirrored: "(אב)" reverses to ")בא(" and mirrors to "(בא)".
            QString expected = r[1];
            // Teshuva texts are stored reversed whatever their language.
            if (startsWithHebrewLetter(expected) || QByteArray(p.sql).contains("Tz_Tamzit")) {
                std::reverse(expected.begin(), expected.end());
                // Brackets face the other way, as drawn from left to right.
                for (QChar& c : expected)
                    c = c.mirroredChar();
            }
            // ASSERT ends the test at the first mismatch, so a broken column does not flood the
            // output.
            ASSERT_EQ(r[0], expected) << p.sql;
        }
    }
}

// For each probe, counts the texts whose logical form contains it and, among them, those whose
// visual form contains it reversed, without mirroring; both must equal probe.texts.
TEST(SampleData, SearchProbesStandInTheirCountOfTextsInBothForms)
{
    for (const char* system : {"Zuruzez", "Zoraz"}) {
        test::SqliteOracle oracle(kDisk + QLatin1String(system) + QStringLiteral("/Tavlino2.mdb"));
        for (const SampleFacts::SearchProbe& probe : SampleFacts::searchProbes()) {
            SCOPED_TRACE((QLatin1String(system) + u' ' + probe.text).toStdString());
            QString visual = probe.text;
            std::reverse(visual.begin(), visual.end());
            // instr() of SQLite compares exactly, letter case included.
            const auto found = oracle.rows(
                QStringLiteral("SELECT count(*), sum(instr(Tz_Tamzit, ?) > 0) FROM TAMZIT WHERE "
                               "instr(Tz0Tamzit, ?) > 0"),
                {visual, probe.text});
            // An aggregate without GROUP BY gives exactly one row.
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(found[0][0].toInt(), probe.texts);
            EXPECT_EQ(found[0][1].toInt(), probe.texts);
        }
    }
}

} // namespace
} // namespace tavlino::sample
