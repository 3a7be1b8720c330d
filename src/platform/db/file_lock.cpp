#include "platform/db/file_lock.h"

#include "platform/db/db_error.h"

#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace tavlino::db {

// One descriptor per file per process carries the flock. It is closed only when the last
// FileLock of the file goes, after every SQLite connection to it is closed: closing any
// descriptor of a file drops the POSIX locks SQLite holds on it.
struct FileLock::Shared
{
    QString key;
    int fd = -1;
    bool exclusive = false;
    ~Shared();
};

namespace {

std::mutex registryMutex;
// Never destroyed: the program-wide state may still hold a database while static objects are
// torn down at exit, and its lock must find the registry then.
QHash<QString, std::weak_ptr<FileLock::Shared>>& registry()
{
    static auto* files = new QHash<QString, std::weak_ptr<FileLock::Shared>>;
    return *files;
}

[[noreturn]] void inUse(const QString& path)
{
    throw DbError(errors::FileInUse,
                  QStringLiteral("The file %1 is already in use by another user").arg(path));
}

} // namespace

FileLock::Shared::~Shared()
{
    if (fd >= 0) {
        flock(fd, LOCK_UN);
        ::close(fd);
    }
}

std::shared_ptr<FileLock> FileLock::acquire(const QString& path, bool exclusive)
{
    const QString key = QFileInfo(path).canonicalFilePath();
    std::lock_guard guard(registryMutex);
    std::shared_ptr<Shared> shared = registry().value(key).lock();
    if (!shared) {
        shared = std::make_shared<Shared>();
        shared->key = key;
        shared->fd = ::open(QFile::encodeName(key).constData(), O_RDONLY | O_CLOEXEC);
        if (shared->fd < 0)
            inUse(path);
        if (flock(shared->fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
            inUse(path);
        shared->exclusive = exclusive;
        registry().insert(key, shared);
    } else if (exclusive && !shared->exclusive) {
        // A failed conversion may have dropped the shared hold; take it back.
        if (flock(shared->fd, LOCK_EX | LOCK_NB) != 0) {
            flock(shared->fd, LOCK_SH | LOCK_NB);
            inUse(path);
        }
        shared->exclusive = true;
    }
    std::shared_ptr<FileLock> lock(new FileLock);
    lock->shared_ = std::move(shared);
    return lock;
}

FileLock::~FileLock()
{
    std::lock_guard guard(registryMutex);
    const QString key = shared_->key;
    shared_.reset();
    if (registry().value(key).expired())
        registry().remove(key);
}

} // namespace tavlino::db
