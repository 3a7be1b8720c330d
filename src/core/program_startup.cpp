/*
 * Connects each start-up step to the program-wide routine for that task and holds the
 * single-instance lock for the run. Each window request gets a PendingWindow that carries a notice
 * in both languages. The lock is taken in anotherCopyRunning and kept in the member until the
 * object goes or endAtOnce releases it. No opener is given, and the main window is the same notice
 * as the system choice. Once the data-system loop is reached, the user is told, with the data disk
 * and version filled in, that search is not available yet.
 */
#include "core/program_startup.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/fonts.h"
#include "core/hebrew.h"
#include "core/options_files.h"
#include "core/program_dir.h"
#include "core/messages.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "platform/system/path_lookup.h"
#include "platform/windows/window_base.h"


#include <cstdlib>

namespace tavlino {

namespace {

const TextPair DataDiskNotFound {
    QStringLiteral("The Tavlino data disk was not found.\r\n"
                   "DataDrive in Tavlino.opt must name the folder that holds the folder Tavlino."),
    QStringLiteral("התקליטור של טבלינו לא נמצא.\r\n"
                   "DataDrive בקובץ Tavlino.opt חייב לציין את התיקייה שבה נמצאת התיקייה Tavlino.")};

const TextPair SearchNotAvailable {
    QStringLiteral("Data disk: %1\r\nData version: %2\r\n\r\n"
                   "The system choice and the search window are not part of this version of "
                   "WTavlino yet. The program ends now."),
    QStringLiteral("תקליטור הנתונים: %1\r\nגרסת הנתונים: %2\r\n\r\n"
                   "בחירת המערכת וחלון החיפוש אינם חלק מגרסה זו של WTavlino עדיין. "
                   "התוכנה מסתיימת כעת.")};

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
    // When no path matching in any letter case is found, the plain joined path is returned, so the
    // caller still has a path to try.
    return found.isEmpty() ? JoinPath(drive, relative) : found;
}

bool ProgramStartupSteps::anotherCopyRunning()
{
    // The lock lives in the member, so it stays held after this returns, for as long as this
    // object keeps it.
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
    // Without the data-disk window the drive stays blank, and the program ends.
    auto window = std::make_unique<PendingWindow>(PickByLanguage(DataDiskNotFound));
    return window;
}

std::unique_ptr<platform::WindowBase> ProgramStartupSteps::makeSystemChoice()
{
    // Main settles the drive and version before it asks for the system choice, so the notice shows
    // their current values.
    return std::make_unique<PendingWindow>(
        PickByLanguage(SearchNotAvailable).arg(appState().DataDrive, appState().DataVersion));
}

std::unique_ptr<platform::WindowBase> ProgramStartupSteps::makeMainWindow()
{
    // The main window is the same notice as the system choice.
    return makeSystemChoice();
}

platform::WindowBase* ProgramStartupSteps::makeOpener()
{
    // No opener, so Main skips showing one.
    return nullptr;
}

void ProgramStartupSteps::endAtOnce()
{
    // std::_Exit runs no destructors, so the lock is released by hand before it.
    lock.reset();
    std::_Exit(0);
}

} // namespace tavlino
