#pragma once

#include "platform/db/converter/jet_converter.h"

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

    // The path of the engine copy of jetPath, converting it first when there is no current
    // copy. Throws DbError with a message for the user.
    QString copyFor(const QString& jetPath);

    // Where the copy of jetPath as it is now would be, made or not.
    QString copyPath(const QString& jetPath) const;

    static QString defaultFolder();

private:
    QString folder_;
    ConversionOptions options_;
    ProgressFactory progressFactory_;
    std::function<bool()> hebrew_;
};

} // namespace tavlino::db
