#pragma once

#include "platform/db/converter/jet_reader.h"
#include "platform/db/db_error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavlino::db {

struct ConversionProgress
{
    int tables = 0;
    qint64 rowsDone = 0;
    qint64 rowsTotal = 0; // as the file's table headers state it; 0 until known
    bool started = false; // the reader has found the tables and reads their rows
};

// Called about ten times a second while a conversion runs, also when nothing moved, so that a
// progress display stays alive.
using ProgressCallback = std::function<void(const ConversionProgress&)>;

struct ConversionOptions
{
    QByteArray jet3Codec = "windows-1255";
    // The reader reports at least every few hundred milliseconds while it works; silence for
    // this long means libmdb is looping on a damaged file.
    int stallTimeoutMs = 5000;
    // A ceiling on the whole conversion, for a reader that talks but never ends.
    int baseTimeoutMs = 60000;
    int timeoutMsPerMegabyte = 2000;
    // The reader program; empty: the one installed beside the running program.
    QString readerProgram;
};

struct ConversionReport
{
    int tables = 0;
    qint64 rows = 0;
    QStringList notes; // what was left out or could not be read whole, in English
    QList<JetNote> skipped; // what of the data the copy lacks (no index), for the user
};

// What a conversion of source left out, told to the user before its copy is used; empty when
// the copy holds the whole file.
QString skippedMessage(const QString& source, const ConversionReport& report, bool hebrew);

class ConversionError : public DbError
{
public:
    enum class Kind { NotJet, Damaged, TimedOut, Crashed, CannotWrite, ReaderMissing };
    // Why a copy cannot be written (Kind::CannotWrite only).
    enum class WriteProblem {
        Unknown,
        DiskFull,
        NoFolder, // the destination's folder does not exist
        IsFolder, // the destination is a folder
        NoPermission,
        IsSource, // the destination is the source itself
        NotACopy, // the destination is a file other than an engine copy, never replaced
    };

    ConversionError(Kind kind, const QString& source, const QString& detail,
                    WriteProblem problem = WriteProblem::Unknown, const QString& destination = {});

    Kind kind() const { return kind_; }
    WriteProblem writeProblem() const { return problem_; }
    const QString& source() const { return source_; }
    // What went wrong inside, for a terminal or a bug report.
    const QString& detail() const { return detail_; }
    // The message for the user, in Hebrew or English.
    QString userMessage(bool hebrew) const;

private:
    Kind kind_;
    QString source_;
    QString detail_;
    WriteProblem problem_;
    QString destination_;
};

// Converts the Jet file source into an engine copy at destination, in the reader process.
// destination appears only when the copy is whole and on the disk; it may replace an engine
// copy, never any other file. Throws ConversionError.
ConversionReport convertJetFile(const QString& source, const QString& destination,
                                const ConversionOptions& options = {},
                                const ProgressCallback& progress = {});

// The reader program beside the running program, or the one of the build tree.
QString defaultReaderProgram();

} // namespace tavlino::db
