#include "platform/db/converter/jet_converter.h"

#include "platform/db/engine_copy_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <unistd.h>

namespace tavlino::db {

namespace {

constexpr const char* kReaderName = "tavlino-mdb-reader";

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

QString messageText(ConversionError::Kind kind, const QString& source, bool hebrew)
{
    const QString file = QDir::toNativeSeparators(source);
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
    case ConversionError::Kind::CannotWrite:
        return hebrew ? QStringLiteral("אי אפשר לכתוב עותק עבודה של קובץ מסד הנתונים \"%1\". "
                                       "ייתכן שהדיסק מלא.")
                            .arg(file)
                      : QStringLiteral("A working copy of the database file \"%1\" cannot be "
                                       "written. The disk may be full.")
                            .arg(file);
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

// The reader's report lines, as they arrive.
class ReportParser
{
public:
    ConversionProgress progress;
    ConversionReport report;
    bool done = false;
    QString errorKind;
    QString errorText;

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
        const QString word = text.section(QLatin1Char(' '), 0, 0);
        const QString rest = text.section(QLatin1Char(' '), 1);
        if (word == QLatin1String("started")) {
            progress.tables = rest.section(QLatin1Char(' '), 0, 0).toInt();
            progress.rowsTotal = rest.section(QLatin1Char(' '), 1, 1).toLongLong();
        } else if (word == QLatin1String("progress")) {
            progress.rowsDone = rest.toLongLong();
        } else if (word == QLatin1String("note")) {
            report.notes << rest;
        } else if (word == QLatin1String("error")) {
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
    if (word == QLatin1String("notjet"))
        return ConversionError::Kind::NotJet;
    if (word == QLatin1String("write"))
        return ConversionError::Kind::CannotWrite;
    return ConversionError::Kind::Damaged;
}

} // namespace

ConversionError::ConversionError(Kind kind, const QString& source, const QString& detail)
    : DbError(errorNumber(kind), messageText(kind, source, false))
    , kind_(kind)
    , source_(source)
    , detail_(detail)
{ }

QString ConversionError::userMessage(bool hebrew) const
{
    return messageText(kind_, source_, hebrew);
}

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
    if (!sourceInfo.isFile())
        throw ConversionError(Kind::NotJet, source, QStringLiteral("no such file"));

    // The copy grows under a name of its own and takes its real name only when whole.
    const QString partial = QStringLiteral("%1.part%2").arg(destination).arg(getpid());
    QFile::remove(partial);
    QFile::remove(EngineCopyWriter::buildingPath(partial));

    QProcess reader;
    reader.setProgram(options.readerProgram.isEmpty() ? defaultReaderProgram()
                                                      : options.readerProgram);
    QStringList args;
    if (!options.jet3Codec.isEmpty())
        args << QStringLiteral("--codec") << QString::fromLatin1(options.jet3Codec);
    args << sourceInfo.absoluteFilePath() << partial;
    reader.setArguments(args);
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    reader.start(QIODevice::ReadOnly);
    if (!reader.waitForStarted(30000))
        throw ConversionError(Kind::ReaderMissing, source,
                              QStringLiteral("%1: %2").arg(reader.program(), reader.errorString()));

    const qint64 deadline
        = options.baseTimeoutMs + sourceInfo.size() / (1 << 20) * options.timeoutMsPerMegabyte;
    QElapsedTimer total;
    QElapsedTimer silence;
    total.start();
    silence.start();
    ReportParser parser;
    bool stopped = false;
    for (;;) {
        if (reader.waitForReadyRead(100)) {
            parser.feed(reader.readAllStandardOutput());
            silence.restart();
        } else if (reader.state() == QProcess::NotRunning) {
            break;
        }
        if (silence.elapsed() > options.stallTimeoutMs || total.elapsed() > deadline) {
            reader.kill();
            reader.waitForFinished(5000);
            stopped = true;
            break;
        }
        if (progress)
            progress(parser.progress);
    }
    parser.feed(reader.readAllStandardOutput());

    const auto fail = [&](Kind kind, const QString& detail) {
        QFile::remove(partial);
        QFile::remove(EngineCopyWriter::buildingPath(partial)); // a reader ended while writing
        throw ConversionError(kind, source, detail);
    };
    if (stopped)
        fail(Kind::TimedOut, QStringLiteral("the reader stopped answering and was ended"));
    if (reader.exitStatus() == QProcess::CrashExit)
        fail(Kind::Crashed, QStringLiteral("the reader crashed"));
    if (reader.exitCode() != 0 || !parser.done) {
        if (parser.errorKind.isEmpty())
            fail(Kind::Damaged,
                 QStringLiteral("the reader ended with code %1").arg(reader.exitCode()));
        fail(kindFromReader(parser.errorKind), parser.errorText);
    }
    // rename() replaces an older copy in one step, so a reader of the old one is never left
    // with half a file.
    if (std::rename(QFile::encodeName(partial).constData(),
                    QFile::encodeName(destination).constData())
        != 0)
        fail(Kind::CannotWrite, QStringLiteral("cannot rename %1 to %2").arg(partial, destination));

    ConversionReport report = parser.report;
    report.tables = parser.progress.tables;
    report.rows = parser.progress.rowsDone;
    if (progress) {
        ConversionProgress last = parser.progress;
        last.rowsTotal = std::max(last.rowsTotal, last.rowsDone);
        progress(last);
    }
    return report;
}

} // namespace tavlino::db
