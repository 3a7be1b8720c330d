/*
 * Drives the data-disk selection window frmSelDrive through its combo box of drives, its OK and
 * Cancel buttons and its other-folder entry. The drive list comes from the fixture's fake system
 * services, and the folder picker is replaced by a scripted one. Each test checks what the window
 * leaves behind: the drive it proposes, AppState's DataDrive and CurrentPointCode, the options
 * file, the beep count and the messages shown. A chosen folder is accepted only when it holds
 * Tavlino/Zuruzez as a folder and its path has no quotation mark.
 */
#include "core/app_state.h"
#include "core/options_files.h"
#include "data_disk_fixture.h"
#include "install/frm_sel_drive.h"
#include "support/scoped_services.h"

#include <QComboBox>
#include <QDir>

#include <gtest/gtest.h>

namespace tavlino {

namespace {

using platform::Drive;
using platform::DriveType;

// Replaces the folder picker for the fixture's lifetime. The picker returns pickedFolder as it is
// at the moment of the call, so a test sets it before triggering the other-folder entry; an empty
// value acts as a cancelled pick.
class DataDiskWindow : public test::DataDiskTest
{
protected:
    QString pickedFolder;
    test::ScopedServices services {[this](Services& s) {
        s.folderPicker = [this](QWidget*) {
            return pickedFolder;
        };
    }};
};

} // namespace

TEST_F(DataDiskWindow, ProposesTheFirstCdRomWithADisc)
{
    // A CD-ROM drive whose root does not exist stands for a drive without a disc. The proposal
    // skips it and lands on index 2, the third drive.
    const QString emptyDrive = disk() + QStringLiteral("/no-disc");
    system.drives = {{QStringLiteral("/"), QStringLiteral("root"), DriveType::Fixed},
                     {emptyDrive, QString(), DriveType::CdRom},
                     {disk(), QStringLiteral("TAVLINO"), DriveType::CdRom}};
    frmSelDrive window;
    window.ensureLoaded();
    EXPECT_EQ(window.Drive1->currentIndex(), 2);
    EXPECT_EQ(window.Drive1->count(), 4); // the drives, then "Other folder..."
    EXPECT_EQ(appState().CurrentPointCode, 1);
    window.unload();
}

TEST_F(DataDiskWindow, AcceptsOnlyAFolderHoldingTavlinoZuruzez)
{
    struct Case
    {
        const char* name;
        QString made; // folder made under the chosen one
        QString chosen; // the chosen folder, relative to the disk
        bool accepted;
        QString message;
    };
    // Each case builds its own caseN folder, so leftovers from one case can never satisfy the
    // next. When made is empty, a file named Zuruzez is written in place of the folder.
    const Case cases[] = {
        {"disk as written", QStringLiteral("Tavlino/Zuruzez"), QString(), true, {}},
        {"disc in capitals", QStringLiteral("TAVLINO/ZURUZEZ"), QString(), true, {}},
        // Zuruzez marks a data disk, whatever else it holds.
        {"only Zoraz", QStringLiteral("Tavlino/Zoraz"), QString(), false,
         QStringLiteral("Invalid selection")},
        {"Zuruzez is a file", QString(), QString(), false, QStringLiteral("Invalid selection")},
        {"path with a quotation mark", QStringLiteral("a\"b/Tavlino/Zuruzez"),
         QStringLiteral("a\"b"), false, QStringLiteral("quotation mark")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetAppState();
        // Preset so that a refused folder can be seen to leave DataDrive untouched.
        appState().DataDrive = QStringLiteral("/old/drive");
        dialogs.messages.clear();
        const QString root = disk() + QStringLiteral("/case%1").arg(++n);
        if (c.made.isEmpty())
            test::writeFile(root + QStringLiteral("/Tavlino/Zuruzez"), "a file");
        else
            QDir().mkpath(root + QLatin1Char('/') + c.made);
        // In the quotation-mark case the chosen folder is root/a"b, which does hold
        // Tavlino/Zuruzez, so only the quote causes the refusal.
        const QString chosen = c.chosen.isEmpty() ? root : root + QLatin1Char('/') + c.chosen;

        frmSelDrive window;
        window.ensureLoaded();
        window.addFolder(chosen);
        window.cmdOK_Click();

        EXPECT_EQ(window.isLoaded(), !c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(dialogs.messages.empty());
            EXPECT_EQ(appState().DataDrive, chosen);
            // Stored at once, as the options file's last line.
            const QList<QByteArray> lines = test::readFile(OptionsFilePath()).split('\n');
            ASSERT_GE(lines.size(), 2);
            // The file ends in a newline, so the last element of the split is empty and the
            // second-to-last is the last line; lines end in CRLF, which leaves the \r on it.
            EXPECT_EQ(lines.at(lines.size() - 2), '"' + chosen.toUtf8() + "\"\r");
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_TRUE(dialogs.messages[0].text.contains(c.message));
            EXPECT_EQ(dialogs.messages[0].title, QStringLiteral("Error"));
            EXPECT_EQ(appState().DataDrive, QStringLiteral("/old/drive"));
            // A refused folder leaves the window loaded, so it is unloaded here before the next
            // case builds a new one.
            window.unload();
        }
    }
}

TEST_F(DataDiskWindow, OtherFolderEntryAddsThePickedFolderOrKeepsTheDriveWhenCancelled)
{
    system.drives = {{disk(), QString(), DriveType::CdRom}};
    frmSelDrive window;
    window.ensureLoaded();
    // The other-folder entry is the last in the box, after the drives.
    const int other = window.Drive1->count() - 1;

    pickedFolder.clear();
    window.Drive1->setCurrentIndex(other);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand, as a user's
    // choice would send it.
    Q_EMIT window.Drive1->activated(other);
    // With the pick cancelled, the selection returns to the only drive at index 0 and nothing is
    // added.
    EXPECT_EQ(window.Drive1->currentIndex(), 0);

    pickedFolder = programDir();
    window.Drive1->setCurrentIndex(other);
    Q_EMIT window.Drive1->activated(other);
    // The picked folder is inserted after the drive and before the other-folder entry, so the box
    // grows from 2 entries to 3.
    EXPECT_EQ(window.Drive1->currentIndex(), 1);
    EXPECT_EQ(window.drives().at(1).rootPath, programDir());
    EXPECT_EQ(window.Drive1->count(), 3);
    window.unload();
}

TEST_F(DataDiskWindow, OkWithoutADriveOnlyBeepsAndCancelKeepsTheDrive)
{
    system.drives = {};
    appState().DataDrive = QStringLiteral("/old/drive");
    frmSelDrive window;
    window.ensureLoaded();
    // Index -1 leaves no drive chosen, so OK should only beep and keep the window open.
    window.Drive1->setCurrentIndex(-1);
    window.cmdOK_Click();
    EXPECT_EQ(system.beeps, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(window.isLoaded());

    window.cmdCancel_Click();
    EXPECT_FALSE(window.isLoaded());
    EXPECT_EQ(appState().DataDrive, QStringLiteral("/old/drive"));
}

} // namespace tavlino
