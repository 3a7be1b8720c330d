/*
 * Implements the cursors that Database hands out over SQLite: result sets opened from a translated
 * Jet SELECT, and table cursors that walk one table's rowids in the order of a chosen index. Both
 * kinds read rows through a shared RowSource that fetches rows lazily and keeps them, so a clone
 * shares the fetched rows and the statement while keeping its own position. Table cursors read
 * fields one at a time by rowid through cached per-field statements and find rows with seek on the
 * current index. They write through edit or addNew, then setValue, then update, which buffers
 * values and issues one UPDATE or INSERT. After a seek or an update, a table cursor's source
 * restarts from one seed row, and rowsAfter fetches the rows that follow it only when the cursor
 * reaches them.
 */
#include "platform/db/recordset.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/engine_copy_format.h"
#include "platform/db/jet_translator.h"
#include "platform/db/sqlite_handle.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace tavlino::db {

// The rows a cursor moves over, fetched from SQLite as they are reached and kept, so that a
// cursor and its clones can move back. A table cursor keeps only rowids; its fields are read
// when asked for, so that a picture is never loaded to step past it.
struct RowSource
{
    int width = 0; // cells per row
    // Result sets: cell k of row r at r * width + k. Numbers, by far the most cells (a search
    // returns a hundred thousand concept numbers), are kept as they are; a QVariant is made
    // only when a field is read. Texts, blobs and reals are kept as QVariants in others.
    enum class Kind : quint8 { Null, Int, Bool, Other };
    // One entry per cell read, parallel to numbers, so cell k of row r is kinds[r * width + k] and
    // numbers[r * width + k].
    std::vector<Kind> kinds;
    std::vector<qint64> numbers; // the number, or the index in others
    std::vector<QVariant> others;
    int rows = 0; // result set rows read
    // Rowids of a table cursor's rows in cursor order; entry r is row r.
    std::vector<sqlite3_int64> ids; // table cursors
    bool table = false;
    // Declared type of each result column, used by readCell to turn an integer of a Boolean column
    // into a bool.
    std::vector<std::optional<ColumnType>> types;
    // Statement still producing rows; emptied once it runs dry, after which done alone says that
    // no more rows will come.
    SqliteStatement stmt;
    std::function<SqliteStatement()> resume; // makes stmt when the seeded rows run out
    bool done = false;

    int rowCount() const { return table ? int(ids.size()) : rows; }

    // Reads rows until row is present or the rows run out, and tells whether row exists. A missing
    // stmt is made once from resume, which is then dropped. Example: with 3 rows kept and 5 in the
    // statement, ensure(4) reads two more rows and returns true, and ensure(9) reads to the end,
    // sets done and returns false. A negative row reads nothing and returns false; callers pass
    // the largest int to read everything.
    bool ensure(int row)
    {
        while (row >= rowCount() && !done) {
            if (!stmt) {
                if (!resume) {
                    done = true;
                    break;
                }
                stmt = resume();
                resume = nullptr;
            }
            // At the end the statement is released, while the kept rows stay readable.
            if (!stmt.step()) {
                done = true;
                stmt = SqliteStatement();
                break;
            }
            if (table) {
                ids.push_back(stmt.columnInt64(0));
            } else {
                for (int c = 0; c < width; ++c)
                    readCell(c);
                ++rows;
            }
        }
        return row >= 0 && row < rowCount();
    }

    // Appends cell c of the statement's current row. A Null still pushes a number so kinds and
    // numbers keep the same length; for Other, the number is the value's position in others.
    void readCell(int c)
    {
        sqlite3_stmt* s = stmt.get();
        switch (sqlite3_column_type(s, c)) {
        case SQLITE_NULL:
            kinds.push_back(Kind::Null);
            numbers.push_back(0);
            return;
        case SQLITE_INTEGER:
            kinds.push_back(types[c] == ColumnType::Boolean ? Kind::Bool : Kind::Int);
            numbers.push_back(sqlite3_column_int64(s, c));
            return;
        default:
            kinds.push_back(Kind::Other);
            numbers.push_back(qint64(others.size()));
            others.push_back(readCell(s, c, types[c]));
            return;
        }
    }

