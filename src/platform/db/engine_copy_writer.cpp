#include "platform/db/engine_copy_writer.h"

#include "platform/db/db_error.h"
#include "platform/db/engine_copy_format.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/text_index.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <map>

namespace tavlino::db {

namespace {

bool isFixedWidth(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::Binary:
        return false;
    default:
        return true;
    }
}

// A link table: a few columns of numbers, dates or flags, such as one that pairs keywords
// with concepts. Joins reach it through one index and then need its other columns, which
// would cost a row lookup per entry; an index that also carries them answers the join alone
// and costs little more than the table.
bool isNarrow(const TableDef& table)
{
    return table.columns.size() <= 4
        && std::all_of(table.columns.begin(), table.columns.end(),
                       [](const ColumnDef& c) { return isFixedWidth(c.type); });
}

// The key of the SQLite index behind a stored index: its own columns and, on a narrow table,
// the table's other columns after them. A unique index keeps its exact key, or it would allow
// duplicates. The catalog lists only the stored columns, so seeks and the index order (which
// breaks ties by rowid) are the same either way.
QStringList sqliteIndexKey(const TableDef& table, const IndexDef& index)
{
    QStringList keys;
    QSet<QString> used;
    for (const IndexColumn& column : index.columns) {
        keys << quotedIdentifier(column.name)
                + (column.descending ? QStringLiteral(" DESC") : QString());
        used.insert(column.name.toCaseFolded());
    }
    if (!index.unique && !index.primary && isNarrow(table)) {
        for (const ColumnDef& column : table.columns) {
            if (!used.contains(column.name.toCaseFolded()))
                keys << quotedIdentifier(column.name);
        }
    }
    return keys;
}

struct WrittenTable
{
    TableDef def;
    SqliteStatement insert;
};

} // namespace

struct EngineCopyWriter::Impl
{
    QString path;
    QString buildPath; // the rows and indexes are written here, then compacted into path
    SqliteDb db;
    // Keyed by the folded name: names of one database differ by more than letter case.
    std::map<QString, WrittenTable> tables;
    QStringList tableOrder;
    bool finished = false;

    WrittenTable& table(const QString& name)
    {
        auto it = tables.find(name.toCaseFolded());
        if (it == tables.end())
            throw DbError(errors::ItemNotFound,
                          QStringLiteral("Table %1 was not created in %2").arg(name, path));
        return it->second;
    }
};

EngineCopyWriter::EngineCopyWriter(const QString& path)
    : d(std::make_unique<Impl>())
{
    d->path = path;
    d->buildPath = buildingPath(path);
    for (const QString& file : {path, d->buildPath}) {
        for (const QString& stale :
             {file, file + QStringLiteral("-journal"), file + QStringLiteral("-wal"),
              file + QStringLiteral("-shm")}) {
            if (QFile::exists(stale) && !QFile::remove(stale))
                throw DbError(errors::FileInUse, QStringLiteral("Cannot replace %1").arg(stale));
        }
    }
    d->db = SqliteDb(d->buildPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The file is worthless until finish() returns, so nothing is journalled or synced while
    // writing. The largest pages keep nearly every memo text on its row's own page, so that a
    // scan of the texts walks no overflow chains and touches a few large pages rather than
    // many small ones (a third faster than 16 KB pages on the textual search).
    d->db.exec("PRAGMA page_size=65536;"
               "PRAGMA journal_mode=OFF;"
               "PRAGMA synchronous=OFF;"
               "PRAGMA locking_mode=EXCLUSIVE;"
               "PRAGMA cache_size=-262144;"
               "PRAGMA temp_store=MEMORY;"
               "BEGIN;");
}

QString EngineCopyWriter::buildingPath(const QString& path)
{
    return path + QStringLiteral("-building");
}

EngineCopyWriter::~EngineCopyWriter()
{
    // A copy left unfinished by an error must not be taken for a whole one later.
    if (!d->finished) {
        d->tables.clear();
        d->db.close();
        QFile::remove(d->buildPath);
        QFile::remove(d->path);
    }
}

void EngineCopyWriter::createTable(const TableDef& table)
{
    if (d->finished)
        throw DbError(errors::ReadOnly, QStringLiteral("The engine copy is already finished"));
    const QString key = table.name.toCaseFolded();
    if (table.name.isEmpty() || table.columns.isEmpty() || d->tables.count(key))
        throw DbError(errors::SyntaxError,
                      QStringLiteral("Table %1 is empty or defined twice").arg(table.name));

    QStringList columns;
    QStringList placeholders;
    for (const ColumnDef& column : table.columns) {
        QString type = declaredType(column.type);
        if (column.type == ColumnType::Text && column.size > 0)
            type += QStringLiteral("(%1)").arg(column.size);
        QString def = quotedIdentifier(column.name) + QLatin1Char(' ') + type;
        if (column.type == ColumnType::Text || column.type == ColumnType::Memo)
            def += QStringLiteral(" COLLATE NOCASE");
        columns << def;
        placeholders << QStringLiteral("?");
    }
    d->db.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                   .arg(quotedIdentifier(table.name), columns.join(QStringLiteral(", "))));
    WrittenTable written {
        table,
        SqliteStatement(d->db.get(),
                        QStringLiteral("INSERT INTO %1 VALUES (%2)")
                            .arg(quotedIdentifier(table.name), placeholders.join(QLatin1Char(',')))
                            .toUtf8())};
    d->tables.emplace(key, std::move(written));
    d->tableOrder << table.name;
}

