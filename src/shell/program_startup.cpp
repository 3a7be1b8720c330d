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

namespace {

// Stands in for a window this program does not have yet: its loading tells the user, and it
// closes without being shown, as a window that finished its work while loading does.
class PendingWindow : public platform::WindowBase
{
public:
    explicit PendingWindow(QString text)
        : text(std::move(text))
    { }

protected:
    void load() override
    {
        ShowNormal();
        ShowInformation(PickByLanguage(texts::Tavlino), text);
        appState().LoadAborted = true;
    }

private:
    QString text;
};

} // namespace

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
    const QString found = platform::findPathIgnoringCase(drive, relative);
    return found.isEmpty() ? JoinPath(drive, relative) : found;
}

bool ProgramStartupSteps::anotherCopyRunning()
{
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
    if (windows.dataDisk)
        return windows.dataDisk();
    // Without the data-disk window the drive stays blank, and the program ends.
    return std::make_unique<PendingWindow>(PickByLanguage(texts::DataDiskNotFound));
}

std::unique_ptr<platform::WindowBase> ProgramStartupSteps::makeSystemChoice()
{
    if (windows.systemChoice)
        return windows.systemChoice();
    // Without a system choice none is chosen, and the loop ends.
    return std::make_unique<PendingWindow>(
        PickByLanguage(texts::SearchWindowNotAvailable)
            .arg(appState().DataDrive, appState().DataVersion, appState().SystemName));
}

std::unique_ptr<platform::WindowBase> ProgramStartupSteps::makeMainWindow()
{
    if (windows.mainWindow)
        return windows.mainWindow();
    return std::make_unique<PendingWindow>(
        PickByLanguage(texts::SearchWindowNotAvailable)
            .arg(appState().DataDrive, appState().DataVersion, appState().SystemName));
}

platform::WindowBase* ProgramStartupSteps::makeOpener()
{
    // The opening window stays loaded until the main window's first activation; a pass of the
    // loop that never got that far shows the same window again.
    if (Opener* opener = LoadedOpener())
        return opener;
    auto* opener = new Opener;
    opener->setAttribute(Qt::WA_DeleteOnClose);
    return opener;
}

void ProgramStartupSteps::endAtOnce()
{
    lock.reset();
    std::_Exit(0);
}

} // namespace tavlino
