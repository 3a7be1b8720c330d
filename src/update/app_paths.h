#pragma once

// Where the installed WTavlino is recorded for Update. Header-only, so that WTavlino can write
// the key while Update links nothing of WTavlino and nothing of Update is linked into it.

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QString>

namespace tavlino::update {

// $XDG_CONFIG_HOME/Tavlino/App Paths/WTavlino: one line, the full path of the installed program.
inline QString appPathsKeyFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Tavlino/App Paths/WTavlino");
}

// The key's path, or an empty text when the file is missing or names nothing.
inline QString readAppPathsKey(const QString& keyFile)
{
    QFile file(keyFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine(4096)).trimmed();
}

// Records the program when the key is missing or names a file that is gone, so that an
// installation made by a package (which cannot write into every user's folder) is found by
// Update once the program has run. A key naming another existing installation is left alone.
inline bool registerInstalledProgram(const QString& programFile,
                                     const QString& keyFile = appPathsKeyFile())
{
    const QString recorded = readAppPathsKey(keyFile);
    if (!recorded.isEmpty() && QFileInfo(recorded).isFile())
        return true;
    if (!QDir().mkpath(QFileInfo(keyFile).absolutePath()))
        return false;
    QSaveFile file(keyFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QFileInfo(programFile).absoluteFilePath().toUtf8() + '\n');
    return file.commit();
}

} // namespace tavlino::update
