/*
 * ProgramStartupSteps is the StartupSteps that Main runs in the real program. Most steps call the
 * core routine of the same name, and the window makers call the functions passed in through
 * ProgramWindows. It holds the single-instance lock for the rest of the run. makeOpener reuses a
 * loaded opening window, and endAtOnce releases the lock before the process ends.
 */
#include "shell/program_startup.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/fonts.h"
#include "core/hebrew.h"
#include "core/messages.h"
#include "core/options_files.h"
#include "core/program_dir.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/system/path_lookup.h"
#include "platform/windows/window_base.h"
#include "shell/frm_opener.h"
#include "shell/shell_texts.h"

#include <cstdlib>

namespace tavlino {

ProgramStartupSteps::ProgramStartupSteps(ProgramWindows windows)
    : windows(std::move(windows))
{ }

void ProgramStartupSteps::initKeypadMap()
{
    InitKeypadMap();
}

void ProgramStartupSteps::setDefaults()
{
    SetDefaults();
}

void ProgramStartupSteps::readOptions()
{
    ReadOptions();
}

bool ProgramStartupSteps::readVersionFile(const QString& path)
{
    return ReadVersionFile(path);
}

QString ProgramStartupSteps::locateOnDataDisk(const QString& drive, const QString& relative)
{
    // A data-disk path found with any letter case is returned; when none matches, drive and
    // relative are joined as given.
    const QString found = platform::findPathIgnoringCase(drive, relative);
    return found.isEmpty() ? JoinPath(drive, relative) : found;
}

bool ProgramStartupSteps::anotherCopyRunning()
{
    // The lock lives in the member, so it stays held while the program runs; a second call
    // destroys the old lock and replaces it with a new one.
    lock.emplace(programDirectory());
    return lock->acquire() == platform::InstanceLock::Outcome::AlreadyRunning;
}

void ProgramStartupSteps::detectHebrewSupport()
{
    DetectHebrewSupport();
}

bool ProgramStartupSteps::loadCustomFonts()
{
    return LoadCustomFonts();
}

void ProgramStartupSteps::readFlagsFile()
{
    ReadFlagsFile();
}

void ProgramStartupSteps::openHelpDatabase()
{
    OpenHelpDatabase();
}

void ProgramStartupSteps::unloadCustomFonts()
{
    UnloadCustomFonts();
}

QString ProgramStartupSteps::programDirectory()
{
    return ProgramDirectory();
}

std::unique_ptr<platform::WindowBase> ProgramStartupSteps::makeDataDiskWindow()
{
    return windows.dataDisk();
}

std::unique_ptr<platform::WindowBase> ProgramStartupSteps::makeSystemChoice()
{
    return windows.systemChoice();
}

std::unique_ptr<platform::WindowBase> ProgramStartupSteps::makeMainWindow()
{
    return windows.mainWindow();
}

platform::WindowBase* ProgramStartupSteps::makeOpener()
{
    // The opening window stays loaded until the main window's first activation; a pass of the
    // loop that never got that far shows the same window again.
    if (Opener* opener = LoadedOpener())
        return opener;
    // Returned as a raw pointer, since WA_DeleteOnClose has the window delete itself when it
    // closes.
    auto* opener = new Opener;
    opener->setAttribute(Qt::WA_DeleteOnClose);
    return opener;
}

void ProgramStartupSteps::endAtOnce()
{
    // Released by hand because _Exit ends the process without running destructors or atexit
    // handlers.
    lock.reset();
    std::_Exit(0);
}

} // namespace tavlino
