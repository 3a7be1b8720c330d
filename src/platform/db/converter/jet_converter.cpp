/*
 * Converts a Jet database file into a working copy by running a separate reader program and
 * reading the report lines it writes to standard output. convertJetFile checks the source and the
 * destination, starts the reader on a partial file named with the process id, and polls its output
 * every 100 ms against a silence limit and an overall deadline. ReportParser gathers progress,
 * notes and the reader's error line from that output. Each way the run can end badly becomes a
 * ConversionError with a kind and, for write failures, a cause; messageText and skippedMessage
 * turn these into English or Hebrew text for the user.
 */
#include "platform/db/converter/jet_converter.h"

#include "platform/db/database.h"
#include "platform/db/engine_copy_format.h"
#include "platform/db/engine_copy_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace tavlino::db {

namespace {

constexpr const char* kReaderName = "tavlino-mdb-reader";

// CannotWrite and ReaderMissing count as disk errors; every other kind counts as not a database.
int errorNumber(ConversionError::Kind kind)
{
    switch (kind) {
    case ConversionError::Kind::CannotWrite:
    case ConversionError::Kind::ReaderMissing:
        return errors::DiskError;
    default:
        return errors::NotADatabase;
    }
}

// Unknown yields an empty text, which makes messageText fall back to the sentence without a
// reason.
QString writeProblemText(ConversionError::WriteProblem problem, const QString& destination,
                         bool hebrew)
{
    using Problem = ConversionError::WriteProblem;
    const QString target = QDir::toNativeSeparators(destination);
    const QString folder = QDir::toNativeSeparators(QFileInfo(destination).absolutePath());
    switch (problem) {
    case Problem::DiskFull:
        return hebrew ? QStringLiteral("הדיסק מלא.") : QStringLiteral("The disk is full.");
    case Problem::NoFolder:
        return hebrew ? QStringLiteral("התיקייה \"%1\" אינה קיימת.").arg(folder)
                      : QStringLiteral("The folder \"%1\" does not exist.").arg(folder);
    case Problem::IsFolder:
        return hebrew ? QStringLiteral("\"%1\" היא תיקייה.").arg(target)
                      : QStringLiteral("\"%1\" is a folder.").arg(target);
    case Problem::NoPermission:
        return hebrew ? QStringLiteral("אין הרשאה לכתוב ב-\"%1\".").arg(folder)
                      : QStringLiteral("There is no permission to write in \"%1\".").arg(folder);
    case Problem::IsSource:
        return hebrew ? QStringLiteral("היעד הוא קובץ המקור עצמו.")
                      : QStringLiteral("The destination is the source file itself.");
    case Problem::NotACopy:
        return hebrew
            ? QStringLiteral("\"%1\" אינו עותק עבודה של התוכנית, ולכן אינו מוחלף.").arg(target)
            : QStringLiteral("\"%1\" is not a working copy made by this program, so "
                             "it is not replaced.")
                  .arg(target);
    case Problem::Unknown:
        break;
    }
    return {};
}

QString messageText(ConversionError::Kind kind, const QString& source, bool hebrew,
                    ConversionError::WriteProblem problem, const QString& destination)
{
    const QString file = QDir::toNativeSeparators(source);
    // Damaged, TimedOut and Crashed share one text: to the user each means the file could not be
    // read.
    switch (kind) {
    case ConversionError::Kind::NotJet:
        return hebrew
            ? QStringLiteral("הקובץ \"%1\" אינו מסד נתונים שהתוכנית יכולה לקרוא.").arg(file)
            : QStringLiteral("The file \"%1\" is not a database this program can read.").arg(file);
    case ConversionError::Kind::Damaged:
    case ConversionError::Kind::TimedOut:
    case ConversionError::Kind::Crashed:
        return hebrew
            ? QStringLiteral("קובץ מסד הנתונים \"%1\" פגום ואי אפשר לקרוא אותו.").arg(file)
            : QStringLiteral("The database file \"%1\" is damaged and cannot be read.").arg(file);
    case ConversionError::Kind::CannotWrite: {
        const QString why = writeProblemText(problem, destination, hebrew);
        if (!why.isEmpty())
            return hebrew ? QStringLiteral("אי אפשר לכתוב עותק עבודה של קובץ מסד הנתונים "
                                           "\"%1\". %2")
                                .arg(file, why)
                          : QStringLiteral("A working copy of the database file \"%1\" cannot be "
                                           "written. %2")
                                .arg(file, why);
        return hebrew
            ? QStringLiteral("אי אפשר לכתוב עותק עבודה של קובץ מסד הנתונים \"%1\".").arg(file)
            : QStringLiteral("A working copy of the database file \"%1\" cannot be "
                             "written.")
                  .arg(file);
    }
    case ConversionError::Kind::ReaderMissing:
        return hebrew ? QStringLiteral("רכיב קריאת מסדי הנתונים של התוכנית חסר, ולכן אי אפשר "
                                       "לפתוח את \"%1\". יש להתקין את התוכנית מחדש.")
                            .arg(file)
                      : QStringLiteral("The program's database reader is missing, so \"%1\" "
                                       "cannot be opened. Please install the program again.")
                            .arg(file);
    }
    return {};
}

// Why a file cannot be written at destination, found before the reader starts; Unknown when
// nothing stands in the way.
ConversionError::WriteProblem destinationProblem(const QString& source, const QString& destination)
{
    using Problem = ConversionError::WriteProblem;
    // The checks run in order: folder, then an existing target (same file as the source, a folder,
    // not a copy), then permission; the first that fails is the answer.
    const QByteArray target = QFile::encodeName(destination);
    const QByteArray folder = QFile::encodeName(QFileInfo(destination).absolutePath());
    struct stat folderInfo = {};
    if (stat(folder.constData(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode))
        return Problem::NoFolder;
    struct stat targetInfo = {};
    if (stat(target.constData(), &targetInfo) == 0) {
        struct stat sourceInfo = {};
        // Comparing device and inode catches the source under any other path or hard link, not
        // only an equal name.
        if (stat(QFile::encodeName(source).constData(), &sourceInfo) == 0
            && sourceInfo.st_dev == targetInfo.st_dev && sourceInfo.st_ino == targetInfo.st_ino)
            return Problem::IsSource;
        if (S_ISDIR(targetInfo.st_mode))
            return Problem::IsFolder;
        // An earlier copy, even a damaged one, is replaced; nothing else ever is.
        if (!S_ISREG(targetInfo.st_mode)
            || checkEngineCopy(destination, false) == CopyState::Foreign)
            return Problem::NotACopy;
    }
    // Creating the partial file and renaming it both need write and search permission on the
    // folder.
    if (access(folder.constData(), W_OK | X_OK) != 0)
        return Problem::NoPermission;
    return Problem::Unknown;
}

// A write that failed in the reader: a full disk is told as such.
ConversionError::WriteProblem writeFailure(const QString& destination, qint64 sourceSize)
{
    struct statvfs info = {};
    // Free space open to ordinary users is set against the larger of the source size and 1 MiB.
    // Example: with a 300 KiB source and 512 KiB free, the threshold is 1 MiB, so this gives
    // DiskFull; with a 50 MiB source and 80 MiB free it gives Unknown.
    if (statvfs(QFile::encodeName(QFileInfo(destination).absolutePath()).constData(), &info) == 0
        && qint64(info.f_bavail) * qint64(info.f_frsize) < std::max<qint64>(sourceSize, 1 << 20))
        return ConversionError::WriteProblem::DiskFull;
    return ConversionError::WriteProblem::Unknown;
}

// Makes what was written to path (a file, or a folder's entries) survive a power cut.
void flushToDisk(const QString& path)
{
    // Failures to open or sync are ignored. A folder opened read-only can be synced too, which
    // makes a rename inside it durable.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

// The reader's report lines, as they arrive.
class ReportParser
{
public:
    ConversionProgress progress;
    ConversionReport report;
    bool done = false;
    QString errorKind;
    QString errorText;

    // Output arrives in arbitrary chunks, so only complete newline-ended lines are parsed and the
    // rest waits for the next feed. Example: "progress 12\nprog" parses one line and keeps "prog".
    void feed(const QByteArray& bytes)
    {
        pending_ += bytes;
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            line(QString::fromUtf8(pending_.left(end)));
            pending_.remove(0, end + 1);
        }
    }

private:
    void line(const QString& text)
    {
        // The first word names the line's kind; rest is everything after the first space.
        const QString word = text.section(QLatin1Char(' '), 0, 0);
        const QString rest = text.section(QLatin1Char(' '), 1);
        if (word == QLatin1String("started")) {
            progress.started = true;
            // A started line reads as "started <tables> <rows>"; text that is not a number turns
            // into 0.
            progress.tables = rest.section(QLatin1Char(' '), 0, 0).toInt();
            progress.rowsTotal = rest.section(QLatin1Char(' '), 1, 1).toLongLong();
        } else if (word == QLatin1String("progress")) {
            progress.rowsDone = rest.toLongLong();
        } else if (word == QLatin1String("note")) {
            const QStringList fields = rest.split(QLatin1Char('\t'));
            static const QStringList kinds {QStringLiteral("value"), QStringLiteral("index"),
                                            QStringLiteral("table"), QStringLiteral("more")};
            JetNote note;
            // The word's position in kinds becomes the Kind value; a missing or unknown word gives
            // position -1, raised to 0.
            note.kind = JetNote::Kind(std::max<qsizetype>(0, kinds.indexOf(fields.value(0))));
            note.table = fields.value(1);
            note.item = fields.value(2);
            note.text = fields.value(3);
            // Every note's text goes into notes, but index notes never reach skipped, so they
            // alone never make skippedMessage speak.
            report.notes << note.text;
            // An index libmdb cannot describe costs a seek its speed, no row or value.
            if (note.kind != JetNote::Kind::Index)
                report.skipped << note;
        } else if (word == QLatin1String("error")) {
            // An error line reads as "error <kind> <text>"; a later one replaces an earlier one.
            errorKind = rest.section(QLatin1Char(' '), 0, 0);
            errorText = rest.section(QLatin1Char(' '), 1);
        } else if (word == QLatin1String("done")) {
            done = true;
        }
    }

    QByteArray pending_;
};

ConversionError::Kind kindFromReader(const QString& word)
{
    // Any other word, an empty one included, counts as damage.
    if (word == QLatin1String("notjet"))
        return ConversionError::Kind::NotJet;
    if (word == QLatin1String("write"))
        return ConversionError::Kind::CannotWrite;
    return ConversionError::Kind::Damaged;
}

} // namespace

ConversionError::ConversionError(Kind kind, const QString& source, const QString& detail,
                                 WriteProblem problem, const QString& destination)
    : DbError(errorNumber(kind), messageText(kind, source, false, problem, destination))
    , kind_(kind)
    , source_(source)
    , detail_(detail)
    , problem_(problem)
    , destination_(destination)
{ }

QString ConversionError::userMessage(bool hebrew) const
{
    return messageText(kind_, source_, hebrew, problem_, destination_);
}

QString skippedMessage(const QString& source, const ConversionReport& report, bool hebrew)
{
    // Nothing skipped gives an empty message, so the caller can tell that no warning is needed.
    if (report.skipped.isEmpty())
        return {};
    // Values are counted by table and field: a damaged page can empty hundreds of them.
    QStringList lines;
    QMap<QPair<QString, QString>, int> values;
    for (const JetNote& note : report.skipped) {
        switch (note.kind) {
        case JetNote::Kind::Value:
            // Example: three value notes for table A, field B add up to one line saying 3 values;
            // value lines come first in key order, then table and more lines in arrival order.
            ++values[{note.table, note.item}];
            break;
        case JetNote::Kind::Index:
            break;
        case JetNote::Kind::Table:
            lines << (hebrew ? QStringLiteral("טבלה %1: לא נקראה כולה").arg(note.table)
                             : QStringLiteral("table %1: not read whole").arg(note.table));
            break;
        case JetNote::Kind::More:
            lines << (hebrew ? QStringLiteral("ועוד") : QStringLiteral("and more"));
            break;
        }
    }
    QStringList valueLines;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        valueLines << (hebrew ? QStringLiteral("טבלה %1, שדה %2: %3 ערכים נותרו ריקים או חלקיים")
                              : QStringLiteral("table %1, field %2: %3 values left empty or cut"))
                          .arg(it.key().first, it.key().second)
                          .arg(it.value());
    lines = valueLines + lines;
    const QString file = QDir::toNativeSeparators(source);
    return (hebrew ? QStringLiteral("חלקים מקובץ מסד הנתונים \"%1\" פגומים ולא נקראו:\n%2\n"
                                    "התוכנית תמשיך במה שנקרא, ותקרא את הקובץ שוב בהפעלה הבאה.")
                   : QStringLiteral("Parts of the database file \"%1\" are damaged and could not "
                                    "be read:\n%2\nThe program goes on with what was read and "
                                    "reads the file again at its next start."))
        .arg(file, lines.join(QLatin1Char('\n')));
}

// The reader beside the executable wins; otherwise a build-tree reader, if one was compiled in.
// Failing both, the path beside the executable is still returned, so starting it fails and becomes
// ReaderMissing.
QString defaultReaderProgram()
{
    const QString beside
        = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kReaderName);
    if (QFileInfo(beside).isExecutable())
        return beside;
#ifdef TAVLINO_MDB_READER_BUILD_PATH
    // Programs run from the build tree find the reader where it was built.
    const QString built = QStringLiteral(TAVLINO_MDB_READER_BUILD_PATH);
    if (QFileInfo(built).isExecutable())
        return built;
#endif
    return beside;
}

