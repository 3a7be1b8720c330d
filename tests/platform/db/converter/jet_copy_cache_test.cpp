/*
 * Checks the cache that turns a Jet database into an engine copy kept in a cache directory: when
 * it converts, when it reuses a copy, and when it drops or rebuilds one. The fixture copies a Jet
 * 3 sample into a temporary directory and points the cache at this build's reader. It also
 * installs a progress factory that records each path a conversion starts for, along with the
 * latest progress report. The size of `started` therefore counts conversions, which is how every
 * test tells a fresh conversion from reuse. `copies()` shows which finished copies are left on
 * disk.
 */
#include "mdb_test_support.h"
#include "platform/db/converter/jet_copy_cache.h"
#include "platform/db/converter/jet_copy_provider.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tavlino::db {
namespace {

using test::copyTables;
using test::fixture;

// Each test gets its own temporary source directory, cache directory and cache, so no copy carries
// over between tests.
class JetCopyCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = data.filePath(QStringLiteral("Tavlino.mdb"));
        // A fatal failure here stops the test body from running, so no test works on a missing
        // source.
        ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("jet3/indexTestV1997.mdb")), source));
        // QFile::copy keeps the fixture's permissions. Owner write lets the tests reopen the file
        // ReadWrite to change its time.
        QFile(source).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        cache.setOptions(test::testOptions());
        // The factory is called once for each conversion with the source path. The callback it
        // returns keeps only the latest report, so after a conversion `last` holds the final
        // totals.
        cache.setProgressFactory([this](const QString& path) -> ProgressCallback {
            started << path;
            return [this](const ConversionProgress& p) {
                last = p;
            };
        });
    }

    // Only names of `*.sqlite` files are listed, so `.part` leftovers and journals are not counted
    // as copies.
    QStringList copies() const
    {
        return QDir(cacheDir.path()).entryList({QStringLiteral("*.sqlite")}, QDir::Files);
    }

    QTemporaryDir data;
    QTemporaryDir cacheDir;
    // Declared after `cacheDir`, so members are built in declaration order and the directory path
    // exists when the cache is built.
    JetCopyCache cache {cacheDir.path()};
    QString source;
    QStringList started;
    // Default-built until a conversion reports, so a test that never converts sees no totals.
    ConversionProgress last;
};

TEST_F(JetCopyCacheTest, ConvertsOnceWithProgressThenReusesTheCopy)
{
    const QString first = cache.copyFor(source);
    EXPECT_EQ(started, QStringList {source});
    // The sample has three tables, and the last report has every row done, so progress ends
    // complete rather than partway.
    EXPECT_EQ(last.tables, 3);
    EXPECT_EQ(last.rowsDone, last.rowsTotal);
    EXPECT_EQ(copyTables(first).size(), 3);

    // Same path with no new start and a single file: the second call reused the copy instead of
    // converting.
    EXPECT_EQ(cache.copyFor(source), first);
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(copies().size(), 1);
}

TEST_F(JetCopyCacheTest, AChangedFileGetsANewCopyAndTheOldOneGoes)
{
    const QString first = cache.copyFor(source);
    // Same size, new content and time: only the modification time tells them apart.
    QFile::remove(source);
    // The Jet 4 sample replaces the Jet 3 one under the same name.
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("jet4/indexTestV2000.mdb")), source));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Pushing the time 60 seconds ahead keeps it different from the first conversion's even when
    // both happen within the same second.
    file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    file.close();

    const QString second = cache.copyFor(source);
    EXPECT_NE(second, first);
    EXPECT_EQ(started.size(), 2);
    // The copy of the old content is deleted, not left beside the new one.
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(copies(), QStringList {QFileInfo(second).fileName()});
}

TEST_F(JetCopyCacheTest, ACopyReadInAnotherCodePageIsNotReused)
{
    const QString first = cache.copyFor(source);
    ConversionOptions options = test::testOptions();
    // Picks whichever of the two code pages is not the default, so the option always changes. For
    // example, a default of windows-1252 becomes windows-1255.
    options.jet3Codec = options.jet3Codec == "windows-1255" ? "windows-1252" : "windows-1255";
    cache.setOptions(options);
    // A new path means the code page is part of what identifies a copy.
    EXPECT_NE(cache.copyFor(source), first);
    EXPECT_EQ(started.size(), 2);
}

