#pragma once

#include "platform/db/converter/jet_converter.h"

#include <QHash>
#include <QString>

#include <functional>

namespace tavlino::db {

// Engine copies of Jet files, made once and kept in a cache folder. A copy belongs to one
// source path, size and modification time: a changed file gets a new copy and its old one goes.
class JetCopyCache
{
public:
    // Gives the progress display of one conversion; it lives as long as the conversion.
    using ProgressFactory = std::function<ProgressCallback(const QString& source)>;

    // folder: where the copies live; empty: the user's cache folder.
    explicit JetCopyCache(const QString& folder = {});

    const QString& folder() const { return folder_; }
    void setOptions(const ConversionOptions& options) { options_ = options; }
    void setProgressFactory(ProgressFactory factory) { progressFactory_ = std::move(factory); }
    // Whether messages for the user are in Hebrew; asked when an error is thrown.
    void setHebrew(std::function<bool()> hebrew) { hebrew_ = std::move(hebrew); }
    // Tells the user, before the copy is used, what a conversion had to leave out.
    using Notice = std::function<void(const QString& message, bool hebrew)>;
    void setNotice(Notice notice) { notice_ = std::move(notice); }

    // The path of the engine copy of jetPath, converting it first when there is no current
    // sound copy (a damaged one is made again). Throws DbError with a message for the user.
    QString copyFor(const QString& jetPath);

    // Where the copy of jetPath as it is now would be, made or not.
    QString copyPath(const QString& jetPath) const;

    static QString defaultFolder();

    // Copies up to this size are read whole to see that they are sound before they are used.
    static constexpr qint64 kCheckPagesUpTo = qint64(64) << 20;

private:
    static QString incompletePath(const QString& copy);
    static bool isSound(const QString& copy);
    void removeStaleParts() const;

    QString folder_;
    ConversionOptions options_;
    ProgressFactory progressFactory_;
    std::function<bool()> hebrew_;
    Notice notice_;
    QHash<QString, QString> incompleteThisRun_; // copy path → its incomplete copy
};

} // namespace tavlino::db
