#pragma once

#include "core/startup.h"
#include "platform/session/instance_lock.h"

#include <optional>

namespace tavlino {

// Main's steps as the program runs them: the real routines, and for each window not part of
// this program yet a stand-in that tells the user so and lets the run end cleanly.
class ProgramStartupSteps : public StartupSteps
{
public:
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
    std::optional<platform::InstanceLock> lock;
};

} // namespace tavlino