ConversionReport convertJetFile(const QString& source, const QString& destination,
                                const ConversionOptions& options, const ProgressCallback& progress)
{
    using Kind = ConversionError::Kind;
    const QFileInfo sourceInfo(source);
    // A missing source is reported as not a database, before anything is written.
    if (!sourceInfo.isFile())
        throw ConversionError(Kind::NotJet, source, QStringLiteral("no such file"));
    if (const auto problem = destinationProblem(source, destination);
        problem != ConversionError::WriteProblem::Unknown)
        throw ConversionError(Kind::CannotWrite, source,
                              QStringLiteral("cannot write %1").arg(destination), problem,
                              destination);

    // The copy grows under a name of its own and takes its real name only when whole.
    const QString partial = QStringLiteral("%1.part%2").arg(destination).arg(getpid());
    QFile::remove(partial);
    QFile::remove(EngineCopyWriter::buildingPath(partial));

    QProcess reader;
    reader.setProgram(options.readerProgram.isEmpty() ? defaultReaderProgram()
                                                      : options.readerProgram);
    QStringList args;
    // The codec option is passed only when one is set.
    if (!options.jet3Codec.isEmpty())
        args << QStringLiteral("--codec") << QString::fromLatin1(options.jet3Codec);
    args << sourceInfo.absoluteFilePath() << partial;
    reader.setArguments(args);
    // No input is given and diagnostics are discarded; only standard output is read.
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    reader.start(QIODevice::ReadOnly);
    // A reader that cannot be started within 30 seconds counts as missing.
    if (!reader.waitForStarted(30000))
        throw ConversionError(Kind::ReaderMissing, source,
                              QStringLiteral("%1: %2").arg(reader.program(), reader.errorString()));

    // Integer megabytes: with a 60,000 ms base and 1,000 ms per megabyte, a 250 MiB source gets
    // 310,000 ms, and a 1.9 MiB one counts as 1 MiB.
    const qint64 deadline
        = options.baseTimeoutMs + sourceInfo.size() / (1 << 20) * options.timeoutMsPerMegabyte;
    QElapsedTimer total;
    QElapsedTimer silence;
    total.start();
    silence.start();
    ReportParser parser;
    bool stopped = false;
    // Each pass waits up to 100 ms for output; silence restarts whenever output arrives. The loop
    // ends when the reader has exited and nothing is left to read, or when a limit is passed. The
    // callback gets the latest progress on every pass, even without new output.
    for (;;) {
        if (reader.waitForReadyRead(100)) {
            parser.feed(reader.readAllStandardOutput());
            silence.restart();
        } else if (reader.state() == QProcess::NotRunning) {
            break;
        }
        if (silence.elapsed() > options.stallTimeoutMs || total.elapsed() > deadline) {
            // A reader past either limit is killed and given up to 5 seconds to go before the run
            // is declared stopped.
            reader.kill();
            reader.waitForFinished(5000);
            stopped = true;
            break;
        }
        if (progress)
            progress(parser.progress);
    }
    // Output written just before exit may still wait unread after the loop.
    parser.feed(reader.readAllStandardOutput());

    // fail removes the partial files and throws, so it never returns and each call below ends the
    // conversion. Only CannotWrite looks at free space to tell a full disk.
    const auto fail = [&](Kind kind, const QString& detail) {
        QFile::remove(partial);
        QFile::remove(EngineCopyWriter::buildingPath(partial)); // a reader ended while writing
        throw ConversionError(kind, source, detail,
                              kind == Kind::CannotWrite
                                  ? writeFailure(destination, sourceInfo.size())
                                  : ConversionError::WriteProblem::Unknown,
                              destination);
    };
    if (stopped)
        fail(Kind::TimedOut, QStringLiteral("the reader stopped answering and was ended"));
    // A crash is tested before the exit code, since that code means nothing after a crash.
    if (reader.exitStatus() == QProcess::CrashExit)
        fail(Kind::Crashed, QStringLiteral("the reader crashed"));
    // A non-zero exit or a missing done line is a failure; the reader's error line picks the kind,
    // and without one the exit code is reported as damage.
    if (reader.exitCode() != 0 || !parser.done) {
        if (parser.errorKind.isEmpty())
            fail(Kind::Damaged,
                 QStringLiteral("the reader ended with code %1").arg(reader.exitCode()));
        fail(kindFromReader(parser.errorKind), parser.errorText);
    }
    // rename() replaces an older copy in one step, so a reader of the old one is never left
    // with half a file. The copy's bytes reach the disk first: after a power cut the name must
    // not stand for a file whose pages never got there.
    flushToDisk(partial);
    if (std::rename(QFile::encodeName(partial).constData(),
                    QFile::encodeName(destination).constData())
        != 0)
        fail(Kind::CannotWrite, QStringLiteral("cannot rename %1 to %2").arg(partial, destination));
    // Syncing the folder makes the rename itself survive a power cut.
    flushToDisk(QFileInfo(destination).absolutePath());

    ConversionReport report = parser.report;
    // Tables and rows come from the reader's progress lines, not from the notes.
    report.tables = parser.progress.tables;
    report.rows = parser.progress.rowsDone;
    if (progress) {
        ConversionProgress last = parser.progress;
        // Raising the total to at least the rows done gives a full last report: a total of 0 with
        // 5,000 rows done becomes 5,000 of 5,000.
        last.rowsTotal = std::max(last.rowsTotal, last.rowsDone);
        progress(last);
    }
    return report;
}

} // namespace tavlino::db
