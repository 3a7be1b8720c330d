#pragma once

#include <QString>

#include <QList>

namespace tavlino::platform {

enum class DriveType { Unknown, Removable, Fixed, Remote, CdRom, RamDisk };

struct Drive
{
    QString rootPath;
    QString displayName;
    DriveType type = DriveType::Unknown;
};

// What the program asks of the operating system, behind one seam so that tests can answer
// either way: a system that shows Hebrew or not, a read-only CD-ROM, a clock near midnight.
class SystemServices
{
public:
    virtual ~SystemServices() = default;

    // The user's system is set up for a right-to-left language.
    virtual bool rightToLeftSupport() = 0;
    virtual QList<Drive> mountedDrives() = 0;
    virtual DriveType driveType(const QString& path) = 0;
    // Whether a lock file could be made in the folder that holds databasePath.
    virtual bool canLockBeside(const QString& databasePath) = 0;
    virtual double secondsSinceMidnight() = 0;
    virtual void beep() = 0;
};

SystemServices& systemServices();
// Installs s (not owned) and returns the previous one.
SystemServices* setSystemServices(SystemServices* s);

} // namespace tavlino::platform
