#include "core/program_dir.h"

#include "core/utilities.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <optional>

namespace tavlino {

namespace {
std::optional<QString>& chosen()
{
    static std::optional<QString> path;
    return path;
}
} // namespace

QString InstallationDirectory()
{
    return QCoreApplication::applicationDirPath();
}

bool IsWritableFolder(const QString& dir)
{
    QTemporaryFile probe(JoinPath(dir, QStringLiteral("write-test-XXXXXX")));
    return probe.open();
}

QString ChooseProgramDirectory(const QString& installDir, const QString& userDir,
                               bool installDirWritable)
{
    if (installDirWritable)
        return installDir;
    if (!QDir().mkpath(userDir))
        return installDir;
    // The installation's first options name its bundled data disk, so a new user of a system-wide
    // installation starts on it rather than being asked for a disk.
    for (const QString& name : {QStringLiteral("Flags.txt"), QStringLiteral("Help.mdb"),
                                QStringLiteral("Tavlino.opt")}) {
        const QString target = JoinPath(userDir, name);
        const QString source = JoinPath(installDir, name);
        // Only a regular file is copied: opening a FIFO put in its place would wait for ever.
        if (!QFile::exists(target) && QFileInfo(source).isFile()) {
            QFile::copy(source, target);
            // The installation's copy may be read-only; the user's copy is written later.
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
    }
    return userDir;
}

QString ProgramDirectory()
{
    if (!chosen()) {
        const QString installDir = InstallationDirectory();
        const QString userDir
            = JoinPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                       QStringLiteral("Tavlino"));
        chosen() = ChooseProgramDirectory(installDir, userDir, IsWritableFolder(installDir));
    }
    return *chosen();
}

void setProgramDirectory(const QString& path)
{
    chosen() = path;
}

} // namespace tavlino
