/*
 * Tests frmSubDir, the window that lists the systems found under Tavlino on the data drive and
 * sets AppState's SystemName and MainDatabasePath from the chosen one. LoadWindowUnlessAborted
 * loads it, and the tests expect true whenever loading ends without the list being shown. That
 * happens when one system is chosen at once or when the data-disk window is cancelled. When no
 * disk or no system is found, the window calls the DataDiskAsker it was given; the SystemChoice
 * fixture scripts that asker from drivesNamed and counts its calls in diskAsked. Systems are built
 * with addSystem, and the fake services supply drives, lock-file results and a beep counter.
 */
#include "core/app_state.h"
#include "core/window_utilities.h"
#include "data_disk_fixture.h"
#include "install/frm_sub_dir.h"
#include "platform/controls/selector.h"
#include "support/close_box.h"

#include <QDir>
#include <QFile>
#include <QListWidget>

#include <gtest/gtest.h>

namespace tavlino {

namespace {

using platform::DriveType;

class SystemChoice : public test::DataDiskTest
{
protected:
    // The data-disk window, scripted: each time it is asked for it names the next drive of
    // drivesNamed (an empty one: cancelled).
    frmSubDir::DataDiskAsker asker()
    {
        // Each call takes the next drive from the front of drivesNamed. Once the list is empty, a
        // call changes nothing, and with DataDrive left as it was the tests expect the load to end
        // aborted after that call.
        return [this] {
            ++diskAsked;
            if (!drivesNamed.isEmpty())
                appState().DataDrive = drivesNamed.takeFirst();
        };
    }

    // Reads the texts through lstSystems, so the same helper works whichever list widget it is
    // currently showing.
    QStringList entries(const frmSubDir& window) const
    {
        QStringList texts;
        for (int i = 0; i < window.lstSystems->count(); ++i)
            texts << window.lstSystems->itemText(i);
        return texts;
    }

