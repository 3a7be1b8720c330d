/*
 * Installs the fake for its lifetime and puts back whatever services it replaced, so fakes nest in
 * the order tests create them.
 */
#include "support/fake_system_services.h"

#include <QDir>
#include <QFileInfo>

namespace tavlino::test {

FakeSystemServices::FakeSystemServices()
    : previous(platform::setSystemServices(this))
{ }

FakeSystemServices::~FakeSystemServices()
{
    platform::setSystemServices(previous);
}

platform::DriveType FakeSystemServices::driveType(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    platform::DriveType type = defaultDriveType;
    qsizetype longest = -1;
    for (const platform::Drive& drive : drives) {
        const QString root = QDir::cleanPath(drive.rootPath);
        // A root holds only whole path prefixes: /mnt/a holds /mnt/a and /mnt/a/x but not /mnt/ab,
        // and a root already ending in '/' is used as is.
        const bool holds = clean == root
            || clean.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        // The longer root wins, so /mnt/a/b beats /mnt/a; with the strict comparison, the first of
        // two equally long roots is kept.
        if (holds && root.size() > longest) {
            longest = root.size();
            type = drive.type;
        }
    }
    return type;
}

bool FakeSystemServices::canLockBeside(const QString& databasePath)
{
    // Keys are cleaned as well, so "dir/" and "dir" name the same folder.
    const QString folder = QDir::cleanPath(QFileInfo(databasePath).absolutePath());
    for (auto it = lockable.cbegin(); it != lockable.cend(); ++it) {
        if (QDir::cleanPath(it.key()) == folder)
            return it.value();
    }
    return lockableByDefault;
}

} // namespace tavlino::test
