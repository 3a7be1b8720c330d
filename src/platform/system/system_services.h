#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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
    // Bytes free for this user on the volume that holds folder; -1 when it cannot be told.
    virtual qint64 bytesAvailable(const QString& folder) = 0;
    virtual double secondsSinceMidnight() = 0;
    virtual void beep() = 0;
};

SystemServices& systemServices();
// Installs s (not owned) and returns the previous one.
SystemServices* setSystemServices(SystemServices* s);

// The rules behind the real services, apart so that they can be checked with any input.

// True when a language tag ("he", "he-IL", "yi", "ar_EG", "fa", "ur") or an X keyboard layout
// ("il", "ara", "ir", "pk", also with a variant: "il(phonetic)") is right to left.
bool isRightToLeftLanguage(const QString& tagOrLayout);
bool anyRightToLeft(const QStringList& tagsOrLayouts);
// The layouts named by the output of `setxkbmap -query` or by /etc/default/keyboard.
QStringList keyboardLayoutsFrom(const QString& configText);
// A mount of fileSystemType from device.
DriveType driveTypeOf(const QByteArray& fileSystemType, const QByteArray& device);

} // namespace tavlino::platform