void EngineCopyWriter::insertRow(const QString& tableName, const QVariantList& values)
{
    WrittenTable& table = d->table(tableName);
    if (values.size() != table.def.columns.size())
        throw DbError(errors::SyntaxError,
                      QStringLiteral("Table %1 has %2 columns, a row gave %3")
                          .arg(tableName)
                          .arg(table.def.columns.size())
                          .arg(values.size()));
    for (int i = 0; i < values.size(); ++i)
        bindColumnValue(table.insert, i + 1, table.def.columns[i].type, values[i]);
    table.insert.step();
    table.insert.reset();
}

void EngineCopyWriter::finish()
{
    if (d->finished)
        return;
    buildTextIndexes(d->db.get(), QStringLiteral("main"));
    // The catalog marks a complete copy, so it is made last.
    d->db.exec(
        QStringLiteral("CREATE TABLE %1 (table_name TEXT NOT NULL COLLATE NOCASE, "
                       "index_name TEXT NOT NULL COLLATE NOCASE, sqlite_index TEXT NOT NULL, "
                       "position INTEGER NOT NULL, column_name TEXT NOT NULL, "
                       "descending INTEGER NOT NULL, is_unique INTEGER NOT NULL, "
                       "is_primary INTEGER NOT NULL, "
                       "PRIMARY KEY (table_name, index_name, position))")
            .arg(QLatin1String(kCatalogTable)));
    SqliteStatement catalog(d->db.get(),
                            QStringLiteral("INSERT INTO %1 VALUES (?,?,?,?,?,?,?,?)")
                                .arg(QLatin1String(kCatalogTable))
                                .toUtf8());
    int serial = 0;
    for (const QString& name : d->tableOrder) {
        WrittenTable& table = d->table(name);
        table.insert = SqliteStatement();
        for (const IndexDef& index : table.def.indexes) {
            // Jet index names are unique per table only; SQLite's per database.
            const QString sqliteIndex = QStringLiteral("tavlino_ix_%1").arg(++serial);
            if (index.columns.isEmpty())
                continue;
            const QStringList keys = sqliteIndexKey(table.def, index);
            d->db.exec(
                QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                    .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(),
                         sqliteIndex, quotedIdentifier(table.def.name),
                         keys.join(QStringLiteral(", "))));
            for (int i = 0; i < index.columns.size(); ++i) {
                catalog.bindText(1, table.def.name);
                catalog.bindText(2, index.name);
                catalog.bindText(3, sqliteIndex);
                catalog.bindInt64(4, i);
                catalog.bindText(5, index.columns[i].name);
                catalog.bindInt64(6, index.columns[i].descending);
                catalog.bindInt64(7, index.unique || index.primary);
                catalog.bindInt64(8, index.primary);
                catalog.step();
                catalog.reset();
            }
        }
    }
    catalog = SqliteStatement();
    d->db.exec("COMMIT;"
               "PRAGMA analysis_limit=1000;"
               "ANALYZE;");
    // Rows arrive in whatever order the source gives them, often a row of one table and then
    // its links in another, so the pages of a table end up scattered through the file. A scan
    // of the texts then jumps from page to page; the compacted copy holds each table and each
    // index in one run of pages, in rowid or key order (a quarter faster to scan, and it costs
    // one sequential copy of the file).
    // A file of a few megabytes is read whole into the file cache at once, where the order of
    // its pages no longer matters: it is only renamed, which keeps small conversions quick.
    constexpr qint64 kCompactFrom = qint64(4) << 20;
    if (QFileInfo(d->buildPath).size() >= kCompactFrom) {
        SqliteStatement compact(d->db.get(), QByteArray("VACUUM INTO ?"));
        compact.bindText(1, d->path);
        compact.step();
        d->db.close();
        QFile::remove(d->buildPath);
    } else {
        d->db.close();
        if (!QFile::rename(d->buildPath, d->path))
            throw DbError(errors::DiskError,
                          QStringLiteral("Cannot write the database copy %1").arg(d->path));
    }
    d->finished = true;
}

} // namespace tavlino::db
