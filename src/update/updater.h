#pragma once

#include <QString>

#include <array>
#include <functional>

namespace tavlino::update {

struct UpdateEntry
{
    QString source; // in the folder Update is started from
    QString target; // in the installed program's folder
};

// The files an update replaces, in the order they are replaced.
const std::array<UpdateEntry, 3>& updateTable();

enum class MessageIcon { Stop, Information };

struct UpdateMessage
{
    MessageIcon icon;
    QString title;
    QString text;
};

struct UpdateSetup
{
    QString keyFile; // names the installed program
    QString sourceFolder; // holds Update.001 to Update.003
    // Called after each block written to a target's temporary file (target name, bytes so far).
    std::function<void(const QString& target, qint64 written)> progress;
};

// Replaces the installed program's files with the update files and says how it went. Each target
// is written beside itself under a temporary name and renamed over it, so an interruption at
// any moment leaves every target whole, either old or new.
UpdateMessage runUpdate(const UpdateSetup& setup);

// The temporary names a replacement writes under; what a killed update left is removed by the
// next one.
QString temporaryPrefixFor(const QString& target);

} // namespace tavlino::update
