#include "platform/db/converter/jet_copy_cache.h"

#include "platform/db/engine_copy_format.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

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

QString JetCopyCache::copyFor(const QString& jetPath)
{
    const QString copy = copyPath(jetPath);
    if (QFileInfo::exists(copy))
        return copy;
    const bool hebrew = hebrew_ && hebrew_();
    if (!QDir().mkpath(folder_)) {
        const ConversionError error(ConversionError::Kind::CannotWrite, jetPath,
                                    QStringLiteral("cannot make %1").arg(folder_));
        throw DbError(error.number(), error.userMessage(hebrew));
    }
    try {
        const ProgressCallback progress
            = progressFactory_ ? progressFactory_(jetPath) : ProgressCallback();
        convertJetFile(jetPath, copy, options_, progress);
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
    return copy;
}

} // namespace tavlino::db
