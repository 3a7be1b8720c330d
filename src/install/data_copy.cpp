/*
 * Copies a fixed list of data files from the data drive into the program directory. CopyFiles
 * first plans the copy, matching source and target names without regard to letter case and
 * totalling the sizes. It then checks free space for the largest step, and copies the files one at
 * a time through copyOne, which feeds a running byte count to the progress callback.
 * CopyFailureText turns an outcome into the user's message. CopyDataToHardDisk wraps it all for
 * the opening window: it shows a wait message and progress, reports a failure, and then opens the
 * help database.
 */
#include "install/data_copy.h"

#include "core/app_state.h"
#include "core/database.h"
#include "core/messages.h"
#include "core/program_dir.h"
#include "core/texts.h"
#include "core/utilities.h"
#include "core/window_utilities.h"
#include "install/install_texts.h"
#include "platform/system/path_lookup.h"
#include "platform/system/system_services.h"
#include "shell/frm_opener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>

#include <vector>

namespace tavlino {

namespace {

constexpr qint64 ChunkSize = 256 * 1024;

QString megabytes(qint64 bytes)
{
    // One decimal in mebibytes: 1572864 bytes gives "1.5".
    return QString::number(bytes / (1024.0 * 1024.0), 'f', 1);
}

// The target path, reusing a folder or file of the same name in another letter case.
QString targetPath(const QString& targetRoot, const QString& relative)
{
    // Each part of relative is looked up in the path built so far; for "Zoraz/Tavlino.mdb" under a
    // root that holds "zoraz", the result is root/zoraz/Tavlino.mdb, so no second folder differing
    // only in case is made.
    QString path = targetRoot;
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString found = platform::findNameIgnoringCase(path, parts.at(i));
        path = JoinPath(path, found.isEmpty() ? parts.at(i) : found);
    }
    return path;
}

struct PlannedFile
{
    QString source;
    QString target;
    qint64 size = 0;
};

enum class FileResult { Copied, ReadFailed, WriteFailed };

// copiedTotal runs across all files of the plan, so progress shows the bytes of the whole copy,
// not of this file.
FileResult copyOne(const PlannedFile& file, qint64& copiedTotal, qint64 total,
                   const CopyProgress& progress)
{
    QFile in(file.source);
    if (!in.open(QIODevice::ReadOnly))
        return FileResult::ReadFailed;
    // Missing folders of the target are made first, as QSaveFile creates only the file.
    QDir().mkpath(QFileInfo(file.target).absolutePath());
    QSaveFile out(file.target);
    // Never write into the target itself: a half-written database must not be found later.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return FileResult::WriteFailed;
    std::vector<char> buffer(ChunkSize);
    qint64 copied = 0;
    for (;;) {
        const qint64 n = in.read(buffer.data(), ChunkSize);
        if (n < 0)
            return FileResult::ReadFailed; // out is discarded with its temporary file
        if (n == 0)
            break;
        if (out.write(buffer.data(), n) != n)
            return FileResult::WriteFailed;
        copied += n;
        copiedTotal += n;
        if (progress)
            progress(copiedTotal, total);
    }
    // A disc that drops out mid-file can look like an early end of the file.
    if (copied != file.size)
        return FileResult::ReadFailed;
    // commit renames the finished temporary file over the target; only then is the old target
    // replaced.
    if (!out.commit())
        return FileResult::WriteFailed;
    return FileResult::Copied;
}

} // namespace

const QList<CopyItem>& HardDiskCopyItems()
{
    // Paths are relative to the data drive (from) and to the program directory (to); the list
    // order is the copying order.
    static const QList<CopyItem> items {
        {QStringLiteral("Tavlino/Zuruzez/Tavlino.mdb"), QStringLiteral("Zuruzez/Tavlino.mdb")},
        {QStringLiteral("Tavlino/Zuruzez/Tavlino2.mdb"), QStringLiteral("Zuruzez/Tavlino2.mdb")},
        {QStringLiteral("Tavlino/Zoraz/Tavlino.mdb"), QStringLiteral("Zoraz/Tavlino.mdb")},
        {QStringLiteral("Tavlino/Zoraz/Tavlino2.mdb"), QStringLiteral("Zoraz/Tavlino2.mdb")},
        {QStringLiteral("Tavlino/Help.mdb"), QStringLiteral("Help.mdb")},
        {QStringLiteral("Tavlino/Version.ver"), QStringLiteral("Version.ver")},
    };
    return items;
}

