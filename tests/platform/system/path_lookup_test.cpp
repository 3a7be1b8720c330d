/*
 * Tests findPathIgnoringCase and findNameIgnoringCase on a temporary tree of empty files. The
 * lookup takes a base folder and a relative path, and matches each part of the path without regard
 * to case. It returns the base joined with the spelling found on disk, or an empty string when any
 * part is missing.
 */
#include "platform/system/path_lookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavlino::platform {
namespace {

class PathLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // A disc as an ISO 9660 image shows it, and a folder with two spellings of one name.
        make(QStringLiteral("TAVLINO/ZURUZEZ/TAVLINO.MDB"));
        make(QStringLiteral("TAVLINO/HELP.MDB"));
        make(QStringLiteral("Both/help.mdb"));
        make(QStringLiteral("Both/Help.mdb"));
        make(QStringLiteral("Both/HELP.MDB"));
    }

    void make(const QString& relative)
    {
        const QString path = root.filePath(relative);
        // mkpath creates the parent folders; the file itself comes from the open below.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Opening for writing creates the file empty, which is all the lookup needs.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir root;
};

TEST_F(PathLookupTest, FindsNamesInAnyCaseAndGivesTheSpellingOnDisk)
{
    const struct
    {
        const char* asked;
        // Doubled and trailing slashes are ignored, but a ".." part makes the lookup fail.
        const char* found; // nullptr: not found
    } cases[] = {
        {"Tavlino/Zuruzez/Tavlino.mdb", "TAVLINO/ZURUZEZ/TAVLINO.MDB"},
        {"tavlino/help.mdb", "TAVLINO/HELP.MDB"},
        {"Tavlino/Zuruzez", "TAVLINO/ZURUZEZ"},
        {"Tavlino//Zuruzez/", "TAVLINO/ZURUZEZ"},
        {"Tavlino/Zoraz/Tavlino.mdb", nullptr},
        {"Tavlino/Zuruzez/Tavlino2.mdb", nullptr},
        {"Tavlino/../Tavlino/Help.mdb", nullptr},
        // The exact spelling wins over other spellings; otherwise the first in code-point order.
        {"Both/Help.mdb", "Both/Help.mdb"},
        {"Both/help.mdb", "Both/help.mdb"},
        {"Both/HeLp.MdB", "Both/HELP.MDB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const QString expected
            = c.found ? root.path() + QLatin1Char('/') + QLatin1String(c.found) : QString();
        // For "HeLp.MdB" no spelling is exact, and "HELP.MDB" comes first because upper-case
        // letters have lower code points than lower-case ones.
        EXPECT_EQ(findPathIgnoringCase(root.path(), QLatin1String(c.asked)), expected);
    }
}

TEST_F(PathLookupTest, MissingBaseOrEmptyRelative)
{
    EXPECT_EQ(
        findPathIgnoringCase(root.filePath(QStringLiteral("nowhere")), QStringLiteral("Tavlino")),
        QString());
    // An empty relative path returns the base itself, while an empty name has nothing to match and
    // returns an empty string.
    EXPECT_EQ(findPathIgnoringCase(root.path(), QString()), root.path());
    EXPECT_EQ(findNameIgnoringCase(root.path(), QString()), QString());
}

} // namespace
} // namespace tavlino::platform
