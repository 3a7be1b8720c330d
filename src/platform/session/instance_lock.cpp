/*
 * Holds one lock file per program directory, named from a hash of the directory's path and kept in
 * the runtime or temporary folder. acquire takes the lock without waiting and turns QLockFile's
 * error into an outcome; release or destruction drops the lock.
 */
#include "platform/session/instance_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace tavlino::platform {

namespace {
QString keyOf(const QString& programDirectory)
{
    QFileInfo info(programDirectory);
    QString canonical = info.canonicalFilePath();
    // A directory that does not exist has no canonical path, so its absolute path is used.
    if (canonical.isEmpty())
        canonical = info.absoluteFilePath();
    // The first 16 hex digits of the SHA-256 of the path, so relative or linked spellings of one
    // directory reach the same lock file.
    return QString::fromLatin1(
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}
} // namespace

InstanceLock::InstanceLock(const QString& programDirectory, const QString& lockFolder)
    : path(
        QDir(lockFolder).filePath(QStringLiteral("WTavlino-%1.lock").arg(keyOf(programDirectory))))
{ }

InstanceLock::~InstanceLock() = default;

InstanceLock::Outcome InstanceLock::acquire()
{
    // A second call while the lock is held returns at once without retaking it.
    if (lock && lock->isLocked())
        return Outcome::Acquired;
    lock = std::make_unique<QLockFile>(path);
    // Age alone never makes a lock stale: the first copy may run for days. Only a lock whose
    // process is gone is taken over.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return Outcome::Acquired;
    const QLockFile::LockError error = lock->error();
    // The failed lock is dropped, so a later acquire makes a fresh attempt.
    lock.reset();
    // LockFailedError means another live process holds the lock; any other error is Unavailable.
    return error == QLockFile::LockFailedError ? Outcome::AlreadyRunning : Outcome::Unavailable;
}

void InstanceLock::release()
{
    lock.reset();
}

QString InstanceLock::defaultLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
}

} // namespace tavlino::platform
