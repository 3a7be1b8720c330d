/*
 * Tests CopyFiles, which copies a list of items from a data disc into the program folder, and
 * CopyDataToHardDisk as driven through the opening window. The DataCopy fixture builds on
 * DataDiskTest and writes the three source files on the disc under upper-case names, while items
 * name them in mixed case, so each copy also checks that lookup ignores case. Results are judged
 * through the returned CopyOutcome, the progress callback, and filesUnder, which lists what ended
 * up in the program folder. The free space CopyFiles sees comes from the fixture's
 * system.freeBytes, which the space tests set for each case.
 */
#include "core/app_state.h"
#include "data_disk_fixture.h"
#include "install/data_copy.h"
#include "shell/frm_opener.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace tavlino {

namespace {

using test::readFile;
using test::writeFile;

// Three files; the middle one big enough to be read in several pieces.
const QList<CopyItem> items {
    {QStringLiteral("Tavlino/A/Tavlino.mdb"), QStringLiteral("A/Tavlino.mdb")},
    {QStringLiteral("Tavlino/A/Tavlino2.mdb"), QStringLiteral("A/Tavlino2.mdb")},
    {QStringLiteral("Tavlino/Help.mdb"), QStringLiteral("Help.mdb")},
};

// Fills an array of the given size with one character, so each file's content can be recognised
// after copying.
QByteArray bytes(char fill, qsizetype size)
{
    return QByteArray(size, fill);
}

// Names in folder, recursively, relative to it.
QStringList filesUnder(const QString& folder)
{
    // Hidden entries are included so that a leftover temporary file would show up; the result is
    // sorted to compare with fixed lists.
    QStringList names;
    const QDir dir(folder);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.isDir()) {
            for (const QString& name : filesUnder(info.filePath()))
                names << info.fileName() + QLatin1Char('/') + name;
        } else {
            names << info.fileName();
        }
    }
    names.sort();
    return names;
}

class DataCopy : public test::DataDiskTest
{
protected:
    void SetUp() override
    {
        DataDiskTest::SetUp();
        writeFile(disk() + QStringLiteral("/TAVLINO/A/TAVLINO.MDB"), bytes('a', 1000));
        writeFile(disk() + QStringLiteral("/TAVLINO/A/TAVLINO2.MDB"), bytes('b', 700 * 1024));
        writeFile(disk() + QStringLiteral("/TAVLINO/HELP.MDB"), bytes('h', 2000));
    }
    QString target(const QString& relative) const
    {
        // Path of a copied file under the program folder, built from the item's mixed-case
        // relative name.
        return programDir() + QLatin1Char('/') + relative;
    }
};

} // namespace

TEST_F(DataCopy, CopiesEveryFileFoundInAnyCaseAndSkipsMissingOnes)
{
    // Help.mdb is removed from the disc so that it is skipped, and an older copy of Tavlino.mdb is
    // put in place to be overwritten.
    QFile::remove(disk() + QStringLiteral("/TAVLINO/HELP.MDB"));
    writeFile(target(QStringLiteral("A/Tavlino.mdb")), "an older copy");
    qint64 lastCopied = -1;
    qint64 lastTotal = -1;
    const CopyOutcome outcome
        = CopyFiles(items, disk(), programDir(), [&](qint64 copied, qint64 total) {
              // Progress must never go back. The last report must equal the bytes of the two files
              // found, 1000 + 716800, and the total counts only files that exist.
              EXPECT_GE(copied, lastCopied);
              lastCopied = copied;
              lastTotal = total;
          });
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(readFile(target(QStringLiteral("A/Tavlino.mdb"))), bytes('a', 1000));
    EXPECT_EQ(readFile(target(QStringLiteral("A/Tavlino2.mdb"))), bytes('b', 700 * 1024));
    EXPECT_EQ(outcome.skipped.size(), 1);
    EXPECT_EQ(lastCopied, 1000 + 700 * 1024);
    EXPECT_EQ(lastTotal, lastCopied);
    EXPECT_EQ(filesUnder(programDir()),
              (QStringList {QStringLiteral("A/Tavlino.mdb"), QStringLiteral("A/Tavlino2.mdb")}));
}

TEST_F(DataCopy, AFailureHalfWayLeavesNoPartialFileAndKeepsTheCompleteOnes)
{
    writeFile(target(QStringLiteral("A/Tavlino2.mdb")), "the older copy");
    // The disc drops out while the big file is read: the file ends early.
    const CopyOutcome outcome = CopyFiles(items, disk(), programDir(), [&](qint64 copied, qint64) {
        // Once progress is inside the big file, past the first file's 1000 bytes, the source is
        // cut to 300 KiB, so the read ends short of the size expected.
        if (copied > 1000 && copied < 700 * 1024) {
            QFile source(disk() + QStringLiteral("/TAVLINO/A/TAVLINO2.MDB"));
            source.resize(300 * 1024);
        }
    });
    // A read failure names the failing file by its name on the disc, and the failure text repeats
    // that name.
    EXPECT_EQ(outcome.failure, CopyOutcome::Failure::Read);
    EXPECT_TRUE(outcome.file.endsWith(QStringLiteral("TAVLINO2.MDB")));
    EXPECT_EQ(readFile(target(QStringLiteral("A/Tavlino.mdb"))), bytes('a', 1000));
    // The older copy is untouched, no temporary file is left, and nothing after it is copied.
    EXPECT_EQ(readFile(target(QStringLiteral("A/Tavlino2.mdb"))), "the older copy");
    EXPECT_EQ(filesUnder(programDir()),
              (QStringList {QStringLiteral("A/Tavlino.mdb"), QStringLiteral("A/Tavlino2.mdb")}));
    EXPECT_TRUE(CopyFailureText(outcome).contains(QStringLiteral("TAVLINO2.MDB")));
}

