#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace tavlino::platform {

// Tells a second running copy of the program from the first: one lock file per program
// directory, so that two separate installations can run side by side. The lock is held for the
// life of this object; a copy that crashed leaves a stale lock that the next start takes over.
class InstanceLock
{
public:
    enum class Outcome {
        Acquired,
        AlreadyRunning,
        // The lock could not be made for another reason (no such folder, no permission): not a
        // reason to refuse to run.
        Unavailable,
    };

    explicit InstanceLock(const QString& programDirectory,
                          const QString& lockFolder = defaultLockFolder());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    Outcome acquire();
    void release();
    QString lockFilePath() const { return path; }

    // $XDG_RUNTIME_DIR when it names a folder, otherwise the temporary folder.
    static QString defaultLockFolder();

private:
    QString path;
    std::unique_ptr<QLockFile> lock;
};

} // namespace tavlino::platform
