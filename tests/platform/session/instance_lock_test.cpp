/*
 * Tests InstanceLock, which allows one running copy per program directory by keeping a lock file
 * in a shared locks folder. Each test works in its own temporary locks and program folders.
 * acquire reports Acquired, AlreadyRunning or Unavailable, and release frees the lock for the next
 * acquire. The cases cover an old lock that still blocks, a symlinked path that counts as the same
 * folder, a lock left by an ended process, and a locks folder that cannot hold the file.
 */
#include "platform/session/instance_lock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavlino::platform {

namespace {
using Outcome = InstanceLock::Outcome;

struct LockFolders
{
    QTemporaryDir locks;
    QTemporaryDir programA;
    QTemporaryDir programB;
};

// The id of a process that has ended: what a crashed copy leaves in its lock file.
qint64 deadProcessId()
{
    // The child exits at once and is reaped by waitpid, so its id names no running process.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}
} // namespace

TEST(InstanceLock, SecondCopyOfOneProgramDirectoryIsRefusedUntilTheFirstEnds)
{
    LockFolders f;
    InstanceLock first(f.programA.path(), f.locks.path());
    InstanceLock second(f.programA.path(), f.locks.path());
    InstanceLock otherInstallation(f.programB.path(), f.locks.path());

    EXPECT_EQ(first.acquire(), Outcome::Acquired);
    // A copy that has run for an hour is still running.
    QFile held(first.lockFilePath());
    ASSERT_TRUE(held.open(QIODevice::ReadWrite));
    // The lock file is backdated by an hour; its age alone must not make the lock count as stale.
    ASSERT_TRUE(held.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    held.close();
    EXPECT_EQ(second.acquire(), Outcome::AlreadyRunning);
    // A different program directory gets its own lock file in the same locks folder.
    EXPECT_EQ(otherInstallation.acquire(), Outcome::Acquired);

    first.release();
    EXPECT_EQ(second.acquire(), Outcome::Acquired);
}

TEST(InstanceLock, SameFolderReachedThroughAnotherPathIsTheSameProgram)
{
    LockFolders f;
    const QString link = f.programB.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(f.programA.path(), link));
    InstanceLock first(f.programA.path(), f.locks.path());
    // Reaching the same folder through a symlink, with a trailing slash, must still find the first
    // copy's lock.
    InstanceLock second(link + QStringLiteral("/"), f.locks.path());
    EXPECT_EQ(first.acquire(), Outcome::Acquired);
    EXPECT_EQ(second.acquire(), Outcome::AlreadyRunning);
}

TEST(InstanceLock, LockLeftByAnEndedProcessIsTakenOver)
{
    LockFolders f;
    InstanceLock lock(f.programA.path(), f.locks.path());
    QFile stale(lock.lockFilePath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The lock file holds, one per line, the ended process's id, a name line and this machine's
    // host name.
    stale.write(QByteArray::number(deadProcessId()) + "\nWTavlino\n"
                + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();

    EXPECT_EQ(lock.acquire(), Outcome::Acquired);
}

TEST(InstanceLock, LockThatCannotBeMadeIsNotAnotherCopy)
{
    LockFolders f;
    // The locks folder does not exist, so no lock file can be created there.
    InstanceLock missingFolder(f.programA.path(), f.locks.filePath(QStringLiteral("no/such")));
    EXPECT_EQ(missingFolder.acquire(), Outcome::Unavailable);
}

} // namespace tavlino::platform
