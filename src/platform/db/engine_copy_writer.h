#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace tavlino::db {

// Column types of an engine copy, as Jet's types map onto them.
enum class ColumnType {
    Boolean, // Jet Yes/No: stored 0 or 1
    Byte, // Jet Byte
    Integer, // Jet Integer (16-bit)
    Long, // Jet Long Integer and AutoNumber (32-bit)
    Currency, // stored as a real number
    Single,
    Double,
    DateTime, // stored as ISO 8601 text
    Text, // Jet Text (short), COLLATE NOCASE
    Memo, // Jet Memo (long text), COLLATE NOCASE
    Binary, // Jet Binary, OLE Object
    Guid, // Jet Replication ID, stored as text
    Numeric, // Jet Decimal, stored as text of its digits
};

struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0; // declared size in characters or bytes where Jet keeps one; 0 = none
    bool required = false;
};

struct IndexColumn
{
    QString name;
    bool descending = false;
};

// An index under its stored (Jet) name, which need only be unique within its table.
struct IndexDef
{
    QString name;
    QList<IndexColumn> columns;
    bool unique = false;
    bool primary = false;
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;
};

// Writes an engine copy: an SQLite file with NOCASE text columns and the catalog that maps a
// table's stored index names to SQLite indexes. The sample tool and the .mdb converter both
// write through it, so every copy has the same shape. Throws DbError on any failure; the file
// is complete only after finish() returns.
class EngineCopyWriter
{
public:
    // Creates path anew (an existing file is replaced). Until finish() the rows go to
    // buildingPath(path), which finish() compacts into path and removes.
    explicit EngineCopyWriter(const QString& path);
    ~EngineCopyWriter();
    EngineCopyWriter(const EngineCopyWriter&) = delete;
    EngineCopyWriter& operator=(const EngineCopyWriter&) = delete;

    // Creates the table; its indexes are built in finish(), after the rows are in.
    void createTable(const TableDef& table);

    // Appends one row to a table made by createTable. values are in column order; a null
    // QVariant is NULL; QString for text and memo, QByteArray for binary, integers, doubles
    // and bools as such.
    void insertRow(const QString& table, const QVariantList& values);

    // Builds the indexes, writes the catalog and closes the file.
    void finish();

    // Where a writer for path keeps its rows until finish(); left behind only when the
    // writing process is killed.
    static QString buildingPath(const QString& path);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tavlino::db