    // Rebuilds the QVariant of the cell at a flat index r * width + k.
    QVariant cell(std::size_t index) const
    {
        const qint64 n = numbers[index];
        switch (kinds[index]) {
        case Kind::Null:
            return {};
        case Kind::Int:
            return integer(n);
        case Kind::Bool:
            return QVariant(n != 0);
        case Kind::Other:
            break;
        }
        return others[std::size_t(n)];
    }

    // Gives an int QVariant when the value fits and a qlonglong otherwise: 5 becomes int 5,
    // 3000000000 becomes qlonglong.
    static QVariant integer(qint64 v)
    {
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return QVariant(int(v));
        return QVariant(qlonglong(v));
    }

    // Reads column c of the current row: integers of a Boolean column become bool, text is decoded
    // from UTF-8 using its byte length, and blobs become QByteArray.
    static QVariant readCell(sqlite3_stmt* s, int c, std::optional<ColumnType> type)
    {
        switch (sqlite3_column_type(s, c)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_column_int64(s, c);
            if (type == ColumnType::Boolean)
                return QVariant(v != 0);
            return integer(v);
        }
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(s, c));
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)),
                                     sqlite3_column_bytes(s, c));
        default:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)),
                              sqlite3_column_bytes(s, c));
        }
    }
};

namespace {

// Frees the values rowsAfter copies with sqlite3_value_dup, copies that must outlive the statement
// they were read from.
struct ValueDeleter
{
    void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
};
using ValuePtr = std::unique_ptr<sqlite3_value, ValueDeleter>;

// One column of an index, in key order.
struct IndexKey
{
    QString column;
    bool descending = false;
};

[[noreturn]] void noCurrentRecord()
{
    throw DbError(errors::NoCurrentRecord, QStringLiteral("No current record"));
}

// Builds the ORDER BY list: each key column, with DESC where the key is descending, then rowid, so
// rows with equal keys still keep one fixed order. Example: keys Name and Date descending give
// quoted Name, quoted Date DESC, rowid; with no keys the list is rowid alone.
QString orderBy(const std::vector<IndexKey>& indexKeys)
{
    QStringList keys;
    for (const IndexKey& key : indexKeys)
        keys << quotedIdentifier(key.column)
                + (key.descending ? QStringLiteral(" DESC") : QString());
    keys << QStringLiteral("rowid");
    return keys.join(QStringLiteral(", "));
}

// The rows after the row anchor in the current order: after it in the first key column, or
// equal there and after it in the next, and so on down to the rowid.
SqliteStatement rowsAfter(sqlite3* handle, const QString& tableName,
                          const std::vector<IndexKey>& indexKeys, sqlite3_int64 anchor)
{
    // Copies of the anchor row's key values, bound later as ?1 to ?n; the read statement that
    // produced them ends with its block.
    std::vector<ValuePtr> values;
    if (!indexKeys.empty()) {
        QStringList keys;
        for (const IndexKey& key : indexKeys)
            keys << quotedIdentifier(key.column);
        SqliteStatement read(
            handle,
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                .arg(keys.join(QStringLiteral(", ")), quotedIdentifier(tableName)));
        read.bindInt64(1, anchor);
        // The anchor row no longer exists, so there is no position to continue from.
        if (!read.step())
            noCurrentRecord();
        for (int i = 0; i < int(indexKeys.size()); ++i)
            values.emplace_back(sqlite3_value_dup(sqlite3_column_value(read.get(), i)));
    }
    const int n = int(indexKeys.size());
    // The anchor rowid takes the number after the keys, so each key value is bound once and every
    // term refers to it by number.
    const QString rowidParam = QStringLiteral("?%1").arg(n + 1);
    QStringList terms;
    // Term k holds rows equal to the anchor in keys 0 to k-1 (IS, so Null equals Null) and after
    // it in key k; term n holds rows equal in every key with a larger rowid. Example: one
    // ascending key Name and anchor 7 with Name 'B' give (Name > ?1) OR (Name IS ?1 AND rowid >
    // ?2), with ?1 = 'B' and ?2 = 7.
    for (int k = 0; k <= n; ++k) {
        QStringList parts;
        for (int j = 0; j < k; ++j)
            parts << QStringLiteral("%1 IS ?%2")
                         .arg(quotedIdentifier(indexKeys[j].column))
                         .arg(j + 1);
        if (k == n) {
            parts << QStringLiteral("rowid > ") + rowidParam;
        } else {
            const QString c = quotedIdentifier(indexKeys[k].column);
            const bool isNull = sqlite3_value_type(values[k].get()) == SQLITE_NULL;
            // SQLite sorts Null before every value, so in ascending order the rows after Null are
            // the non-Null ones, and in descending order the rows after a value are the smaller
            // ones and the Nulls.
            if (!indexKeys[k].descending)
                parts << (isNull ? QStringLiteral("%1 IS NOT NULL").arg(c)
                                 : QStringLiteral("%1 > ?%2").arg(c).arg(k + 1));
            else if (isNull)
                continue; // nothing sorts after Null in descending order
            else
                parts << QStringLiteral("(%1 < ?%2 OR %1 IS NULL)").arg(c).arg(k + 1);
        }
        terms << QLatin1Char('(') + parts.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    // Every term requires the first key to be at least the anchor's, so the range added below for
    // an ascending, non-Null first key drops no rows.
    QString where = terms.join(QStringLiteral(" OR "));
    // A range on the first column lets SQLite start in the index rather than scan it.
    if (n > 0 && !indexKeys[0].descending && sqlite3_value_type(values[0].get()) != SQLITE_NULL)
        where
            = QStringLiteral("%1 >= ?1 AND (%2)").arg(quotedIdentifier(indexKeys[0].column), where);
    // Rows come back in the cursor's own order, so they continue it directly after the anchor.
    SqliteStatement stmt(handle,
                         QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3")
                             .arg(quotedIdentifier(tableName), where, orderBy(indexKeys)));
    for (int i = 0; i < n; ++i)
        sqlite3_bind_value(stmt.get(), i + 1, values[i].get());
    stmt.bindInt64(n + 1, anchor);
    return stmt;
}

} // namespace

// State of one cursor. A clone copies its fields except position, edit state and caches, and
// shares db and source with the original.
struct Recordset::Impl
{
    std::shared_ptr<Database> db;
    std::shared_ptr<RowSource> source;
    // Index of the current row in source: -1 after movePrevious from row 0 (BOF), rowCount or more
    // past the last row (EOF).
    int pos = 0;
    bool open = true;

