/*
 * Copies the built sample tree into a temporary folder on the first call and returns that folder
 * on every later call. The folder lives until the process exits.
 */
#include "support/sample_disk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace tavlino::test {

namespace {

void copyTree(const QString& from, const QString& to)
{
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        // Keeps each file's path relative to the source root beneath the target.
        const QString target = to + source.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            throw std::runtime_error("cannot copy the sample disk to " + target.toStdString());
    }
}

} // namespace

QString sampleDisk()
{
    static const QString disk = [] {
        // Static so that the folder outlives the call and is removed only at exit; the lambda runs
        // once per process.
        static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tavlino-sample-XXXXXX"));
        if (!dir.isValid())
            throw std::runtime_error("cannot make a folder for the sample disk");
        copyTree(QStringLiteral(TAVLINO_SAMPLE_BUILT), dir.path());
        return dir.path();
    }();
    return disk;
}

} // namespace tavlino::test
