/*
 * Implements the real system services on Qt and the Linux desktop, while the rules they apply
 * (language tags, layout text, file-system types) stay free functions that the class methods feed
 * with what the system reports. Right-to-left support checks the system locale first and reads
 * keyboard layouts only when the locale says no: from setxkbmap under X, and from
 * /etc/default/keyboard. Drive queries pass QStorageInfo's file-system type and device through
 * driveTypeOf. The lock check tries to make a temporary file.
 */
#include "platform/system/qt_system_services.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QTime>

namespace tavlino::platform {

bool isRightToLeftLanguage(const QString& tagOrLayout)
{
    // The language or layout name before any region ("he-IL", "ar_EG") or variant ("il(lyx)").
    static const QRegularExpression separators(QStringLiteral("[-_.@(:]"));
    // Keeps only the text before the first separator, lowered: " AR_eg" gives "ar" and
    // "il(phonetic)" gives "il", both true; "us" and an empty string give names not in the list,
    // so false.
    const QString name = tagOrLayout.trimmed().section(separators, 0, 0).toLower();
    static const QStringList rightToLeft
        = {// language codes
           QStringLiteral("he"), QStringLiteral("iw"), QStringLiteral("yi"), QStringLiteral("ji"),
           QStringLiteral("ar"), QStringLiteral("fa"), QStringLiteral("ur"),
           // X keyboard layouts for these languages
           QStringLiteral("il"), QStringLiteral("ara"), QStringLiteral("ir"), QStringLiteral("pk"),
           QStringLiteral("iq"), QStringLiteral("sy")};
    return rightToLeft.contains(name);
}

bool anyRightToLeft(const QStringList& tagsOrLayouts)
{
    for (const QString& item : tagsOrLayouts) {
        if (isRightToLeftLanguage(item))
            return true;
    }
    return false;
}

QStringList keyboardLayoutsFrom(const QString& configText)
{
    // "layout:     us,il" (setxkbmap -query) or XKBLAYOUT="us,il" (/etc/default/keyboard).
    static const QRegularExpression line(
        QStringLiteral("^\\s*(?:layout\\s*:|XKBLAYOUT\\s*=)\\s*\"?([^\"\\n]*)\"?\\s*$"),
        QRegularExpression::MultilineOption);
    QStringList layouts;
    auto it = line.globalMatch(configText);
    while (it.hasNext()) {
        // Empty names are dropped and the rest trimmed, so "us, ,il" yields us and il.
        const QStringList names = it.next().captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& name : names)
            layouts.append(name.trimmed());
    }
    return layouts;
}

// The optical check runs first, so an iso9660 or udf mount, or any mount of an /dev/sr or /dev/scd
// device, is a CD-ROM whatever else matches. The type is compared lowered but the device prefix as
// given. No input yields Removable here. An empty type is Unknown, and any other named type, such
// as ext4 or vfat, is Fixed.
DriveType driveTypeOf(const QByteArray& fileSystemType, const QByteArray& device)
{
    const QByteArray type = fileSystemType.toLower();
    if (type == "iso9660" || type == "udf" || device.startsWith("/dev/sr")
        || device.startsWith("/dev/scd"))
        return DriveType::CdRom;
    if (type == "nfs" || type == "nfs4" || type == "cifs" || type == "smb3" || type == "smbfs"
        || type == "9p" || type == "fuse.sshfs" || type == "afs")
        return DriveType::Remote;
    if (type == "tmpfs" || type == "ramfs")
        return DriveType::RamDisk;
    if (type.isEmpty())
        return DriveType::Unknown;
    return DriveType::Fixed;
}

namespace {

QStringList configuredKeyboardLayouts()
{
    QStringList layouts;
    // setxkbmap is asked only under the xcb platform, and only when it is found on the PATH.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("setxkbmap"));
        if (!tool.isEmpty()) {
            QProcess query;
            query.start(tool, {QStringLiteral("-query")});
            // Output is read only if the tool ends within two seconds; otherwise only the file
            // below counts. Both sources are appended, so a layout may appear twice, which does
            // not matter to anyRightToLeft.
            if (query.waitForFinished(2000))
                layouts
                    += keyboardLayoutsFrom(QString::fromLocal8Bit(query.readAllStandardOutput()));
        }
    }
    QFile system(QStringLiteral("/etc/default/keyboard"));
    if (system.open(QIODevice::ReadOnly | QIODevice::Text))
        layouts += keyboardLayoutsFrom(QString::fromLocal8Bit(system.readAll()));
    return layouts;
}

} // namespace

bool QtSystemServices::rightToLeftSupport()
{
    const QLocale locale = QLocale::system();
    // The locale checks cost nothing, so the process and file reads run only when both say no.
    if (locale.textDirection() == Qt::RightToLeft || anyRightToLeft(locale.uiLanguages()))
        return true;
    return anyRightToLeft(configuredKeyboardLayouts());
}

QList<Drive> QtSystemServices::mountedDrives()
{
    QList<Drive> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Volumes that are not valid or not ready are left out of the list.
        if (!volume.isValid() || !volume.isReady())
            continue;
        drives.append({volume.rootPath(), volume.displayName(),
                       driveTypeOf(volume.fileSystemType(), volume.device())});
    }
    return drives;
}

DriveType QtSystemServices::driveType(const QString& path)
{
    const QStorageInfo info(path);
    // An invalid lookup gives Unknown at once, without asking driveTypeOf.
    if (!info.isValid())
        return DriveType::Unknown;
    return driveTypeOf(info.fileSystemType(), info.device());
}

bool QtSystemServices::canLockBeside(const QString& databasePath)
{
    const QString folder = QFileInfo(databasePath).absolutePath();
    const QStorageInfo storage(folder);
    // A read-only volume answers no without touching the disk; when the volume cannot be told, the
    // probe decides.
    if (storage.isValid() && storage.isReadOnly())
        return false;
    // QTemporaryFile replaces the XXXXXX with a unique suffix and removes the file when probe goes
    // out of scope, so the probe leaves nothing behind.
    QTemporaryFile probe(folder + QStringLiteral("/.tavlino-lock-XXXXXX"));
    return probe.open();
}

qint64 QtSystemServices::bytesAvailable(const QString& folder)
{
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

double QtSystemServices::secondsSinceMidnight()
{
    // Local time: 13:30:15.500 gives 48615500 ms, and so 48615.5.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtSystemServices::beep()
{
    QApplication::beep();
}

} // namespace tavlino::platform
