#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace tavlino {

// One file of the copy to the hard disk, as paths relative to the data drive and to the
// program directory.
struct CopyItem
{
    QString from;
    QString to;
};

// The files a copy to the hard disk takes, in copying order.
const QList<CopyItem>& HardDiskCopyItems();

// How a copy ended. A failure names the file that was being copied; every file copied before it
// is complete and kept, and no part of the failed one is left behind.
struct CopyOutcome
{
    enum class Failure { None, NoSpace, Read, Write };
    Failure failure = Failure::None;
    QString file; // the source (read, space) or the target (write) of the failure
    qint64 needed = 0; // NoSpace: bytes the copy needs, and what the volume has
    qint64 available = 0;
    QStringList copied; // targets written completely
    QStringList skipped; // sources that are not on the disk

    bool ok() const { return failure == Failure::None; }
};

using CopyProgress = std::function<void(qint64 copied, qint64 total)>;

// Copies items from sourceRoot to targetRoot. Names on the source are found without regard to
// letter case; a missing source is skipped. Each file is written under a temporary name and
// renamed over the target only once complete, so a target is either the old file or a whole
// copy. Free space is checked for the whole copy before the first byte is written.
CopyOutcome CopyFiles(const QList<CopyItem>& items, const QString& sourceRoot,
                      const QString& targetRoot, const CopyProgress& progress = {});

// The user's message for a failed copy, in the current language.
QString CopyFailureText(const CopyOutcome& outcome);

// Copies the data systems from the data drive to the program directory while the opening
// window tells the user to wait and shows the bytes copied; a failure is reported. Then the
// help database is opened, from the copy if there is one now.
void CopyDataToHardDisk();

} // namespace tavlino
