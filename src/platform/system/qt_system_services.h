#pragma once

#include "platform/system/system_services.h"

namespace tavlino::platform {

class QtSystemServices : public SystemServices
{
public:
    bool rightToLeftSupport() override;
    QList<Drive> mountedDrives() override;
    DriveType driveType(const QString& path) override;
    bool canLockBeside(const QString& databasePath) override;
    double secondsSinceMidnight() override;
    void beep() override;
};

} // namespace tavlino::platform
