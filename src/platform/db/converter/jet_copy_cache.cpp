#include "platform/db/converter/jet_copy_cache.h"

#include "platform/db/database.h"
#include "platform/db/engine_copy_format.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace tavlino::db {

namespace {

QString hashed(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

QString sourceKey(const QString& jetPath)
{
    const QFileInfo info(jetPath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

JetCopyCache::JetCopyCache(const QString& folder)
    : folder_(folder.isEmpty() ? defaultFolder() : folder)
{ }

QString JetCopyCache::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/jet-copies");
}

QString JetCopyCache::copyPath(const QString& jetPath) const
{
    const QString key = sourceKey(jetPath);
    const QFileInfo info(key);
    // A copy stands for one version of the file, read one way, in one layout of the writer.
    const QString version = QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(key)
                                .arg(info.size())
                                .arg(info.lastModified().toMSecsSinceEpoch())
                                .arg(QString::fromLatin1(options_.jet3Codec))
                                .arg(kEngineCopyLayout);
    return QStringLiteral("%1/%2-%3.sqlite").arg(folder_, hashed(key), hashed(version));
}

QString JetCopyCache::incompletePath(const QString& copy)
{
    QString path = copy;
    path.chop(int(qstrlen(".sqlite")));
    return path + QStringLiteral("-incomplete.sqlite");
}

bool JetCopyCache::isSound(const QString& copy)
{
    // Reading every page of a small copy costs little; a large one is checked by its header,
    // length and catalog, which is what a power cut or a cut-short file breaks.
    const bool checkPages = QFileInfo(copy).size() <= kCheckPagesUpTo;
    return checkEngineCopy(copy, checkPages) == CopyState::Sound;
}

void JetCopyCache::removeStaleParts() const
{
    // A conversion writes under "NAME.part<pid>" (and beside it "-building" and "-journal"); a
    // process killed in the middle leaves them, and no later conversion uses that name again.
    static const QRegularExpression part(QStringLiteral(R"(\.part(\d+)(-.*)?$)"));
    const QDir dir(folder_);
    for (const QString& name : dir.entryList({QStringLiteral("*.part*")}, QDir::Files)) {
        const QRegularExpressionMatch match = part.match(name);
        if (!match.hasMatch())
            continue;
        const pid_t pid = pid_t(match.captured(1).toLongLong());
        if (pid == getpid() || (pid > 0 && (kill(pid, 0) == 0 || errno != ESRCH)))
            continue;
        QFile::remove(dir.filePath(name));
    }
}

QString JetCopyCache::copyFor(const QString& jetPath)
{
    const QString copy = copyPath(jetPath);
    // A copy that lacks something was told once and serves the rest of this run.
    if (const QString used = incompleteThisRun_.value(copy); QFileInfo::exists(used))
        return used;
    if (QFileInfo::exists(copy)) {
        if (isSound(copy))
            return copy;
        // A damaged copy is made again, as if it had never been.
        QFile::remove(copy);
    }
    const bool hebrew = hebrew_ && hebrew_();
    if (!QDir().mkpath(folder_)) {
        const ConversionError error(ConversionError::Kind::CannotWrite, jetPath,
                                    QStringLiteral("cannot make %1").arg(folder_),
                                    ConversionError::WriteProblem::NoPermission,
                                    folder_ + QStringLiteral("/"));
        throw DbError(error.number(), error.userMessage(hebrew));
    }
    removeStaleParts();
    ConversionReport report;
    try {
        const ProgressCallback progress
            = progressFactory_ ? progressFactory_(jetPath) : ProgressCallback();
        report = convertJetFile(jetPath, copy, options_, progress);
    } catch (const ConversionError& e) {
        throw DbError(e.number(), e.userMessage(hebrew));
    }
    // Copies of the same file as it was before are of no further use.
    const QString prefix = QFileInfo(copy).fileName().section(QLatin1Char('-'), 0, 0);
    const QDir dir(folder_);
    for (const QString& old : dir.entryList({prefix + QStringLiteral("-*.sqlite")}, QDir::Files)) {
        if (dir.filePath(old) != copy)
            QFile::remove(dir.filePath(old));
    }
    if (report.skipped.isEmpty())
        return copy;
    // A copy that lacks something serves this run only: under another name, it is never taken
    // for the file's copy, and the next run reads the file again.
    const QString incomplete = incompletePath(copy);
    if (!QFile::rename(copy, incomplete)) {
        QFile::remove(copy);
        const ConversionError error(ConversionError::Kind::CannotWrite, jetPath,
                                    QStringLiteral("cannot rename %1").arg(copy),
                                    ConversionError::WriteProblem::Unknown, copy);
        throw DbError(error.number(), error.userMessage(hebrew));
    }
    incompleteThisRun_.insert(copy, incomplete);
    if (notice_)
        notice_(skippedMessage(jetPath, report, hebrew), hebrew);
    return incomplete;
}

} // namespace tavlino::db