    QStringList drivesNamed;
    int diskAsked = 0;
};

} // namespace

TEST_F(SystemChoice, ListsEverySystemByItsOwnNameAndVersionInEitherDisplayMode)
{
    // Hebrew names make the two text columns differ: Fld_Text holds "גבא" and Fld0Text holds
    // "אבג".
    addSystem(QStringLiteral("Zuruzez"), QStringLiteral("אבג"), QStringLiteral("5.2"));
    addSystem(QStringLiteral("Zoraz"), QStringLiteral("דהו"), QStringLiteral("1.0"));
    // Both a folder without Tavlino.mdb and a plain file beside the systems must be left out of
    // the list.
    QDir().mkpath(disk() + QStringLiteral("/Tavlino/Pictures")); // no database: left out
    test::writeFile(disk() + QStringLiteral("/Tavlino/Zuruzez.txt"), "not a folder");

    struct Case
    {
        bool hebrewDisplay;
        QStringList entries;
        bool nativeList;
    };
    // Without Hebrew display the list shows the visual-order column (the reversed name); with it,
    // the logical-order one. Either way the entries follow the folder order in Systems, Zoraz
    // before Zuruzez, and each is the name, a space and the version.
    const Case cases[] = {
        {false, {QStringLiteral("והד 1.0"), QStringLiteral("גבא 5.2")}, false},
        {true, {QStringLiteral("דהו 1.0"), QStringLiteral("אבג 5.2")}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hebrewDisplay);
        resetAppState();
        appState().HebrewDisplay = c.hebrewDisplay;
        appState().HebrewInterface = c.hebrewDisplay;
        appState().DataDrive = disk();
        frmSubDir window(asker());
        EXPECT_FALSE(LoadWindowUnlessAborted(window));
        EXPECT_EQ(entries(window), c.entries);
        // Hebrew display is expected to switch lstSystems onto the lstSystems0 widget, and never
        // otherwise.
        EXPECT_EQ(window.lstSystems->widget() == window.lstSystems0, c.nativeList);
        EXPECT_EQ(window.Systems,
                  (QStringList {QStringLiteral("Zoraz"), QStringLiteral("Zuruzez")}));
        EXPECT_EQ(window.SystemCount, 1);
        EXPECT_EQ(appState().CurrentPointCode, 2);
        // Systems were found on the preset drive, so the data-disk window is not asked for.
        EXPECT_EQ(diskAsked, 0);
        EXPECT_EQ(window.layoutDirection() == Qt::RightToLeft, c.hebrewDisplay);
        window.unload();
    }
}

TEST_F(SystemChoice, OkSelectsTheChosenSystemExitSelectsNoneAndOkWithoutAChoiceBeeps)
{
    addSystem(QStringLiteral("Zuruzez"), QStringLiteral("Zuruzez"), QStringLiteral("5.2"));
    addSystem(QStringLiteral("Zoraz"), QStringLiteral("Zoraz"), QStringLiteral("1.0"));
    appState().DataDrive = disk();
    appState().BeepingMessages = false; // this beep sounds whatever the option says
    {
        frmSubDir window(asker());
        ASSERT_FALSE(LoadWindowUnlessAborted(window));
        // No row is selected yet, so OK beeps and leaves the window loaded.
        window.cmdOK_Click();
        EXPECT_EQ(system.beeps, 1);
        EXPECT_TRUE(window.isLoaded());

        // Row 1 is Zuruzez, second in folder order. A double-click chooses it like OK; SystemName
        // comes back as ZURUZEZ, while the path keeps the folder's own case.
        window.lstSystems->setListIndex(1);
        Q_EMIT window.lstSystems->doubleClicked();
        EXPECT_FALSE(window.isLoaded());
        EXPECT_EQ(appState().SystemName, QStringLiteral("ZURUZEZ"));
        EXPECT_EQ(appState().MainDatabasePath,
                  disk() + QStringLiteral("/Tavlino/Zuruzez/Tavlino.mdb"));
    }
    {
        frmSubDir window(asker());
        ASSERT_FALSE(LoadWindowUnlessAborted(window));
        // Exit closes the window and clears MainDatabasePath, which still held the path from the
        // first block.
        window.cmdExit_Click();
        EXPECT_FALSE(window.isLoaded());
        EXPECT_TRUE(appState().MainDatabasePath.isEmpty());
    }
}

TEST_F(SystemChoice, EscapeEndsNothingButACloseBoxAWindowManagerDrawsActsAsExit)
{
    addSystem(QStringLiteral("Zuruzez"), QStringLiteral("Zuruzez"), QStringLiteral("5.2"));
    addSystem(QStringLiteral("Zoraz"), QStringLiteral("Zoraz"), QStringLiteral("1.0"));
    appState().DataDrive = disk();
    frmSubDir window(asker());
    ASSERT_FALSE(LoadWindowUnlessAborted(window));
    // The window drops the close-button hint, but a window manager may still draw one, which
    // pressCloseBox imitates.
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    window.show();
    // A sentinel value that shows Escape leaves the path alone.
    appState().MainDatabasePath = QStringLiteral("unchanged");
    // Stands in for Escape; the window must stay loaded.
    window.reject(); // Escape
    EXPECT_TRUE(window.isLoaded());
    EXPECT_EQ(appState().MainDatabasePath, QStringLiteral("unchanged"));

    test::pressCloseBox(window);
    EXPECT_FALSE(window.isLoaded());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(appState().MainDatabasePath.isEmpty());
}

TEST_F(SystemChoice, OneSystemIsChosenWithoutShowingTheWindow)
{
    // A single system is chosen during loading, so the window is never shown and the path keeps
    // the folder's capitals.
    addSystem(QStringLiteral("ZURUZEZ"), QStringLiteral("Zuruzez"), QStringLiteral("5.2"));
    appState().DataDrive = disk();
    frmSubDir window(asker());
    EXPECT_TRUE(LoadWindowUnlessAborted(window));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(appState().SystemName, QStringLiteral("ZURUZEZ"));
    EXPECT_EQ(appState().MainDatabasePath, disk() + QStringLiteral("/Tavlino/ZURUZEZ/Tavlino.mdb"));
}

TEST_F(SystemChoice, WithoutADiskOrSystemsTheDataDiskIsAskedForUntilCancelled)
{
    // This folder has Tavlino/Zuruzez but no Tavlino.mdb in it, so it offers no system to list.
    const QString emptyDisk = programDir() + QStringLiteral("/empty");
    QDir().mkpath(emptyDisk + QStringLiteral("/Tavlino/Zuruzez"));
    addSystem(QStringLiteral("Zuruzez"), QStringLiteral("Zuruzez"), QStringLiteral("5.2"));
    struct Case
    {
        const char* name;
        QString drive; // DataDrive at the start
        QStringList named; // what each data-disk window names
        bool aborted;
        int asked;
        int beeps;
        bool chosen;
    };
    // With no drive, the asker is called without a beep; with a drive that lists nothing, a beep
    // comes first. Naming the real disk then finds its one system and chooses it, and the load
    // still reports aborted because the list is never shown.
    const Case cases[] = {
        {"no disk, cancelled", QString(), {}, true, 1, 0, false},
        {"no disk, then the disk", QString(), {disk()}, true, 1, 0, true},
        {"a disk without systems, then cancelled", emptyDisk, {}, true, 1, 1, false},
        {"a disk without systems, then the disk", emptyDisk, {disk()}, true, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetAppState();
        system.beeps = 0;
        diskAsked = 0;
        appState().DataDrive = c.drive;
        // A stale path reveals whether the load cleared it: it must be empty unless a system was
        // chosen.
        appState().MainDatabasePath = QStringLiteral("left from before");
        drivesNamed = c.named;
        frmSubDir window(asker());
        EXPECT_EQ(LoadWindowUnlessAborted(window), c.aborted);
        EXPECT_EQ(diskAsked, c.asked);
        EXPECT_EQ(system.beeps, c.beeps);
        EXPECT_EQ(appState().MainDatabasePath.isEmpty(), !c.chosen);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// A read-only disc in a CD-ROM drive, with databases opened shared and writable: no system
// opens (3051), the databases are copied to the hard disk, the data disk is asked for again,
// and the copies are listed.
TEST_F(SystemChoice, ASharedOpenOnAReadOnlyCdRomCopiesTheSystemsOnlyUnderThoseConditions)
{
    addSystem(QStringLiteral("Zuruzez"), QStringLiteral("Zuruzez"), QStringLiteral("5.2"));
    addSystem(QStringLiteral("Zoraz"), QStringLiteral("Zoraz"), QStringLiteral("1.0"));
    test::writeFile(disk() + QStringLiteral("/Tavlino/Help.mdb"), "help");
    test::writeFile(disk() + QStringLiteral("/Tavlino/Version.ver"), "\"5.20\"\r\n");
    // Marks both system folders on the disk as places where no lock file can be made.
    for (const QString& folder :
         {QStringLiteral("/Tavlino/Zuruzez"), QStringLiteral("/Tavlino/Zoraz")})
        system.lockable.insert(disk() + folder, false);

    struct Case
    {
        const char* name;
        bool exclusive;
        bool readOnly;
        DriveType type;
        bool copies;
    };
    // Only the first row meets all three copy conditions; each other row changes exactly one of
    // them.
    const Case cases[] = {
        {"shared, writable, CD-ROM", false, false, DriveType::CdRom, true},
        {"exclusive", true, false, DriveType::CdRom, false},
        {"read-only", false, true, DriveType::CdRom, false},
        {"a hard disk", false, false, DriveType::Fixed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetAppState();
        // The program folder is emptied for each case, so a copy left by the first case cannot
        // make a later case look as if it had copied.
        QDir(programDir()).removeRecursively();
        QDir().mkpath(programDir());
        system.beeps = 0;
        system.drives = {{disk(), QString(), c.type}};
        diskAsked = 0;
        appState().DbExclusive = c.exclusive;
        appState().DbReadOnly = c.readOnly;
        appState().DataDrive = disk();
        // The first ask names the disk again and the second names an empty drive; the copy case
        // uses only the first.
        drivesNamed = {disk(), QString()};

        frmSubDir window(asker());
        const bool aborted = LoadWindowUnlessAborted(window);

        if (c.copies) {
            // The copies open shared (a lock file can be made beside them), so both are listed.
            EXPECT_FALSE(aborted);
            // The data disk is asked for once, after the copy; the chosen path further down shows
            // the list came from the program folder.
            EXPECT_EQ(diskAsked, 1);
            EXPECT_EQ(system.beeps, 0);
            EXPECT_EQ(window.lstSystems->count(), 2);
            // Both databases of each system, plus Help.mdb and Version.ver, must be copied to the
            // same relative place under the program folder.
            for (const QString& file :
                 {QStringLiteral("Zuruzez/Tavlino.mdb"), QStringLiteral("Zuruzez/Tavlino2.mdb"),
                  QStringLiteral("Zoraz/Tavlino.mdb"), QStringLiteral("Zoraz/Tavlino2.mdb"),
                  QStringLiteral("Help.mdb"), QStringLiteral("Version.ver")})
                EXPECT_EQ(test::readFile(programDir() + QLatin1Char('/') + file),
                          test::readFile(disk() + QStringLiteral("/Tavlino/") + file))
                    << file.toStdString();
            window.lstSystems->setListIndex(0);
            // Index 0 is Zoraz, the first folder in order.
            window.cmdOK_Click();
            EXPECT_EQ(appState().MainDatabasePath,
                      programDir() + QStringLiteral("/Zoraz/Tavlino.mdb"));
        } else {
            // Nothing is copied. Opened exclusive or read-only the disc needs no lock file and
            // its systems are listed; on a hard disk the failure leaves each system out, the
            // user is told why and the data disk is asked for again until the user cancels.
            EXPECT_TRUE(QDir(programDir()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
            // Exclusive or read-only opening needs no lock file, so those rows list the disc's
            // systems directly; on the hard disk both systems fail.
            const bool opens = c.exclusive || c.readOnly;
            EXPECT_EQ(aborted, !opens);
            // On the hard disk, the initial pass fails, the first ask names the disk and fails
            // again, and the second ask names an empty drive. That gives two asks and one
            // lock-file message for each failed pass, two in all.
            EXPECT_EQ(diskAsked, opens ? 0 : 2);
            EXPECT_EQ(dialogs.messages.size(), opens ? 0u : 2u);
            for (const auto& message : dialogs.messages)
                EXPECT_TRUE(message.text.contains(QStringLiteral("lock file")))
                    << message.text.toStdString();
            dialogs.messages.clear();
            if (opens) {
                window.lstSystems->setListIndex(0);
                window.cmdOK_Click();
                EXPECT_EQ(appState().MainDatabasePath,
                          disk() + QStringLiteral("/Tavlino/Zoraz/Tavlino.mdb"));
            }
        }
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

} // namespace tavlino
