/*
 * Tests full-text narrowing of translated queries. translate rewrites an InStr search on a column
 * that the resolver names as indexed into a MATCH against that index, and passes the quoted phrase
 * as a parameter. Indexed searches on the fixture database must return the same rows as a
 * case-sensitive contains over each fixtureTeshuvaText. A database copy whose index tables were
 * dropped gets one index file built on first search through the builder hook, in the text index
 * folder. When the builder throws, the search falls back to a full scan. IndexFolderGuard restores
 * the global folder and builder that these tests replace.
 */
#include "fixture_db.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/jet_translator.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/text_index.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlino::db;
using namespace tavlino::db::testing;

namespace {

// Resolves only tamzit/tz0tamzit, in any letter case, to index ix in schema main keyed by Number;
// any other column gives an empty optional and stays unindexed.
const TextIndexResolver kTamzitIndexed = [](const QString& table, const QString& column) {
    if (table.compare(QLatin1String("tamzit"), Qt::CaseInsensitive) == 0
        && column.compare(QLatin1String("tz0tamzit"), Qt::CaseInsensitive) == 0)
        return std::optional(
            TextIndexRef {QStringLiteral("main"), QStringLiteral("ix"), QStringLiteral("Number")});
    return std::optional<TextIndexRef>();
};

// Collects the first column of every row as text, in the query's order.
QStringList numbers(Database& db, const QString& jet)
{
    QStringList found;
    for (auto rs = db.openRecordset(jet); !rs->eof(); rs->moveNext())
        found << rs->value(0).toString();
    return found;
}

// The textual search of the references window, on all books and topics.
QString searchStatement(const QString& literal)
{
    return QStringLiteral("SELECT Tamzit!Number FROM Sefer INNER JOIN (Tamzit INNER JOIN Musag "
                          "ON Tamzit.TZ_Musag = Musag.Number) ON Sefer.Number = Tamzit.TZ_Shut "
                          "WHERE InStr(1, Tamzit.Tz0Tamzit, %1, 0) <> 0 ORDER BY Tamzit!Number")
        .arg(literal);
}

// The default member initialiser clears the builder as the guard is built, and the destructor puts
// back both the folder and the builder it replaced.
struct IndexFolderGuard
{
    explicit IndexFolderGuard(const QString& folder)
        : previousFolder(setTextIndexFolder(folder))
    { }
    ~IndexFolderGuard()
    {
        setTextIndexFolder(previousFolder);
        setTextIndexBuilder(previousBuilder);
    }
    QString previousFolder;
    TextIndexBuilder previousBuilder = setTextIndexBuilder({});
};

} // namespace

