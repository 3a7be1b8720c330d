#pragma once

#include "core/startup.h"
#include "platform/session/instance_lock.h"

#include <functional>
#include <optional>

namespace tavlino {

// The windows Main opens that live above core (the data disk and system choice of the
// installation subsystem, the main search window); the program passes them in.
struct ProgramWindows
{
    using Maker = std::function<std::unique_ptr<platform::WindowBase>()>;
    Maker dataDisk;
    Maker systemChoice;
    Maker mainWindow;
};

// Main's steps as the program runs them: the real routines and the windows it passes in.
class ProgramStartupSteps : public StartupSteps
{
public:
    explicit ProgramStartupSteps(ProgramWindows windows);

    void initKeypadMap() override;
    void setDefaults() override;
    void readOptions() override;
    bool readVersionFile(const QString& path) override;
    QString locateOnDataDisk(const QString& drive, const QString& relative) override;
    bool anotherCopyRunning() override;
    void detectHebrewSupport() override;
    bool loadCustomFonts() override;
    void readFlagsFile() override;
    void openHelpDatabase() override;
    void unloadCustomFonts() override;
    QString programDirectory() override;

    std::unique_ptr<platform::WindowBase> makeDataDiskWindow() override;
    std::unique_ptr<platform::WindowBase> makeSystemChoice() override;
    std::unique_ptr<platform::WindowBase> makeMainWindow() override;
    platform::WindowBase* makeOpener() override;

    [[noreturn]] void endAtOnce() override;

private:
    ProgramWindows windows;
    std::optional<platform::InstanceLock> lock;
};

} // namespace tavlino
