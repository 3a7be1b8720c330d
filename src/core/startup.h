#pragma once

#include <QString>

#include <memory>

class QWidget;

namespace tavlino {

namespace platform {
class WindowBase;
}

// What Main drives: the program-wide routines it calls in order, and the windows it opens.
// The program wires the real ones; tests script them, so that the whole start-up and shut-down
// can be followed step by step without a data disk.
class StartupSteps
{
public:
    virtual ~StartupSteps() = default;

    virtual void initKeypadMap() = 0;
    virtual void setDefaults() = 0;
    virtual void readOptions() = 0;
    // Reads the first item of the version file into DataVersion; false when the file could
    // not be opened or read, or holds no item.
    virtual bool readVersionFile(const QString& path) = 0;
    // The path of relative ("Tavlino/Version.ver") on the data disk at drive, in the letter
    // case the disk uses (an ISO 9660 disc shows capitals).
    virtual QString locateOnDataDisk(const QString& drive, const QString& relative) = 0;
    virtual bool anotherCopyRunning() = 0;
    virtual void detectHebrewSupport() = 0;
    // Registers the custom fonts; false after the failure has been told, and the program ends.
    virtual bool loadCustomFonts() = 0;
    virtual void readFlagsFile() = 0;
    virtual void openHelpDatabase() = 0;
    virtual void unloadCustomFonts() = 0;
    virtual QString programDirectory() = 0;

    // The data-disk window frmSelDrive, the system choice frmSubDir and the main search window
    // frmMain, each shown modally by Main and released when it has closed.
    virtual std::unique_ptr<platform::WindowBase> makeDataDiskWindow() = 0;
    virtual std::unique_ptr<platform::WindowBase> makeSystemChoice() = 0;
    virtual std::unique_ptr<platform::WindowBase> makeMainWindow() = 0;
    // The opening window Opener, shown without waiting; it deletes itself when it closes.
    // nullptr when there is none to show.
    virtual platform::WindowBase* makeOpener() = 0;

    // The platform's immediate termination: no window is told it closes, nothing after it runs.
    // The program's never returns; a test's records the moment and Main returns at once.
    virtual void endAtOnce() = 0;
};

enum class MainOutcome {
    Finished, // steps 14 to 16 ran; the envelope window closes the rest
    EndedAtOnce,
};

// The start-up routine, run by the envelope window's first activation: prepares the program,
// runs the data-system loop and shuts down, in the order the program has always kept.
MainOutcome Main(QWidget& envelope, StartupSteps& steps);

// Deletes every TEMP*.TIF of the folder (the temporary picture files); errors are ignored.
void RemoveTemporaryPictures(const QString& folder);

} // namespace tavlino