TEST(TextIndex, OnlyAnExactSearchOfThreeCharactersOrMoreOnAnIndexedFieldIsNarrowed)
{
    const QString from = QStringLiteral("SELECT Tamzit.Number FROM Sefer INNER JOIN (Tamzit "
                                        "INNER JOIN Musag ON Tamzit.TZ_Musag = Musag.Number) ON "
                                        "Sefer.Number = Tamzit.TZ_Shut WHERE ");
    // Only a case-sensitive InStr with start 1, compare argument 0, compared <> 0 or > 0, on a
    // field qualified by the real indexed table, with a literal of three or more characters and
    // not under OR, is narrowed.
    struct Case
    {
        const char* name;
        QString where;
        QString phrase; // the index's query; empty: no narrowing
    } cases[] = {
        {"Hebrew word", QStringLiteral("InStr(1, Tamzit.TZ0Tamzit, \"שבת\", 0) <> 0"),
         QStringLiteral("\"שבת\"")},
        {"bang and > 0, after another term",
         QStringLiteral("Sefer.Number = 3 AND InStr(1, Tamzit!TZ0Tamzit, 'abc', 0) > 0"),
         QStringLiteral("\"abc\"")},
        {"both quote kinds, joined pieces",
         QStringLiteral("InStr(1, Tamzit.TZ0Tamzit, \"a'b\" + '\"' + \"c\", 0) <> 0"),
         QStringLiteral("\"a'b\"\"c\"")},
        {"two characters", QStringLiteral("InStr(1, Tamzit.TZ0Tamzit, 'ab', 0) <> 0"), {}},
        {"letter case folded", QStringLiteral("InStr(1, Tamzit.TZ0Tamzit, 'abc', 1) <> 0"), {}},
        {"three arguments", QStringLiteral("InStr(Tamzit.TZ0Tamzit, 'abc') <> 0"), {}},
        {"not containing", QStringLiteral("InStr(1, Tamzit.TZ0Tamzit, 'abc', 0) = 0"), {}},
        {"field not indexed", QStringLiteral("InStr(1, Tamzit.TZ_Tamzit, 'abc', 0) <> 0"), {}},
        {"unqualified field", QStringLiteral("InStr(1, TZ0Tamzit, 'abc', 0) <> 0"), {}},
        {"text from a field",
         QStringLiteral("InStr(1, Tamzit.TZ0Tamzit, Musag.MS0Musag, 0) <> 0"),
         {}},
        {"under OR",
         QStringLiteral("InStr(1, Tamzit.TZ0Tamzit, 'abc', 0) <> 0 OR Sefer.Number = 1"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // MATCH appears in the SQL exactly when a phrase is expected, and the phrase itself
        // travels as a parameter.
        const TranslatedStatement out = translate(from + c.where, kTamzitIndexed);
        EXPECT_EQ(out.sql.contains(QLatin1String("MATCH")), !c.phrase.isEmpty())
            << out.sql.toStdString();
        if (!c.phrase.isEmpty()) {
            EXPECT_TRUE(out.parameters.contains(c.phrase))
                << out.parameters.join(u'|').toStdString();
        }
    }

    // A name that is an alias, or a table that has one, is not taken for the indexed table.
    for (const QString& aliased :
         {QStringLiteral("SELECT x.Number FROM Musag AS Tamzit, Tamzit AS x WHERE "
                         "InStr(1, Tamzit.TZ0Tamzit, 'abc', 0) <> 0"),
          QStringLiteral("SELECT t.Number FROM Tamzit t WHERE InStr(1, Tamzit.TZ0Tamzit, "
                         "'abc', 0) <> 0")}) {
        // In the first statement Tamzit names Musag; in the second the real Tamzit table is known
        // only as t, so neither is narrowed.
        SCOPED_TRACE(aliased.toStdString());
        EXPECT_FALSE(translate(aliased, kTamzitIndexed).sql.contains(QLatin1String("MATCH")));
    }
}

TEST(TextIndex, IndexedSearchGivesTheRowsOfAFullScan)
{
    QTemporaryDir dir;
    auto db = Database::open(writeFixtureDatabase(dir.path()), true, true);
    ASSERT_TRUE(db->textIndexFor(QStringLiteral("Tamzit"), QStringLiteral("TZ0TAMZIT")));
    // Includes a one-character text, a % sign, a text found nowhere and texts holding quotes, so
    // both narrowed and unnarrowed paths are compared with a plain scan.
    const QString sought[] = {
        QStringLiteral("נרות שבת"), QStringLiteral("candles"), QStringLiteral("Candles"),
        QStringLiteral("SHABBAT"),  QStringLiteral("Shabbat"), QStringLiteral("\"marks\""),
        QStringLiteral("'both'"),   QStringLiteral("a"),       QStringLiteral("שו\"ת"),
        QStringLiteral("% of"),     QStringLiteral("nowhere"), QStringLiteral("ח, סי' ק"),
    };
    for (const QString& text : sought) {
        SCOPED_TRACE(text.toStdString());
        QStringList expected;
        // The fixture texts are numbered from 1; an empty text marks the end.
        for (int n = 1; !fixtureTeshuvaText(n).isEmpty(); ++n) {
            if (fixtureTeshuvaText(n).contains(text, Qt::CaseSensitive))
                expected << QString::number(n);
        }
        // The text is wrapped in double quotes unless it holds one; then single quotes are used,
        // e.g. "marks" in double quotes becomes '"marks"'.
        QString literal = text;
        if (!text.contains(u'"'))
            literal = u'"' + text + u'"';
        else if (!text.contains(u'\''))
            literal = u'\'' + text + u'\'';
        else
            literal = u'"' + QString(text).replace(u'"', QStringLiteral("\" + '\"' + \"")) + u'"';
        EXPECT_EQ(numbers(*db, searchStatement(literal)), expected);
    }
}

TEST(TextIndex, CopyMadeBeforeTheIndexGetsOneOnFirstSearchAndKeepsIt)
{
    QTemporaryDir dir;
    const QString path = writeFixtureDatabase(dir.path());
    {
        SqliteDb old(path, SQLITE_OPEN_READWRITE);
        // Removing the index tables from the file makes the database look like a copy made before
        // indexes existed, so an index must be built elsewhere.
        old.exec("DROP TABLE tavlino_text_1; DROP TABLE tavlino_text_index;");
    }
    IndexFolderGuard folder(dir.filePath(QStringLiteral("indexes")));
    int builds = 0;
    // Counts builds while still building a real index file, so the second open shows that the
    // first file is reused.
    setTextIndexBuilder([&builds](const QString& enginePath, const QString& indexPath) {
        ++builds;
        buildTextIndexFile(enginePath, indexPath);
    });
    const QString candles = searchStatement(QStringLiteral("'candles'"));
    for (int open = 0; open < 2; ++open) {
        auto db = Database::open(path, false, true);
        EXPECT_EQ(numbers(*db, candles), QStringList {QStringLiteral("1")});
        const auto index = db->textIndexFor(QStringLiteral("TAMZIT"), QStringLiteral("Tz0Tamzit"));
        ASSERT_TRUE(index);
        // The built index is attached under another schema rather than living in main.
        EXPECT_NE(index->schema, QLatin1String("main"));
        EXPECT_EQ(builds, 1);
    }
    // Both opens together left exactly one index file in the folder.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("indexes"))).entryList(QDir::Files).size(), 1);

    // Where no index can be made the search still reads every text.
    setTextIndexBuilder([](const QString&, const QString&) {
        throw DbError(errors::DiskError, QStringLiteral("no room"));
    });
    setTextIndexFolder(dir.filePath(QStringLiteral("elsewhere")));
    auto db = Database::open(path, false, true);
    EXPECT_EQ(numbers(*db, candles), QStringList {QStringLiteral("1")});
    EXPECT_FALSE(db->textIndexFor(QStringLiteral("TAMZIT"), QStringLiteral("Tz0Tamzit")));
}
