#pragma once

#include "platform/db/engine_copy_writer.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>

namespace tavlino::db {

struct JetReadOptions
{
    // Jet 3 files carry 8-bit text in the code page of the Windows that wrote them; the data
    // disks were written on Hebrew Windows.
    QByteArray jet3Codec = "windows-1255";
};

// Something the reader left out of the copy; the copy holds everything else.
struct JetNote
{
    enum class Kind {
        Value, // a value of table's column item left empty or cut short
        Index, // table's index item left out
        Table, // table (or the rest of it) left out
        More, // further notes were not sent
    };
    Kind kind = Kind::Value;
    QString table;
    QString item;
    QString text; // the whole note in English, for a terminal
};

// What the reader reports while it works.
struct JetReadEvents
{
    std::function<void(int tables, qint64 rows)> started;
    std::function<void(qint64 rowsDone)> progress;
    std::function<void(const JetNote& note)> note;
    // Every row is read; what remains is building the indexes, without libmdb.
    std::function<void()> finishing;
};

// Why a Jet file could not be read.
class JetReadError : public std::runtime_error
{
public:
    enum class Kind { NotJet, Damaged, CannotWrite };
    JetReadError(Kind kind, const QString& detail)
        : std::runtime_error(detail.toStdString())
        , kind_(kind)
        , detail_(detail)
    { }
    Kind kind() const { return kind_; }
    const QString& detail() const { return detail_; }

private:
    Kind kind_;
    QString detail_;
};

// Reads every user table of the Jet file at source (columns, rows, long values whole, indexes)
// into writer, then finishes it. libmdb may loop or crash on a damaged file, so this runs only
// inside the reader process, never in the program. Throws JetReadError.
void readJetFile(const QString& source, EngineCopyWriter& writer, const JetReadOptions& options,
                 const JetReadEvents& events);

} // namespace tavlino::db