TEST_F(JetCopyCacheTest, AFailureSpeaksTheUsersLanguageAndCachesNothing)
{
    const QString broken = data.filePath(QStringLiteral("Tavlino2.mdb"));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("crafted/corruptSegvV1997.mdb")), broken));
    // The same file fails twice, first with English messages and then with Hebrew ones.
    for (const bool hebrew : {false, true}) {
        cache.setHebrew([hebrew] { return hebrew; });
        try {
            cache.copyFor(broken);
            // Reached only if the broken file converted without throwing.
            ADD_FAILURE() << "converted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), errors::NotADatabase);
            // The Hebrew word must appear exactly when Hebrew is chosen, so the message follows
            // the language.
            EXPECT_EQ(e.message().contains(QStringLiteral("פגום")), hebrew)
                << e.message().toStdString();
        }
    }
    EXPECT_TRUE(copies().isEmpty());
    // Not just finished copies: no file of any kind, partial or journal, may remain.
    EXPECT_TRUE(QDir(cacheDir.path()).entryList(QDir::Files).isEmpty());
}

// A cached copy damaged since it was made (cut short by a power cut before its pages reached the
// disk, emptied, overwritten in the middle) is made again, never used as it is.
TEST_F(JetCopyCacheTest, ADamagedCopyIsMadeAgain)
{
    // Each case damages the same copy in a different way, in turn.
    const struct
    {
        const char* name;
        std::function<void(QFile&)> damage;
    } cases[] = {
        {"cut to half",
         [](QFile& f) {
             f.resize(f.size() / 2);
         }},
        {"emptied",
         [](QFile& f) {
             f.resize(0);
         }},
        {"a page overwritten",
         [](QFile& f) {
             // The head of a page in the middle, where its cells are listed.
             constexpr qint64 page = 65536;
             // Seeks to a multiple of 65536 near the middle. For a file of 300000 bytes,
             // 300000/65536 = 4, halved is 2, so the offset is 131072. The max keeps the offset at
             // least one page in.
             f.seek(std::max<qint64>(1, f.size() / page / 2) * page);
             f.write(QByteArray(4096, '\x5a'));
         }},
    };
    const QString copy = cache.copyFor(source);
    // Rows read before any damage; each rebuilt copy must match them.
    const auto rows = test::copyRows(copy, QStringLiteral("Table1"));
    ASSERT_FALSE(rows.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile file(copy);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            c.damage(file);
        }
        const qsizetype before = started.size();
        // The rebuilt copy keeps the same path; it is made again in place rather than under a new
        // name.
        EXPECT_EQ(cache.copyFor(source), copy);
        EXPECT_EQ(started.size(), before + 1) << "the damaged copy was used";
        // Rebuilding restores the full content each time, including after the previous case's
        // rebuild.
        EXPECT_EQ(test::copyRows(copy, QStringLiteral("Table1")), rows);
    }
}

// What conversions killed in the middle left behind goes at the next conversion; files of a
// conversion still running stay.
TEST_F(JetCopyCacheTest, LeftoversOfKilledConversionsGoAtTheNextConversion)
{
    // A process that has ended: its number is free.
    QProcess ended;
    // `true` exits at once, leaving an id that belonged to a finished process.
    ended.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(ended.waitForFinished());
    // When Qt no longer reports the id, a fixed number is used as the dead process's id.
    const qint64 dead = ended.processId() > 0 ? ended.processId() : 999999;
    // The test process's parent is alive for as long as the test runs.
    const qint64 alive = getppid();
    const QString base = QDir(cacheDir.path())
                             .filePath(QStringLiteral("0123456789abcdef-fedcba9876543210.sqlite"));
    // Every suffix a conversion may leave (part, building, and their journals) carries the dead
    // process's id.
    const QStringList leftovers = {
        QStringLiteral("%1.part%2").arg(base).arg(dead),
        QStringLiteral("%1.part%2-building").arg(base).arg(dead),
        QStringLiteral("%1.part%2-journal").arg(base).arg(dead),
        QStringLiteral("%1.part%2-building-journal").arg(base).arg(dead),
    };
    const QString running = QStringLiteral("%1.part%2-building").arg(base).arg(alive);
    for (const QString& path : leftovers + QStringList {running}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Non-empty contents, so a file that is kept is clearly not a fresh empty one.
        file.write("half a copy");
    }
    // Cleanup happens as part of a conversion, not when the cache is built.
    cache.copyFor(source);
    for (const QString& path : leftovers)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    // Files whose id belongs to a live process are treated as a conversion still running.
    EXPECT_TRUE(QFile::exists(running));
}