TEST_F(DataCopy, RoomAndWritingAreCheckedSoNoPartialFileIsLeft)
{
    const qint64 big = 700 * 1024;
    struct Case
    {
        const char* name;
        bool oldBigCopy; // a copy of the big file from an earlier run is there
        bool fileWhereFolderGoes;
        qint64 freeBytes;
        CopyOutcome::Failure failure;
        QStringList filesAfter;
    };
    const QStringList all {QStringLiteral("A/Tavlino.mdb"), QStringLiteral("A/Tavlino2.mdb"),
                           QStringLiteral("Help.mdb")};
    // Without old copies the room needed is the sum of all three files, 1000 + 716800 + 2000 =
    // 719800 bytes; one byte less fails before anything is written and leaves the folder empty.
    // Each short case is exactly one byte below, so needed is checked as one more than available.
    const Case cases[] = {
        {"exactly enough room", false, false, 1000 + big + 2000, CopyOutcome::Failure::None, all},
        {"one byte short", false, false, 1000 + big + 2000 - 1, CopyOutcome::Failure::NoSpace, {}},
        // Each old copy is replaced only once its new one is whole, so the room needed is the
        // largest step, not the sum.
        {"old copy replaced in place", true, false, 1000 + big, CopyOutcome::Failure::None, all},
        {"old copy, one byte short",
         true,
         false,
         1000 + big - 1,
         CopyOutcome::Failure::NoSpace,
         {QStringLiteral("A/Tavlino2.mdb")}},
        {"a file stands where the folder goes",
         false,
         true,
         qint64(1) << 40,
         CopyOutcome::Failure::Write,
         {QStringLiteral("A")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty program folder, so files from the previous case do not
        // count.
        QDir(programDir()).removeRecursively();
        QDir().mkpath(programDir());
        // With an old 716800-byte copy, the case needs only 1000 + 716800 bytes; one byte short
        // leaves that old copy as the only file.
        if (c.oldBigCopy)
            writeFile(target(QStringLiteral("A/Tavlino2.mdb")), bytes('o', big));
        // A plain file named A blocks the A folder; even with 1 TiB free this must end in a Write
        // failure that leaves only that file.
        if (c.fileWhereFolderGoes)
            writeFile(target(QStringLiteral("A")), "not a folder");
        // system.freeBytes sets the free space CopyFiles reads for the target.
        system.freeBytes = c.freeBytes;

        const CopyOutcome outcome = CopyFiles(items, disk(), programDir());
        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_EQ(filesUnder(programDir()), c.filesAfter);
        if (c.failure == CopyOutcome::Failure::NoSpace) {
            EXPECT_EQ(outcome.available, c.freeBytes);
            EXPECT_EQ(outcome.needed, c.freeBytes + 1);
        }
    }
}

TEST_F(DataCopy, TheOpeningWindowAsksToWaitDuringTheCopyAndAFailureIsReported)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew);
        // Both display and interface language are set, since the title and the wait text are
        // checked in the chosen language.
        appState().HebrewDisplay = hebrew;
        appState().HebrewInterface = hebrew;
        appState().DataDrive = disk();
        QPointer<Opener> opener = ShowOpener();
        const QString before = opener->lblMessage->text();
        // An extra 5000-byte file on the disc with only 100 bytes free is expected to make the
        // copy fail, so exactly one error message is shown.
        writeFile(disk() + QStringLiteral("/TAVLINO/ZURUZEZ/TAVLINO.MDB"), bytes('z', 5000));
        system.freeBytes = 100;
        QString shownDuringCopy;
        bool progressShown = false;
        dialogs.messages.clear();
        // The hook runs while the error message is up and records the label and the progress bar
        // at that moment.
        dialogs.onMessage = [&](const platform::MessageBoxRequest&) {
            shownDuringCopy = opener->lblMessage->text();
            progressShown = opener->progressBar()->isVisible();
        };

        CopyDataToHardDisk();

        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title,
                  hebrew ? QStringLiteral("שגיאה") : QStringLiteral("Error"));
        EXPECT_TRUE(shownDuringCopy.startsWith(hebrew ? QStringLiteral("נא המתן")
                                                      : QStringLiteral("Please wait")));
        EXPECT_FALSE(progressShown); // hidden again before the report
        // After the report the label returns to its earlier text, and nothing is written for the
        // extra file.
        EXPECT_EQ(opener->lblMessage->text(), before);
        EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("MB")));
        EXPECT_FALSE(QFile::exists(target(QStringLiteral("Zuruzez/Tavlino.mdb"))));
        dialogs.onMessage = {};
        // The hook is cleared and the opener unloaded so the next language starts from a fresh
        // opening window.
        opener->unload();
    }
}

} // namespace tavlino
