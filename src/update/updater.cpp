/*
 * Replaces the three files of an installed WTavlino with update files taken from a source folder.
 * runUpdate finds the program through the app-paths key, then checks every update file and that no
 * process is running the program. It removes temporary files left by earlier runs, then replaces
 * the files one by one in table order. Each replacement writes a temporary file beside its target,
 * syncs it and renames it over the target. A failure stops the run and returns a Stop message that
 * lists what was and was not replaced.
 */
#include "update/updater.h"

#include "update/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tavlino::update {

namespace {

QString systemError(int code)
{
    // The strerror text of an errno value, decoded from the local 8-bit encoding.
    return QString::fromLocal8Bit(std::strerror(code));
}

UpdateMessage notFound()
{
    return {MessageIcon::Stop, QStringLiteral("Tavlino Update Failure"),
            QStringLiteral("Older version of WTavlino not found. Installation aborted.")};
}

UpdateMessage failure(const QString& target, const QString& error, const QStringList& replaced)
{
    QStringList notReplaced;
    // Collects, in table order, the targets missing from replaced.
    for (const UpdateEntry& entry : updateTable())
        if (!replaced.contains(entry.target))
            notReplaced << entry.target;
    // If only WTavlino was replaced, this reads "Replaced: WTavlino. Not replaced: VpList32.ocx,
    // VpComb32.ocx."
    const QString outcome = replaced.isEmpty()
        ? QStringLiteral("Nothing was replaced.")
        : QStringLiteral("Replaced: %1. Not replaced: %2.")
              .arg(replaced.join(QStringLiteral(", ")), notReplaced.join(QStringLiteral(", ")));
    return {MessageIcon::Stop, QStringLiteral("Tavlino Update Failure"),
            QStringLiteral("This error has been encountered while installing ") + target
                + QStringLiteral(":\n\n") + error + QStringLiteral("\n\n") + outcome
                + QStringLiteral("\n\nInstallation aborted.")};
}

// Owns one POSIX descriptor and closes it on destruction unless close() already ran; copying is
// deleted, so two owners never close the same descriptor.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : fd_(fd)
    { }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closing reports the last write errors of some file systems, so it is checked.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

std::optional<QString> unreadableSource(const QString& path, const QString& name)
{
    struct stat info
    { };
    const QByteArray encoded = QFile::encodeName(path);
    int error = 0;
    // The first failing check sets error: a missing path gives stat's errno, anything but a
    // regular file is reported as EISDIR, and an unreadable file gives access's errno.
    if (::stat(encoded.constData(), &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EISDIR;
    else if (::access(encoded.constData(), R_OK) != 0)
        error = errno;
    if (error == 0)
        return std::nullopt;
    return QStringLiteral("The update file %1 cannot be read: %2").arg(name, systemError(error));
}

// The process that runs the installed program keeps it open; its files are left alone until
// it ends, so the user is not left with a program whose files changed under it.
std::optional<qint64> runningProcessOf(const QString& program)
{
    // An empty canonical path, as for a file that does not exist, matches no process.
    const QString wanted = QFileInfo(program).canonicalFilePath();
    if (wanted.isEmpty())
        return std::nullopt;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        // Entries of /proc that are not numbers are not processes, and this process itself is
        // skipped.
        if (!numeric || pid == ::getpid())
            continue;
        // Each /proc/<pid>/exe link is compared with the canonical program path; a link that
        // cannot be read gives an empty target, which never matches.
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).symLinkTarget() == wanted)
            return pid;
    }
    return std::nullopt;
}

