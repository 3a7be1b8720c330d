#pragma once

#include "platform/system/system_services.h"

namespace tavlino::platform {

// The services of the running Linux desktop.
class QtSystemServices : public SystemServices
{
public:
    // The system locale, its UI languages, and the configured keyboard layouts (the X server's
    // current ones, else the system's keyboard configuration).
    bool rightToLeftSupport() override;
    QList<Drive> mountedDrives() override;
    DriveType driveType(const QString& path) override;
    // Tries to make a file there: a read-only medium refuses it even to root, whose permission
    // bits would otherwise say yes.
    bool canLockBeside(const QString& databasePath) override;
    qint64 bytesAvailable(const QString& folder) override;
    double secondsSinceMidnight() override;
    void beep() override;
};

} // namespace tavlino::platform