    // Field names, with their source tables and types below, one entry per field, so index i
    // refers to the same field in each list.
    QStringList names;
    QStringList tables; // the table each field comes from, where it comes from one
    std::vector<std::optional<ColumnType>> types;

    // Table cursors.
    bool table = false;
    // Table name as stored, taken from sqlite_master rather than as the caller spelled it.
    QString tableName;
    QString indexName;
    // Keys of the current index; empty means rowid order, and seek is then refused.
    std::vector<IndexKey> indexKeys;
    // Set by a failed seek and cleared by setIndex, by a successful seek and by update; while it
    // is set, recordCount gives the empty source's 0.
    bool noMatch = false;
    // Rowid whose field values cachedValues holds; value clears the cache when the current row
    // changes, and update clears it after writing.
    mutable sqlite3_int64 cachedRow = -1;
    mutable QHash<int, QVariant> cachedValues;
    // One prepared SELECT per field index, made on first use, then rebound and reset for each
    // read.
    mutable std::map<int, SqliteStatement> fieldReaders;

    enum class Mode { None, Edit, Add } mode = Mode::None;
    // Values given by setValue since edit or addNew, keyed by field index; dropped by every move
    // and by cancelUpdate.
    QHash<int, QVariant> buffer;

    sqlite3* handle() const { return db->handle(); }

    void checkOpen() const
    {
        if (!open)
            throw DbError(errors::ObjectClosed, QStringLiteral("The recordset is closed"));
    }

    void checkTable() const
    {
        checkOpen();
        if (!table)
            throw DbError(errors::SyntaxError,
                          QStringLiteral("The operation needs a table cursor"));
    }