// A conversion that had to leave something out says what, in the user's language, before the
// copy is used; the copy serves this run and is not taken for the file's copy by the next.
TEST_F(JetCopyCacheTest, ACopyThatLacksSomethingIsToldAndNotKeptAsGood)
{
    const QString partial = data.filePath(QStringLiteral("Tavlino2.mdb"));
    // A crafted sample that converts only in part.
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("crafted/brokenChainV1997.mdb")), partial));
    QStringList told;
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew);
        told.clear();
        // A fresh cache on the same directory for each language. If the first run had kept its
        // copy as good, the second would reuse it.
        JetCopyCache run {cacheDir.path()};
        run.setOptions(test::testOptions());
        run.setHebrew([hebrew] { return hebrew; });
        // Notices are only collected here; the flag passed with each one is ignored.
        run.setNotice([&](const QString& message, bool) { told << message; });
        const QString copy = run.copyFor(partial);
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].contains(QStringLiteral("MSP_PROJECTS, ")));
        // The notice names the table and the column, with a count of what was left out.
        EXPECT_TRUE(told[0].contains(QStringLiteral("PROJ_PROP_AUTHOR: 1 ")));
        EXPECT_EQ(told[0].contains(QStringLiteral("ערכים")), hebrew) << told[0].toStdString();
        // The partial copy sits apart from the file's regular copy path, and nothing is written at
        // that path.
        EXPECT_NE(copy, run.copyPath(partial));
        EXPECT_FALSE(QFile::exists(run.copyPath(partial)));
        EXPECT_FALSE(copyTables(copy).isEmpty());
        // Within the run the copy is used again without a word.
        EXPECT_EQ(run.copyFor(partial), copy);
        EXPECT_EQ(told.size(), 1);
    }
}

// The engine opens a Jet file, whatever its name, through the cache: converted once with
// progress, the copy reused on the next open and replaced when the file changes.
TEST_F(JetCopyCacheTest, TheEngineOpensJetFilesThroughTheCache)
{
    // A name without the usual extension, so the engine must recognise Jet by content.
    const QString file = data.filePath(QStringLiteral("system.dat"));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("crafted/hebrewCP1255V1997.mdb")), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The deleter does nothing, because the fixture owns the cache.
    auto shared = std::shared_ptr<JetCopyCache>(&cache, [](JetCopyCache*) {});
    // The previous provider is kept so it can be restored at the end.
    const JetCopyProvider previous = setJetCopyProvider(jetCopiesThrough(shared));

    // Opens the database fresh on each call and seeks the primary key for one letter. It returns
    // column B of the match, or an empty string when nothing matches.
    const auto secondLetter = [&] {
        const auto db = Database::open(file, false, true);
        const auto table = db->openTable(QStringLiteral("טבלאות"));
        table->setIndex(QStringLiteral("PrimaryKey"));
        table->seek(QStringLiteral("="), QStringLiteral("א"));
        return table->noMatch() ? QString() : table->value(QStringLiteral("B")).toString();
    };
    EXPECT_EQ(secondLetter(), QStringLiteral("ב"));
    EXPECT_EQ(secondLetter(), QStringLiteral("ב"));
    // Two opens led to one conversion, started for the file's own path.
    EXPECT_EQ(started, QStringList {file});

    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // Only the time changes; the content stays, yet a new copy is made.
    touched.setFileTime(QDateTime::currentDateTime().addSecs(60),
                        QFileDevice::FileModificationTime);
    touched.close();
    EXPECT_EQ(secondLetter(), QStringLiteral("ב"));
    EXPECT_EQ(started.size(), 2);
    // The copy of the untouched content was removed when its replacement was made.
    EXPECT_EQ(copies().size(), 1);

    setJetCopyProvider(previous);
}

} // namespace
} // namespace tavlino::db
