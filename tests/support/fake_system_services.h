#pragma once

#include "platform/system/system_services.h"

#include <QHash>

namespace tavlino::test {

// A system that answers what each test sets, and counts the beeps. It installs itself for its
// lifetime and puts the previous services back when it goes.
class FakeSystemServices : public platform::SystemServices
{
public:
    FakeSystemServices();
    ~FakeSystemServices() override;
    FakeSystemServices(const FakeSystemServices&) = delete;
    FakeSystemServices& operator=(const FakeSystemServices&) = delete;

    bool rightToLeftSupport() override { return rightToLeft; }
    QList<platform::Drive> mountedDrives() override { return drives; }
    // The type set for the longest drive root that holds path, else defaultDriveType.
    platform::DriveType driveType(const QString& path) override;
    // lockable[folder] when set for the folder holding databasePath, else lockableByDefault.
    bool canLockBeside(const QString& databasePath) override;
    qint64 bytesAvailable(const QString&) override { return freeBytes; }
    double secondsSinceMidnight() override { return seconds; }
    void beep() override { ++beeps; }

    bool rightToLeft = false;
    QList<platform::Drive> drives;
    platform::DriveType defaultDriveType = platform::DriveType::Fixed;
    QHash<QString, bool> lockable;
    bool lockableByDefault = true;
    qint64 freeBytes = qint64(1) << 40;
    double seconds = 0;
    int beeps = 0;

private:
    platform::SystemServices* previous = nullptr;
};

} // namespace tavlino::test
