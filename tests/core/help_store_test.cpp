// The help database's store: what it reads, how it numbers new texts, when it refuses to write,
// and that a save cut off at any moment leaves Help.mdb with its old text or its new one.

#include "core/app_state.h"
#include "core/database.h"
#include "core/help_store.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support/sample_disk.h"
#include "support/fake_system_services.h"
#include "support/fresh_program.h"
#include "support/sqlite_oracle.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavlino {
namespace {

using namespace Qt::StringLiterals;

// Every test works on a copy of this file, so writes never reach the sample disk.
const QString kSampleHelp = test::sampleDisk() + QStringLiteral("/Tavlino/Help.mdb");

// Runs statements on a help database file before the program opens it.
void execOn(const QString& path, const QString& sql)
{
    // Opens its own SQLite connection and closes it again, so the change is on disk before
    // OpenHelpDatabase reads the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // sqlite3_exec leaves error null on success, hence the guard before streaming it into the
    // failure message.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

class HelpStoreTest : public ::testing::Test
{
protected:
    test::FreshProgram program;
    test::FakeSystemServices system;
    QString path;

    void SetUp() override
    {
        path = program.filePath(u"Help.mdb"_s);
        freshCopy();
    }

    // The sample's help database in the program directory, nothing of it open.
    void freshCopy()
    {
        AppState& s = appState();
        // Closes any open help database before the file under it is removed and replaced.
        CloseHelpDatabase();
        // Cleared so that a following open() opens the copy writable rather than as the flags of a
        // previous case left it.
        s.DbReadOnly = false;
        // QFile::copy fails when the target already exists, so the previous copy is removed first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(kSampleHelp, path));
        // Owner read and write are set so that saves to the copy can succeed whatever permissions
        // came with the sample file.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }

    void open()
    {
        AppState& s = appState();
        // Cleared first, so the assertion proves that this open set the flag and not an earlier
        // one.
        s.HelpAvailable = false;
        OpenHelpDatabase();
        ASSERT_TRUE(s.HelpAvailable);
    }

    // The English text of point, read by SQLite itself; "<none>" without one.
    QString storedText(int point) const
    {
        // Reads through SQLite directly, so the check cannot pass merely because the store's reads
        // agree with its own writes; a null EngText comes back as "<null>".
        const auto rows = test::sqliteRows(path,
                                           u"SELECT Texts.EngText FROM Map JOIN Texts ON "
                                           "Texts.Number = Map.HelpCode WHERE Map.PointCode = ?"_s,
                                           {QString::number(point)}, u"<null>"_s);
        return rows.isEmpty() ? u"<none>"_s : rows[0][0];
    }
};

TEST_F(HelpStoreTest, FindsThePointsTextAndThePointsSharingIt)
{
    // Gives point 777 a Map row whose text number is absent from Texts, so the lookup must treat a
    // dangling relation as no text.
    execOn(path, u"INSERT INTO Map (PointCode, HelpCode) VALUES (777, 600)"_s);
    open();
    HelpStore store(u"EngText"_s);
    const auto number = store.findPointText(1021);
    ASSERT_TRUE(number);
    EXPECT_TRUE(store.text(*number)->toString().startsWith(u"The concepts found"_s));
    // In the sample, points 1021 and 1031 map to the same text, and both must be listed.
    EXPECT_EQ(store.pointsSharing(*number), (QList<int16_t> {1021, 1031}));
    EXPECT_FALSE(store.findPointText(3)) << "no Map row";
    EXPECT_FALSE(store.findPointText(777)) << "a Map row naming a text that is not there";
    EXPECT_FALSE(store.text(40000)) << "beyond the field's range";
    EXPECT_TRUE(store.text(50)) << "a text no point uses";
    EXPECT_TRUE(HelpStore(u"HebText"_s).text(50)->isNull()) << "its Hebrew field is null";
}

TEST_F(HelpStoreTest, NextFreeTextNumberFollowsTheLastTextAndStartsAgainAfter999)
{
    // By these cases the next number is one past the highest while that is below 999, as in 500
    // giving 501 with lower numbers free; from 999 up, the lowest free positive number is taken,
    // as in 1 to 4, 6 and 999 giving 5, 1 to 999 giving 1000, and 1, 2 and 32767 giving 3.
    const struct
    {
        const char* name;
        int runUpTo; // texts 1 to runUpTo, besides the picker labels -1 to -9
        QList<int> more;
        int expected;
    } cases[] = {
        {"only the labels", 0, {}, 1},
        {"last 500, lower ones free", 0, {3, 17, 500}, 501},
        {"last 999 after 1 to 998", 998, {999}, 1000},
        {"last 999 with 5 free", 4, {6, 999}, 5},
        {"last at the top of the range", 2, {32767}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshCopy();
        // Keeps the rows numbered zero or below, which the table calls the picker labels, and
        // rebuilds the positive numbers in one transaction.
        QString sql = u"BEGIN; DELETE FROM Texts WHERE Number > 0;"_s;
        QList<int> numbers = c.more;
        for (int n = 1; n <= c.runUpTo; ++n)
            numbers << n;
        for (int n : numbers)
            sql += u"INSERT INTO Texts (Number, EngText) VALUES (%1, 'x');"_s.arg(n);
        execOn(path, sql + u"COMMIT;"_s);
        open();
        EXPECT_EQ(HelpStore(u"EngText"_s).nextFreeTextNumber(), c.expected);
    }
}

TEST_F(HelpStoreTest, SavesANewTextAndItsRelationTogetherAndAnEmptyTextAsNull)
{
    open();
    HelpStore store(u"EngText"_s);
    // Point 3 has no Map row in the sample, so the save must add the text and a Map row for point
    // 3 to it, and the new number comes out as 51.
    const int16_t number = store.saveNewText(3, u"Line one\r\nLine two"_s);
    EXPECT_EQ(number, 51);
    EXPECT_EQ(storedText(3), u"Line one\r\nLine two"_s);
    // An empty QString is stored as NULL, not as an empty string, which storedText reports as
    // <null>.
    store.saveText(number, QString());
    EXPECT_EQ(storedText(3), u"<null>"_s);
    // Relating to 0 keeps point 3's existing Map row and sets its HelpCode to 0 rather than
    // removing the row.
    store.relate(3, 0);
    EXPECT_EQ(test::sqliteRows(path, u"SELECT HelpCode FROM Map WHERE PointCode = 3"_s),
              (QList<QStringList> {{u"0"_s}}));
    store.relate(4444, 0);
    EXPECT_TRUE(test::sqliteRows(path, u"SELECT * FROM Map WHERE PointCode = 4444"_s).isEmpty())
        << "unrelating a point without a row adds none";
}

TEST_F(HelpStoreTest, RefusesToWriteWhereNothingMayBeWritten)
{
    const struct
    {
        const char* name;
        bool readOnlyFlag;
        platform::DriveType drive;
        bool lockable;
        // When false, no help database is opened for the case, so writeBlock must report that
        // there is none.
        bool open;
        HelpWriteBlock expected;
    } cases[] = {
        {"writable", false, platform::DriveType::Fixed, true, true, HelpWriteBlock::None},
        {"flags read-only", true, platform::DriveType::Fixed, true, true,
         HelpWriteBlock::OpenedReadOnly},
        {"CD-ROM", false, platform::DriveType::CdRom, true, true, HelpWriteBlock::ReadOnlyMedium},
        {"folder not writable", false, platform::DriveType::Fixed, false, true,
         HelpWriteBlock::ReadOnlyMedium},
        {"no help database", false, platform::DriveType::Fixed, true, false,
         HelpWriteBlock::NoDatabase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppState& s = appState();
        // Closes the previous case's database, so each open follows this case's read-only flag.
        CloseHelpDatabase();
        s.DbReadOnly = c.readOnlyFlag;
        // Opened as the flags say; the medium is asked only afterwards.
        system.defaultDriveType = platform::DriveType::Fixed;
        system.lockableByDefault = true;
        if (c.open)
            OpenHelpDatabase();
        system.defaultDriveType = c.drive;
        system.lockableByDefault = c.lockable;
        // Both a CD-ROM and a folder that cannot be locked must come out as ReadOnlyMedium.
        EXPECT_EQ(HelpStore(u"EngText"_s).writeBlock(), c.expected);
    }
}

// A save in a child process that kills itself at the moment given; afterwards the program
// starts again with the default flags, which open every database read-only.
class KilledSave
    : public HelpStoreTest
    , public ::testing::WithParamInterface<const char*>
{ };

// Commit hook: SIGKILL ends the process before the hook returns, so the commit never completes.
int killOnChange(void*)
{
    raise(SIGKILL);
    return 0;
}

// Update hook: the process dies inside the transaction as soon as a row of Map changes.
void killOnRow(void*, int, const char*, const char* table, sqlite3_int64)
{
    if (QByteArray(table) == "Map")
        raise(SIGKILL);
}

TEST_P(KilledSave, LeavesTheOldTextOrTheNewOneAndAFileTheNextStartOpens)
{
    const QByteArray moment = GetParam();
    open();
    const QString before = storedText(1021);
    // Long enough that its pages leave SQLite's small cache for the file before the commit.
    const QString changed = QString(u"Changed. "_s).repeated(20000);

    // Forking lets the kill take only the child; the parent keeps its test state and checks the
    // file after the child is gone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child uses the connection it inherited from open() in the parent.
        sqlite3* db = appState().HelpDb->handle();
        // With a two-page cache, the long text's pages spill to the file before the commit, so a
        // kill leaves partial changes on disk that the next open must deal with.
        sqlite3_exec(db, "PRAGMA cache_size=2", nullptr, nullptr, nullptr);
        if (moment == "mid-write")
            sqlite3_update_hook(db, killOnRow, nullptr);
        else if (moment == "at commit")
            sqlite3_commit_hook(db, killOnChange, nullptr);
        try {
            // A new text and the point's relation to it: two tables in one transaction.
            HelpStore(u"EngText"_s).saveNewText(1021, changed);
        } catch (...) {
            // _exit skips the destructors and exit handlers inherited from the parent process;
            // status 2 marks a save that threw.
            _exit(2);
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Only the "never" case must finish normally; the others must have died by the signal, or the
    // chosen moment was never reached.
    if (moment == "never")
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    else
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // Stands for the next start: the state goes back to its defaults, whose read-only flag is
    // asserted next.
    resetAppState();
    ASSERT_TRUE(appState().DbReadOnly);
    OpenHelpDatabase();
    ASSERT_TRUE(appState().HelpAvailable) << "the next start opens the help database";
    const auto found = HelpStore(u"EngText"_s).findPointText(1021);
    ASSERT_TRUE(found);
    const QString text = HelpStore(u"EngText"_s).text(*found)->toString();
    // A kill at either moment must leave the old text; only the save that ran to the end shows the
    // new one.
    EXPECT_EQ(text, moment == "never" ? changed : before);
    resetAppState();
    EXPECT_EQ(test::sqliteRows(path, u"PRAGMA integrity_check"_s),
              (QList<QStringList> {{u"ok"_s}}));
}

INSTANTIATE_TEST_SUITE_P(Moments, KilledSave, ::testing::Values("mid-write", "at commit", "never"),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so spaces
                             // and hyphens become underscores.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace tavlino
