#pragma once

#include "platform/db/engine_copy_writer.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace tavlino::db {

class Database;
class Recordset;
struct RowSource;

// Used by Database to make its recordsets.
std::shared_ptr<Recordset> openResultSet(const std::shared_ptr<Database>& db,
                                         const QString& jetSql);
std::shared_ptr<Recordset> openTableCursor(const std::shared_ptr<Database>& db,
                                           const QString& tableName);

// A result set of a statement or a table cursor, as Jet's recordsets were: a current record
// that moves, fields read by name, and for tables an index set by its stored name and Seek.
// Rows are fetched from SQLite as the cursor reaches them; RecordCount counts the rows reached
// so far and is complete after moveLast(). Operations without a current record throw DbError
// (NoCurrentRecord).
class Recordset
{
public:
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    int recordCount() const;

    int fieldCount() const;
    QString fieldName(int index) const;
    ColumnType fieldType(int index) const;
    // By name or alias, letter case ignored; "Table.Field" also finds a field of that table.
    // A Null field is an invalid QVariant; texts are QString, binary QByteArray, Yes/No bool.
    QVariant value(const QString& name) const;
    QVariant value(int index) const;

    // Result sets only: the whole numbers in field index of the current row and every row after
    // it, read without a QVariant each (a search reads a hundred thousand concept numbers);
    // rows where the field is Null or not a number are left out. The cursor ends after the
    // last row.
    std::vector<qint64> readNumbers(int index);

    // Long fields: the stored length (characters of a text, bytes of binary data; 0 for Null)
    // and a piece of it from offset (counted from 0).
    qint64 fieldSize(const QString& name) const;
    QVariant getChunk(const QString& name, qint64 offset, qint64 count) const;

    // Another cursor over the same rows with its own position, on the first row.
    std::shared_ptr<Recordset> clone() const;
    void close();
    bool isOpen() const;

    // Table cursors only.
    bool isTable() const;
    // Sets the current index by its stored name and moves to the first record in its order.
    void setIndex(const QString& storedName);
    QString index() const;
    // Seek with comparison "=" on the leading columns of the current index. Found: that record
    // is current and moveNext() goes on in index order. Not found: noMatch() and no current
    // record.
    void seek(const QString& comparison, const QVariantList& keys);
    void seek(const QString& comparison, const QVariant& key)
    {
        seek(comparison, QVariantList {key});
    }
    bool noMatch() const;

    // Changes, on a writable database only, each written in its own transaction by update().
    void edit();
    void addNew();
    void setValue(const QString& name, const QVariant& value);
    void update();
    void cancelUpdate();

private:
    friend std::shared_ptr<Recordset> openResultSet(const std::shared_ptr<Database>& db,
                                                    const QString& jetSql);
    friend std::shared_ptr<Recordset> openTableCursor(const std::shared_ptr<Database>& db,
                                                      const QString& tableName);
    Recordset();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace tavlino::db
