#include "platform/system/qt_system_services.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>
#include <QTime>

namespace tavlino::platform {

bool QtSystemServices::rightToLeftSupport()
{
    return QLocale::system().textDirection() == Qt::RightToLeft;
}

QList<Drive> QtSystemServices::mountedDrives()
{
    QList<Drive> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        drives.append({volume.rootPath(), volume.displayName(), driveType(volume.rootPath())});
    return drives;
}

DriveType QtSystemServices::driveType(const QString& path)
{
    QStorageInfo info(path);
    if (!info.isValid())
        return DriveType::Unknown;
    return DriveType::Fixed;
}

bool QtSystemServices::canLockBeside(const QString& databasePath)
{
    return QFileInfo(QFileInfo(databasePath).absolutePath()).isWritable();
}

double QtSystemServices::secondsSinceMidnight()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtSystemServices::beep()
{
    QApplication::beep();
}

} // namespace tavlino::platform