    // Finds a field index by name, ignoring case: an exact field name first, then Table.Field
    // matched against each field's source table. Example: Orders.Id matches field Id from table
    // Orders, unless a field is itself named Orders.Id. Unknown names throw ItemNotFound.
    int column(const QString& name) const
    {
        for (int i = 0; i < names.size(); ++i) {
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        const qsizetype dot = name.indexOf(QLatin1Char('.'));
        if (dot > 0) {
            const QString tableName = name.left(dot);
            const QString field = name.mid(dot + 1);
            for (int i = 0; i < names.size(); ++i) {
                if (names[i].compare(field, Qt::CaseInsensitive) == 0
                    && tables[i].compare(tableName, Qt::CaseInsensitive) == 0)
                    return i;
            }
        }
        throw DbError(errors::ItemNotFound,
                      QStringLiteral("Item not found in this collection: %1").arg(name));
    }

    QString orderBy() const { return db::orderBy(indexKeys); }

    // Makes a table cursor's row source in index order. Without a seed it walks the whole table;
    // with a seed, that row is row 0, and the rows after it come from rowsAfter only when reached.
    std::shared_ptr<RowSource> tableSource(std::optional<sqlite3_int64> seed)
    {
        auto s = std::make_shared<RowSource>();
        s->table = true;
        s->width = 1;
        if (!seed) {
            s->stmt = SqliteStatement(handle(),
                                      QStringLiteral("SELECT rowid FROM %1 ORDER BY %2")
                                          .arg(quotedIdentifier(tableName), orderBy()));
            return s;
        }
        s->ids.push_back(*seed);
        // The clones share the source, so it holds what it needs itself.
        s->resume = [db = db, name = tableName, keys = indexKeys, anchor = *seed] {
            return rowsAfter(db->handle(), name, keys, anchor);
        };
        return s;
    }

    // Rowid of the current row, reading rows as far as pos; throws NoCurrentRecord before the
    // first row or past the last.
    sqlite3_int64 currentRow() const
    {
        if (pos < 0 || !source->ensure(pos))
            noCurrentRecord();
        return source->ids[pos];
    }

    // Reads field i of the current row. While editing, a value given by setValue wins, and a new
    // record reads Null for every field not set. A result set returns the kept cell. A table
    // cursor reads the field by rowid through the field's reader, once per field and row.
    QVariant value(int i) const
    {
        checkOpen();
        if (i < 0 || i >= names.size())
            throw DbError(errors::ItemNotFound,
                          QStringLiteral("Item not found in this collection"));
        if (mode != Mode::None && buffer.contains(i))
            return buffer.value(i);
        if (mode == Mode::Add)
            return {};
        if (!table) {
            if (pos < 0 || !source->ensure(pos))
                noCurrentRecord();
            return source->cell(std::size_t(pos) * std::size_t(source->width) + std::size_t(i));
        }
        const sqlite3_int64 row = currentRow();
        if (row != cachedRow) {
            cachedValues.clear();
            cachedRow = row;
        }
        auto cached = cachedValues.constFind(i);
        if (cached != cachedValues.constEnd())
            return *cached;
        auto reader = fieldReaders.find(i);
        if (reader == fieldReaders.end())
            reader
                = fieldReaders
                      .emplace(i,
                               SqliteStatement(handle(),
                                               QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                                   .arg(quotedIdentifier(names[i]),
                                                        quotedIdentifier(tableName))))
                      .first;
        SqliteStatement& stmt = reader->second;
        stmt.bindInt64(1, row);
        QVariant v;
        // No row for that rowid gives Null, which is cached as well.
        if (stmt.step())
            v = RowSource::readCell(stmt.get(), 0, types[i]);
        // Reset so the reader can be bound again on the next read of this field.
        stmt.reset();
        cachedValues.insert(i, v);
        return v;
    }

    // Drops unsaved values and leaves edit or add mode; moves and index changes call it first.
    void endEditing()
    {
        mode = Mode::None;
        buffer.clear();
    }
};

Recordset::Recordset()
    : d(std::make_unique<Impl>())
{ }

Recordset::~Recordset() = default;

// Before the first row, EOF holds only when there are no rows at all; otherwise it holds when pos
// is past the last row. An empty cursor is both BOF and EOF.
bool Recordset::eof() const
{
    d->checkOpen();
    return d->pos >= 0 ? !d->source->ensure(d->pos) : !d->source->ensure(0);
}

bool Recordset::bof() const
{
    d->checkOpen();
    return d->pos < 0 || !d->source->ensure(0);
}

// Sets pos to 0 without reading, so on an empty cursor eof is true afterwards.
void Recordset::moveFirst()
{
    d->checkOpen();
    d->endEditing();
    d->pos = 0;
}

// Past the last row this throws; from the last row it moves to EOF.
void Recordset::moveNext()
{
    if (eof())
        noCurrentRecord();
    d->endEditing();
    ++d->pos;
}

// From row 0 this moves to -1, the BOF position.
void Recordset::movePrevious()
{
    if (bof())
        noCurrentRecord();
    d->endEditing();
    --d->pos;
}

// Reads every remaining row to find the last one; with no rows, pos stays at 0, which is EOF.
void Recordset::moveLast()
{
    d->checkOpen();
    d->endEditing();
    d->source->ensure(std::numeric_limits<int>::max());
    d->pos = std::max(0, d->source->rowCount() - 1);
}

// A table cursor counts the whole table with count(*), wherever it stands; a result set gives only
// the rows read so far, so its count is final after moveLast.
int Recordset::recordCount() const
{
    d->checkOpen();
    if (d->table && !d->noMatch) {
        SqliteStatement count(
            d->handle(),
            QStringLiteral("SELECT count(*) FROM %1").arg(quotedIdentifier(d->tableName)));
        count.step();
        return int(count.columnInt64(0));
    }
    return d->source->rowCount();
}

int Recordset::fieldCount() const
{
    d->checkOpen();
    return int(d->names.size());
}

// An index out of range gives an empty name rather than an error.
QString Recordset::fieldName(int index) const
{
    d->checkOpen();
    return d->names.value(index);
}

// A field with no declared type reports Text.
ColumnType Recordset::fieldType(int index) const
{
    d->checkOpen();
    if (index < 0 || index >= int(d->types.size()))
        throw DbError(errors::ItemNotFound, QStringLiteral("Item not found in this collection"));
    return d->types[std::size_t(index)].value_or(ColumnType::Text);
}

QVariant Recordset::value(const QString& name) const
{
    d->checkOpen();
    return d->value(d->column(name));
}

QVariant Recordset::value(int index) const
{
    return d->value(index);
}

// Reads the rest of a result set, from the current row on, in one pass, returns field index as
// numbers and leaves the cursor at EOF. Integers and Booleans (0 or 1) come as stored, Nulls are
// skipped, and other values are kept only when they convert: text '42' gives 42, while 'abc' is
// left out. A position before the first row starts at row 0.
std::vector<qint64> Recordset::readNumbers(int index)
{
    d->checkOpen();
    if (d->table)
        throw DbError(errors::SyntaxError, QStringLiteral("The operation needs a result set"));
    if (index < 0 || index >= int(d->names.size()))
        throw DbError(errors::ItemNotFound, QStringLiteral("Item not found in this collection"));
    d->endEditing();
    RowSource& s = *d->source;
    s.ensure(std::numeric_limits<int>::max());
    std::vector<qint64> numbers;
    const int first = std::max(0, d->pos);
    numbers.reserve(std::size_t(std::max(0, s.rows - first)));
    for (int row = first; row < s.rows; ++row) {
        const std::size_t cell = std::size_t(row) * std::size_t(s.width) + std::size_t(index);
        switch (s.kinds[cell]) {
        case RowSource::Kind::Int:
        case RowSource::Kind::Bool:
            numbers.push_back(s.numbers[cell]);
            break;
        case RowSource::Kind::Other: {
            bool ok = false;
            const qint64 n = s.others[std::size_t(s.numbers[cell])].toLongLong(&ok);
            if (ok)
                numbers.push_back(n);
            break;
        }
        case RowSource::Kind::Null:
            break;
        }
    }
    d->pos = std::max(first, s.rows);
    return numbers;
}

// Length of the field: 0 for Null, bytes for a blob, otherwise characters of its text form, so the
// number 123 gives 3.
qint64 Recordset::fieldSize(const QString& name) const
{
    const QVariant v = value(name);
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().size();
    return v.toString().size();
}

// Part of the field from offset, up to count bytes of a blob or characters of text; a Null field
// gives Null before offset and count are checked.
QVariant Recordset::getChunk(const QString& name, qint64 offset, qint64 count) const
{
    const QVariant v = value(name);
    if (!v.isValid())
        return {};
    if (offset < 0 || count < 0)
        throw DbError(errors::SyntaxError, QStringLiteral("GetChunk: a negative offset or count"));
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().mid(offset, count);
    return v.toString().mid(offset, count);
}

// The copy shares the database and the row source, so rows read by either are there for both, but
// it starts at row 0 with no edit mode and its own caches and field readers.
std::shared_ptr<Recordset> Recordset::clone() const
{
    d->checkOpen();
    std::shared_ptr<Recordset> copy(new Recordset);
    Impl& c = *copy->d;
    c.db = d->db;
    c.source = d->source;
    c.names = d->names;
    c.tables = d->tables;
    c.types = d->types;
    c.table = d->table;
    c.tableName = d->tableName;
    c.indexName = d->indexName;
    c.indexKeys = d->indexKeys;
    c.noMatch = d->noMatch;
    return copy;
}

// Releases this cursor's field readers and its share of the source and database; clones keep
// theirs. Calls that check openness then throw ObjectClosed.
void Recordset::close()
{
    d->fieldReaders.clear();
    d->source.reset();
    d->db.reset();
    d->open = false;
}

bool Recordset::isOpen() const
{
    return d->open;
}

bool Recordset::isTable() const
{
    return d->table;
}

// Makes the stored index storedName current: its columns and directions come from the catalog
// table in key order, and the cursor restarts at the first row of the new order. A name with no
// catalog rows for this table throws ItemNotFound before anything changes.
void Recordset::setIndex(const QString& storedName)
{
    d->checkTable();
    SqliteStatement keys(
        d->handle(),
        QStringLiteral("SELECT column_name, descending FROM %1 WHERE table_name = ? "
                       "AND index_name = ? ORDER BY position")
            .arg(QLatin1String(kCatalogTable)));
    keys.bindText(1, d->tableName);
    keys.bindText(2, storedName);
    std::vector<IndexKey> found;
    while (keys.step())
        found.push_back({keys.columnText(0), keys.columnInt64(1) != 0});
    if (found.empty())
        throw DbError(
            errors::ItemNotFound,
            QStringLiteral("%1 is not an index of table %2").arg(storedName, d->tableName));
    d->endEditing();
    d->indexName = storedName;
    d->indexKeys = std::move(found);
    d->noMatch = false;
    d->source = d->tableSource(std::nullopt);
    d->pos = 0;
}

QString Recordset::index() const
{
    return d->indexName;
}

// Finds the first row, in current index order, whose leading key columns equal keys, and makes it
// the current row; the rows after it follow in index order. Only = is accepted, with 1 up to the
// index's key count values. Example: index Last, First and keys {'Smith'} select Last = 'Smith'
// ordered by Last, First, rowid, and take the first.
void Recordset::seek(const QString& comparison, const QVariantList& keys)
{
    d->checkTable();
    if (d->indexKeys.empty())
        throw DbError(errors::NoCurrentIndex,
                      QStringLiteral("Operation invalid without a current index"));
    if (comparison.trimmed() != QLatin1String("="))
        throw DbError(errors::SyntaxError, QStringLiteral("Seek supports the comparison = only"));
    if (keys.isEmpty() || keys.size() > qsizetype(d->indexKeys.size()))
        throw DbError(errors::SyntaxError, QStringLiteral("Seek: wrong number of key values"));
    QStringList where;
    for (int i = 0; i < keys.size(); ++i)
        where << QStringLiteral("%1 = ?").arg(
            quotedIdentifier(d->indexKeys[std::size_t(i)].column));
    SqliteStatement find(d->handle(),
                         QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY %3 LIMIT 1")
                             .arg(quotedIdentifier(d->tableName),
                                  where.join(QStringLiteral(" AND ")), d->orderBy()));
    // Each key value is bound as the declared type of its column, found by name among the fields.
    for (int i = 0; i < keys.size(); ++i) {
        const int c = d->column(d->indexKeys[std::size_t(i)].column);
        bindColumnValue(find, i + 1, d->types[std::size_t(c)].value_or(ColumnType::Text), keys[i]);
    }
    d->endEditing();
    if (find.step()) {
        d->noMatch = false;
        d->source = d->tableSource(find.columnInt64(0));
    } else {
        d->noMatch = true;
        d->source = std::make_shared<RowSource>();
        d->source->table = true;
        d->source->done = true;
    }
    d->pos = 0;
}

bool Recordset::noMatch() const
{
    return d->noMatch;
}

// Throws NoCurrentRecord when there is no current row, before entering edit mode.
void Recordset::edit()
{
    d->checkTable();
    d->currentRow();
    d->buffer.clear();
    d->mode = Impl::Mode::Edit;
}

// Needs no current row; fields read Null until they are set.
void Recordset::addNew()
{
    d->checkTable();
    d->buffer.clear();
    d->mode = Impl::Mode::Add;
}

// Buffers the value under its field index, replacing any earlier value for that field; throws when
// not editing or when the name is unknown.
void Recordset::setValue(const QString& name, const QVariant& value)
{
    d->checkTable();
    if (d->mode == Impl::Mode::None)
        throw DbError(errors::UpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit"));
    d->buffer.insert(d->column(name), value);
}

// Writes the buffered values, as an UPDATE of the current row for edit or an INSERT for addNew,
// then restarts the cursor at the row it was on. Example: after edit, then setValue of b and of a,
// the statement is UPDATE t SET a = ?, b = ? WHERE rowid = ?, with values bound in that order and
// the rowid last.
void Recordset::update()
{
    d->checkTable();
    if (d->mode == Impl::Mode::None)
        throw DbError(errors::UpdateWithoutEdit,
                      QStringLiteral("Update or CancelUpdate without AddNew or Edit"));
    if (!d->db->writable())
        throw DbError(errors::ReadOnly,
                      QStringLiteral("The database %1 is read-only").arg(d->db->path()));

    // Rowid of the current row, if there is one; an edit writes to it, and the cursor returns to
    // it afterwards.
    std::optional<sqlite3_int64> anchor;
    if (d->pos >= 0 && d->source->ensure(d->pos))
        anchor = d->source->ids[std::size_t(d->pos)];

    QList<int> columns = d->buffer.keys();
    // QHash keys have no fixed order; sorting makes the column list and the binding loop agree.
    std::sort(columns.begin(), columns.end());
    QStringList names;
    for (int c : columns)
        names << quotedIdentifier(d->names[c]);
    QString sql;
    if (d->mode == Impl::Mode::Edit) {
        // An edit that set nothing writes nothing and only leaves edit mode.
        if (columns.isEmpty()) {
            d->endEditing();
            return;
        }
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                  .arg(quotedIdentifier(d->tableName), names.join(QStringLiteral(" = ?, ")));
    } else if (columns.isEmpty()) {
        // A new record with no values set takes the table's defaults.
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedIdentifier(d->tableName));
    } else {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(quotedIdentifier(d->tableName), names.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    }

    // Inside a Database::Transaction the change is part of it; alone it is its own.
    std::optional<SqliteDb::Transaction> ownTransaction;
    if (sqlite3_get_autocommit(d->handle()))
        ownTransaction.emplace(d->handle());
    SqliteStatement write(d->handle(), sql);
    int p = 1;
    for (int c : columns)
        bindColumnValue(write, p++, d->types[std::size_t(c)].value_or(ColumnType::Text),
                        d->buffer.value(c));
    if (d->mode == Impl::Mode::Edit)
        write.bindInt64(p, *anchor);
    write.step();
    if (ownTransaction)
        ownTransaction->commit();

    d->endEditing();
    // The written fields may have changed, so the row's cached values are dropped.
    d->cachedRow = -1;
    d->cachedValues.clear();
    // Jet leaves the cursor on the record it was on before the change.
    d->noMatch = false;
    // A fresh source from the anchor rereads its keys, so after an edit that changes key columns
    // the following rows are those after the row's new place. After addNew the cursor stays on the
    // previous row; with no anchor it restarts at the first row.
    d->source = d->tableSource(anchor);
    d->pos = 0;
}

void Recordset::cancelUpdate()
{
    d->checkTable();
    d->endEditing();
}

// Opening, for Database.

std::shared_ptr<Recordset> openResultSet(const std::shared_ptr<Database>& db, const QString& jetSql)
{
    // Translates the Jet SELECT, with text index lookups answered by this database.
    const TranslatedStatement translated
        = translate(jetSql, [&db](const QString& table, const QString& column) {
              return db->textIndexFor(table, column);
          });
    SqliteStatement stmt(db->handle(), translated.sql);
    // sqlite3_stmt_readonly is false for any statement that can change the database, so only
    // reading statements pass.
    if (!sqlite3_stmt_readonly(stmt.get()))
        throw DbError(errors::SyntaxError, QStringLiteral("Only a SELECT statement can be run"));
    // Each literal taken out by translate is bound as text, in order, to ?1, ?2 and so on.
    for (int i = 0; i < translated.parameters.size(); ++i)
        stmt.bindText(i + 1, translated.parameters[i]);

    std::shared_ptr<Recordset> rs(new Recordset);
    auto& d = *rs->d;
    d.db = db;
    const int width = stmt.columnCount();
    for (int c = 0; c < width; ++c) {
        d.names << stmt.columnName(c);
        // Source table of each column; empty for an expression, so Table.Field lookups match only
        // columns taken from a table.
        d.tables << QString::fromUtf8(sqlite3_column_table_name(stmt.get(), c));
        // Columns without a declared type, such as expressions, get no type, which fieldType
        // reports as Text and readCell never treats as Boolean.
        const char* declared = sqlite3_column_decltype(stmt.get(), c);
        d.types.push_back(declared
                              ? std::optional(columnTypeFromDeclared(QString::fromUtf8(declared)))
                              : std::nullopt);
    }
    d.source = std::make_shared<RowSource>();
    d.source->width = width;
    // The source keeps its own copy of the types for readCell.
    d.source->types = d.types;
    d.source->stmt = std::move(stmt);
    // Fetch the first row now, so that a failing statement fails here and not at first use.
    d.source->ensure(0);
    return rs;
}

std::shared_ptr<Recordset> openTableCursor(const std::shared_ptr<Database>& db, const QString& name)
{
    // Looks the table up ignoring case and excludes the catalog table, which is therefore reported
    // as not found.
    SqliteStatement find(db->handle(),
                         QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                        "name = ? COLLATE NOCASE AND name <> '%1'")
                             .arg(QLatin1String(kCatalogTable)));
    find.bindText(1, name);
    if (!find.step())
        throw DbError(errors::TableNotFound, QStringLiteral("Cannot find the table %1").arg(name));

    std::shared_ptr<Recordset> rs(new Recordset);
    auto& d = *rs->d;
    d.db = db;
    d.table = true;
    d.tableName = find.columnText(0);
    // A statement limited to no rows, only prepared and never stepped, still gives the column
    // names and declared types.
    SqliteStatement columns(
        db->handle(),
        QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quotedIdentifier(d.tableName)));
    for (int c = 0; c < columns.columnCount(); ++c) {
        d.names << columns.columnName(c);
        // Every field comes from this table, so Table.Field names resolve against it.
        d.tables << d.tableName;
        const char* declared = sqlite3_column_decltype(columns.get(), c);
        d.types.push_back(columnTypeFromDeclared(QString::fromUtf8(declared ? declared : "")));
    }
    // No index is set yet, so the cursor starts on the first row in rowid order.
    d.source = d.tableSource(std::nullopt);
    return rs;
}

} // namespace tavlino::db