CopyOutcome CopyFiles(const QList<CopyItem>& items, const QString& sourceRoot,
                      const QString& targetRoot, const CopyProgress& progress)
{
    CopyOutcome outcome;
    std::vector<PlannedFile> plan;
    qint64 total = 0;
    for (const CopyItem& item : items) {
        const QString source = platform::findPathIgnoringCase(sourceRoot, item.from);
        const QFileInfo info(source);
        // A source that cannot be found, or that is not a file, is recorded under its path as
        // listed rather than being copied.
        if (source.isEmpty() || !info.isFile()) {
            outcome.skipped << JoinPath(sourceRoot, item.from);
            continue;
        }
        plan.push_back({source, targetPath(targetRoot, item.to), info.size()});
        total += info.size();
    }

    // Files are copied one after the other, each old target freed only when its new copy is
    // renamed over it: the copy needs the most room while its largest step runs.
    const qint64 available = platform::systemServices().bytesAvailable(targetRoot);
    // A negative reading of the free space skips the check, and the copy goes ahead.
    if (available >= 0) {
        qint64 room = available;
        qint64 needed = 0;
        qint64 released = 0;
        // released is the room freed so far, old sizes minus new sizes. Example: file A is 100
        // bytes over an old 40 and file B is 50 bytes with no old file. A needs 100, after which
        // released is -60. B then needs 50+60=110, so 110 is compared with the room.
        for (const PlannedFile& file : plan) {
            needed = std::max(needed, file.size - released);
            const QFileInfo old(file.target);
            released += (old.isFile() ? old.size() : 0) - file.size;
        }
        if (needed > room) {
            outcome.failure = CopyOutcome::Failure::NoSpace;
            outcome.file = targetRoot;
            outcome.needed = needed;
            outcome.available = available;
            return outcome;
        }
    }

    qint64 copiedTotal = 0;
    if (progress)
        progress(0, total);
    // The first failure ends the copy; files copied before it stay in outcome.copied.
    for (const PlannedFile& file : plan) {
        switch (copyOne(file, copiedTotal, total, progress)) {
        case FileResult::Copied:
            outcome.copied << file.target;
            break;
        case FileResult::ReadFailed:
            outcome.failure = CopyOutcome::Failure::Read;
            outcome.file = file.source;
            return outcome;
        case FileResult::WriteFailed:
            outcome.failure = CopyOutcome::Failure::Write;
            outcome.file = file.target;
            return outcome;
        }
    }
    return outcome;
}

QString CopyFailureText(const CopyOutcome& outcome)
{
    const QString file = QDir::toNativeSeparators(outcome.file);
    QString detail;
    switch (outcome.failure) {
    case CopyOutcome::Failure::None:
        return QString();
    case CopyOutcome::Failure::NoSpace:
        detail = PickByLanguage(texts::NoSpace)
                     .arg(file, megabytes(outcome.needed), megabytes(outcome.available));
        break;
    case CopyOutcome::Failure::Read:
        detail = PickByLanguage(texts::ReadFailed).arg(file);
        break;
    case CopyOutcome::Failure::Write:
        detail = PickByLanguage(texts::WriteFailed).arg(file);
        break;
    }
    // Each failure's detail is set into the common "copy failed" text; None gives an empty text.
    return PickByLanguage(texts::CopyFailed).arg(detail);
}

void CopyDataToHardDisk()
{
    // Only a visible opening window shows the wait message and progress; otherwise the copy runs
    // without them.
    Opener* opener = LoadedOpener();
    if (opener && !opener->isVisible())
        opener = nullptr;
    QString remembered;
    if (opener) {
        remembered = opener->lblMessage->text();
        opener->lblMessage->setText(PickByLanguage(texts::PleaseWait));
        opener->repaint();
        // Processes the pending events so the wait message appears before the copy blocks.
        QCoreApplication::processEvents();
    }

    const QString programDir = ProgramDirectory();
    // The two system folders are made when no folder of that name exists in any letter case.
    for (const QString& folder : {QStringLiteral("Zuruzez"), QStringLiteral("Zoraz")}) {
        if (platform::findNameIgnoringCase(programDir, folder).isEmpty())
            QDir(programDir).mkdir(folder);
    }
    const CopyOutcome outcome = CopyFiles(
        HardDiskCopyItems(), appState().DataDrive, programDir, [opener](qint64 done, qint64 all) {
            if (!opener)
                return;
            opener->showProgress(done, all);
            // Repaints the progress; user input waits until the copy is over.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    if (opener)
        opener->showProgress(0, 0);
    if (!outcome.ok()) {
        // The pointer is normal while the message is read, and the hourglass comes back afterwards
        // for the work that follows.
        ShowNormal();
        ShowExclamation(ErrorTitle(), CopyFailureText(outcome));
        ShowBusy();
    }

    // Opened whether the copy succeeded or not.
    OpenHelpDatabase();
    if (opener)
        opener->lblMessage->setText(remembered);
}

} // namespace tavlino
