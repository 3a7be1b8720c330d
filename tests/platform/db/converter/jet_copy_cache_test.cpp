#include "mdb_test_support.h"
#include "platform/db/converter/jet_copy_cache.h"
#include "platform/db/converter/jet_copy_provider.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavlino::db {
namespace {

using test::copyTables;
using test::fixture;

class JetCopyCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = data.filePath(QStringLiteral("Tavlino.mdb"));
        ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("jet3/indexTestV1997.mdb")), source));
        QFile(source).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        cache.setOptions(test::testOptions());
        cache.setProgressFactory([this](const QString& path) -> ProgressCallback {
            started << path;
            return [this](const ConversionProgress& p) {
                last = p;
            };
        });
    }

    QStringList copies() const
    {
        return QDir(cacheDir.path()).entryList({QStringLiteral("*.sqlite")}, QDir::Files);
    }

    QTemporaryDir data;
    QTemporaryDir cacheDir;
    JetCopyCache cache {cacheDir.path()};
    QString source;
    QStringList started;
    ConversionProgress last;
};

TEST_F(JetCopyCacheTest, ConvertsOnceWithProgressThenReusesTheCopy)
{
    const QString first = cache.copyFor(source);
    EXPECT_EQ(started, QStringList {source});
    EXPECT_EQ(last.tables, 3);
    EXPECT_EQ(last.rowsDone, last.rowsTotal);
    EXPECT_EQ(copyTables(first).size(), 3);

    EXPECT_EQ(cache.copyFor(source), first);
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(copies().size(), 1);
}

TEST_F(JetCopyCacheTest, AChangedFileGetsANewCopyAndTheOldOneGoes)
{
    const QString first = cache.copyFor(source);
    // Same size, new content and time: only the modification time tells them apart.
    QFile::remove(source);
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("jet4/indexTestV2000.mdb")), source));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    file.close();

    const QString second = cache.copyFor(source);
    EXPECT_NE(second, first);
    EXPECT_EQ(started.size(), 2);
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(copies(), QStringList {QFileInfo(second).fileName()});
}

TEST_F(JetCopyCacheTest, ACopyReadInAnotherCodePageIsNotReused)
{
    const QString first = cache.copyFor(source);
    ConversionOptions options = test::testOptions();
    options.jet3Codec = options.jet3Codec == "windows-1255" ? "windows-1252" : "windows-1255";
    cache.setOptions(options);
    EXPECT_NE(cache.copyFor(source), first);
    EXPECT_EQ(started.size(), 2);
}

TEST_F(JetCopyCacheTest, AFailureSpeaksTheUsersLanguageAndCachesNothing)
{
    const QString broken = data.filePath(QStringLiteral("Tavlino2.mdb"));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("crafted/corruptSegvV1997.mdb")), broken));
    for (const bool hebrew : {false, true}) {
        cache.setHebrew([hebrew] { return hebrew; });
        try {
            cache.copyFor(broken);
            ADD_FAILURE() << "converted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), errors::NotADatabase);
            EXPECT_EQ(e.message().contains(QStringLiteral("פגום")), hebrew)
                << e.message().toStdString();
        }
    }
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_TRUE(QDir(cacheDir.path()).entryList(QDir::Files).isEmpty());
}

// The engine opens a Jet file, whatever its name, through the cache: converted once with
// progress, the copy reused on the next open and replaced when the file changes.
TEST_F(JetCopyCacheTest, TheEngineOpensJetFilesThroughTheCache)
{
    const QString file = data.filePath(QStringLiteral("system.dat"));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("crafted/hebrewCP1255V1997.mdb")), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    auto shared = std::shared_ptr<JetCopyCache>(&cache, [](JetCopyCache*) {});
    const JetCopyProvider previous = setJetCopyProvider(jetCopiesThrough(shared));

    const auto secondLetter = [&] {
        const auto db = Database::open(file, false, true);
        const auto table = db->openTable(QStringLiteral("טבלאות"));
        table->setIndex(QStringLiteral("PrimaryKey"));
        table->seek(QStringLiteral("="), QStringLiteral("א"));
        return table->noMatch() ? QString() : table->value(QStringLiteral("B")).toString();
    };
    EXPECT_EQ(secondLetter(), QStringLiteral("ב"));
    EXPECT_EQ(secondLetter(), QStringLiteral("ב"));
    EXPECT_EQ(started, QStringList {file});

    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    touched.setFileTime(QDateTime::currentDateTime().addSecs(60),
                        QFileDevice::FileModificationTime);
    touched.close();
    EXPECT_EQ(secondLetter(), QStringLiteral("ב"));
    EXPECT_EQ(started.size(), 2);
    EXPECT_EQ(copies().size(), 1);

    setJetCopyProvider(previous);
}

} // namespace
} // namespace tavlino::db