void syncFolder(const QString& folder)
{
    FileDescriptor dir(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Syncing the folder writes the rename itself to disk; a folder that cannot be opened is
    // passed over without an error.
    if (dir.valid())
        ::fsync(dir.get());
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop advances by what it took and restarts
        // after EINTR.
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies source to a temporary file beside the target, flushes it to the disk and renames it
// over the target: the target is never seen half written.
std::optional<QString> replaceFile(const QString& source, const UpdateEntry& entry,
                                   const QString& folder, const UpdateSetup& setup)
{
    FileDescriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (!in.valid())
        return QStringLiteral("The update file %1 cannot be read: %2")
            .arg(entry.source, systemError(errno));

    const QString targetPath = folder + u'/' + entry.target;
    const QByteArray target = QFile::encodeName(targetPath);
    struct stat old
    { };
    // hadOld decides the mode and owner that the new file is given.
    const bool hadOld = ::stat(target.constData(), &old) == 0;

    QByteArray temporary = QFile::encodeName(folder + u'/' + temporaryPrefixFor(entry.target)
                                             + QStringLiteral("XXXXXX"));
    // mkostemp replaces XXXXXX in temporary with a unique suffix, so temporary then names the file
    // to unlink or rename.
    FileDescriptor out(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!out.valid())
        return QStringLiteral("The folder %1 cannot be written: %2")
            .arg(folder, systemError(errno));
    // Each failure after the temporary exists unlinks it, so a failed replacement leaves no
    // temporary in the folder.
    const auto fail = [&](const QString& what, int error) {
        ::unlink(temporary.constData());
        return std::optional<QString>(QStringLiteral("%1: %2").arg(what, systemError(error)));
    };
    const QString writeError
        = QStringLiteral("%1 cannot be written in %2").arg(entry.target, folder);

    // The new file takes the place of the old one: its mode and, where we may, its owner.
    const mode_t mode = hadOld ? (old.st_mode & 07777) : 0755;
    if (::fchmod(out.get(), mode) != 0)
        return fail(writeError, errno);
    // Only root may give a file another owner, so the old owner is copied only when running as
    // root.
    if (hadOld && ::geteuid() == 0 && ::fchown(out.get(), old.st_uid, old.st_gid) != 0)
        return fail(writeError, errno);

    // Reads in 64 KiB blocks; after each block, progress receives the running byte total for this
    // target.
    char buffer[64 * 1024];
    qint64 total = 0;
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(QStringLiteral("The update file %1 cannot be read").arg(entry.source),
                        errno);
        }
        if (got == 0)
            break;
        if (!writeAll(out.get(), buffer, got))
            return fail(writeError, errno);
        total += got;
        if (setup.progress)
            setup.progress(entry.target, total);
    }
    // The data reaches the disk before the rename, so the target is either the old file or the
    // complete new one.
    if (::fsync(out.get()) != 0)
        return fail(writeError, errno);
    if (out.close() != 0)
        return fail(writeError, errno);
    // The temporary sits in the target's folder, so the rename stays within one file system and
    // replaces the target in one step.
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(QStringLiteral("%1 cannot be replaced").arg(targetPath), errno);
    syncFolder(folder);
    return std::nullopt;
}

void removeLeftovers(const QString& folder)
{
    QDir dir(folder);
    for (const UpdateEntry& entry : updateTable()) {
        // Matches the names that start with this entry's temporary prefix; Hidden is needed
        // because the prefix begins with a dot.
        const QStringList names = dir.entryList({temporaryPrefixFor(entry.target) + u'*'},
                                                QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : names)
            dir.remove(name);
    }
}

} // namespace

const std::array<UpdateEntry, 3>& updateTable()
{
    static const std::array<UpdateEntry, 3> table {{
        {QStringLiteral("Update.001"), QStringLiteral("WTavlino")},
        {QStringLiteral("Update.002"), QStringLiteral("VpList32.ocx")},
        {QStringLiteral("Update.003"), QStringLiteral("VpComb32.ocx")},
    }};
    return table;
}

QString temporaryPrefixFor(const QString& target)
{
    // For WTavlino this gives ".WTavlino.update-", to which mkostemp adds six characters.
    return u'.' + target + QStringLiteral(".update-");
}

UpdateMessage runUpdate(const UpdateSetup& setup)
{
    const QString recorded = readAppPathsKey(setup.keyFile);
    if (recorded.isEmpty() || !QFileInfo(recorded).isFile())
        return notFound();
    // The recorded path is resolved through links, so folder is the real folder holding the
    // program.
    const QString program = QFileInfo(recorded).canonicalFilePath();
    const QString folder = QFileInfo(program).absolutePath();

    // Everything that can be known beforehand is checked before the first file is touched, so
    // that a missing update file never leaves a new program beside old controls.
    for (const UpdateEntry& entry : updateTable()) {
        const QString source = QDir(setup.sourceFolder).filePath(entry.source);
        if (const auto error = unreadableSource(source, entry.source))
            return failure(entry.target, *error, {});
    }
    // The running check looks for the program by its path in the resolved folder.
    if (const auto pid = runningProcessOf(folder + QStringLiteral("/WTavlino")))
        return failure(QStringLiteral("WTavlino"),
                       QStringLiteral("WTavlino is running (process %1). Close it and start the "
                                      "update again.")
                           .arg(*pid),
                       {});

    // Leftovers are removed only after every check has passed.
    removeLeftovers(folder);
    QStringList replaced;
    for (const UpdateEntry& entry : updateTable()) {
        const QString source = QDir(setup.sourceFolder).filePath(entry.source);
        if (const auto error = replaceFile(source, entry, folder, setup))
            return failure(entry.target, *error, replaced);
        // replaced grows in table order, so a later failure reports the files already replaced.
        replaced << entry.target;
    }
    return {MessageIcon::Information, QStringLiteral("Tavlino Update"),
            QStringLiteral("Tavlino system updated successfully.")};
}

} // namespace tavlino::update
