/*
 * Runs start-up and shut-down through a StartupSteps object. Defaults and options come first, then
 * the data disk, the single-instance check, fonts, flags and help, then the loop of system choice
 * and main window, and last the font unloading and the temporary-picture cleanup. AppState carries
 * the drive, the version and the chosen database between the steps and the windows. Each early end
 * goes through endAtOnce, so a test's steps can return and Main reports EndedAtOnce.
 */
#include "core/startup.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/windows/modal_runner.h"
#include "platform/windows/window_base.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace tavlino {

void RemoveTemporaryPictures(const QString& folder)
{
    QDir dir(folder);
    // Name filters match without regard to letter case, as the old file system did.
    const QStringList names
        = dir.entryList({QStringLiteral("TEMP*.TIF")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& name : names)
        QFile::remove(dir.filePath(name));
}

namespace {

// Step 5: until the version file of the data disk has been read, or the user gives up.
bool settleDataDisk(StartupSteps& steps)
{
    AppState& s = appState();
    for (;;) {
        if (IsBlank(s.DataDrive)) {
            std::unique_ptr<platform::WindowBase> dataDisk = steps.makeDataDiskWindow();
            platform::modalRunner().runModal(*dataDisk);
            // A drive that is still blank after the window closes means the user gave up.
            if (IsBlank(s.DataDrive))
                return false;
        }
        const QString versionFile
            = steps.locateOnDataDisk(s.DataDrive, QStringLiteral("Tavlino/Version.ver"));
        if (!steps.readVersionFile(versionFile)) {
            // Clearing the drive sends the next pass back to the data-disk window.
            s.DataDrive.clear();
            continue;
        }
        // When DataVersion is left blank, the saved version stands in for it.
        if (IsBlank(s.DataVersion))
            s.DataVersion = s.SavedDataVersion;
        return true;
    }
}

MainOutcome endAtOnce(StartupSteps& steps)
{
    // The program's step never returns from here; a test's does, and the outcome tells Main's
    // caller.
    steps.endAtOnce();
    return MainOutcome::EndedAtOnce;
}

} // namespace

MainOutcome Main(QWidget& envelope, StartupSteps& steps)
{
    AppState& s = appState();
    platform::ModalRunner& runner = platform::modalRunner();

    ShowBusy();
    steps.initKeypadMap();
    steps.setDefaults();
    // Defaults come first, so the options read afterwards override them.
    steps.readOptions();
    if (s.HebrewDisplay)
        envelope.setLayoutDirection(s.HebrewInterface ? Qt::RightToLeft : Qt::LeftToRight);
    envelope.setWindowTitle(PickByLanguage(texts::Tavlino));

    if (!settleDataDisk(steps))
        return endAtOnce(steps);

    if (steps.anotherCopyRunning()) {
        steps.detectHebrewSupport();
        ShowExclamation(PickByLanguage(texts::Tavlino), PickByLanguage(texts::AlreadyRunning));
        return endAtOnce(steps);
    }
    if (!steps.loadCustomFonts())
        return endAtOnce(steps);
    steps.detectHebrewSupport();
    steps.readFlagsFile();
    // Example: a DataDrive of /media/cd gives /media/cd/Tavlino/, because the empty name leaves a
    // closing slash.
    s.DataRoot = JoinPath(JoinPath(s.DataDrive, QStringLiteral("Tavlino")), QString());
    steps.openHelpDatabase();
    // Any TEMP*.TIF files already in the folder are removed before this run makes any.
    RemoveTemporaryPictures(steps.programDirectory());

    bool autoChosen = false;
    bool mainClosed = false;
    for (;;) {
        if (platform::WindowBase* opener = steps.makeOpener()) {
            runner.showModeless(*opener);
            opener->repaint();
        }
        // The envelope's normal state is out of view: hidden, as window managers pull
        // off-screen windows back.
        envelope.showNormal();
        envelope.hide();
        QCoreApplication::processEvents();

        std::unique_ptr<platform::WindowBase> systemChoice = steps.makeSystemChoice();
        // A true result skips the modal run; if the main window has already closed on an earlier
        // pass, the program ends at once.
        if (LoadWindowUnlessAborted(*systemChoice)) {
            autoChosen = true;
            if (mainClosed)
                return endAtOnce(steps);
        } else {
            runner.runModal(*systemChoice);
        }
        systemChoice.reset();

        // When no database has been chosen, the loop ends.
        if (IsBlank(s.MainDatabasePath))
            break;

        ShowBusy();
        std::unique_ptr<platform::WindowBase> mainWindow = steps.makeMainWindow();
        runner.runModal(*mainWindow);
        mainWindow.reset();
        mainClosed = true;

        // A system chosen without the modal run gets only one pass of the main window.
        if (autoChosen)
            break;
    }

    steps.unloadCustomFonts();
    // The same cleanup as at start, now for the pictures this run wrote.
    RemoveTemporaryPictures(steps.programDirectory());
    return MainOutcome::Finished;
}

} // namespace tavlino
