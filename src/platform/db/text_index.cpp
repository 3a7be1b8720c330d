/*
 * Builds and locates case-sensitive FTS5 trigram indexes over long text fields so that a substring
 * search can narrow down which rows to check. buildTextIndexes looks up each searched field in a
 * schema, using the stored letter case. It checks that the field's key tells every row apart,
 * fills a contentless index keyed by that number, and records the index in a catalog table. For
 * engine copies that cannot be written, buildTextIndexFile writes the indexes into a separate
 * cache file, named by textIndexFilePath, and renames it into place only when complete. The index
 * folder and the installed builder are process-wide settings guarded by settingsMutex.
 */
#include "platform/db/text_index.h"

#include "platform/db/db_error.h"
#include "platform/db/engine_copy_format.h"
#include "platform/db/sqlite_handle.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

namespace tavlino::db {

namespace {

// Guards both textIndexFolder() and installedBuilder(); every read and write of either takes it.
std::mutex settingsMutex;

QString& textIndexFolder()
{
    static QString folder;
    return folder;
}

TextIndexBuilder& installedBuilder()
{
    static TextIndexBuilder builder;
    return builder;
}

QString hashed(const QString& text)
{
    // Uses the first 16 hex digits of the SHA-1, i.e. 64 bits. Hex digits hold no '-', which
    // buildTextIndexFile relies on when it splits a file name.
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

// The stored name of table in schema, or empty when there is no such table.
QString storedTableName(sqlite3* db, const QString& schema, const QString& table)
{
    // NOCASE finds the table whatever its letter case and returns the spelling stored in the
    // schema, which later statements quote.
    SqliteStatement find(db,
                         QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                                        "AND name = ? COLLATE NOCASE")
                             .arg(quotedIdentifier(schema)));
    find.bindText(1, table);
    return find.step() ? find.columnText(0) : QString();
}

QString storedColumnName(sqlite3* db, const QString& schema, const QString& table,
                         const QString& column)
{
    SqliteStatement columns(db,
                            QStringLiteral("SELECT name FROM pragma_table_info(?, ?) "
                                           "WHERE name = ? COLLATE NOCASE"));
    columns.bindText(1, table);
    columns.bindText(2, schema);
    columns.bindText(3, column);
    return columns.step() ? columns.columnText(0) : QString();
}

} // namespace

const QList<SearchedTextField>& searchedTextFields()
{
    static const QList<SearchedTextField> fields
        = {{QStringLiteral("TAMZIT"), QStringLiteral("Tz0Tamzit"), QStringLiteral("Number")}};
    return fields;
}

bool holdsSearchedField(sqlite3* db)
{
    const QString main = QStringLiteral("main");
    for (const SearchedTextField& field : searchedTextFields()) {
        const QString table = storedTableName(db, main, field.table);
        // The key column is not checked here, so a field counts as held even when buildTextIndexes
        // would skip it.
        if (!table.isEmpty() && !storedColumnName(db, main, table, field.column).isEmpty())
            return true;
    }
    return false;
}

int buildTextIndexes(sqlite3* db, const QString& sourceSchema, const TextIndexProgress& progress)
{
    int built = 0;
    for (const SearchedTextField& field : searchedTextFields()) {
        const QString table = storedTableName(db, sourceSchema, field.table);
        if (table.isEmpty())
            continue;
        const QString column = storedColumnName(db, sourceSchema, table, field.column);
        const QString key = storedColumnName(db, sourceSchema, table, field.key);
        if (column.isEmpty() || key.isEmpty())
            continue;
        const QString source = quotedIdentifier(sourceSchema) + u'.' + quotedIdentifier(table);
        {
            // Yields 1 only when no key is NULL or repeated (count(DISTINCT) skips NULLs) and
            // every key is stored as an integer. Keys 1, 2, 2 give 3 = 2, which is 0, so the field
            // is skipped. An empty table gives 1 and gets an empty index.
            SqliteStatement keys(db,
                                 QStringLiteral("SELECT count(*) = count(DISTINCT %1) AND "
                                                "total(typeof(%1) <> 'integer') = 0 FROM %2")
                                     .arg(quotedIdentifier(key), source));
            if (!keys.step() || keys.columnInt64(0) != 1)
                continue; // the rows could not be told apart: searches read every text
        }
        // built counts only the fields indexed so far, so the names run tavlino_text_1,
        // tavlino_text_2, ... with no gaps.
        const QString index = QStringLiteral("tavlino_text_%1").arg(built + 1);
        // Contentless: the texts stay in their table, the index holds only where each trigram
        // stands, with letter case kept, as the exact search compares.
        SqliteDb::execOn(db,
                         QStringLiteral("CREATE VIRTUAL TABLE main.%1 USING fts5(t, "
                                        "content='', columnsize=0, "
                                        "tokenize='trigram case_sensitive 1')")
                             .arg(index));
        const QString from
            = QStringLiteral("FROM %1 WHERE %2 IS NOT NULL").arg(source, quotedIdentifier(column));
        qint64 total = 0;
        {
            // The total is counted only so the progress calls can report rowsDone of rowsTotal.
            SqliteStatement count(db, QStringLiteral("SELECT count(*) ") + from);
            count.step();
            total = count.columnInt64(0);
        }
        // Texts go over as SQLite holds them.
        SqliteStatement read(
            db,
            QStringLiteral("SELECT %1, %2 ").arg(quotedIdentifier(key), quotedIdentifier(column))
                + from);
        SqliteStatement write(
            db, QStringLiteral("INSERT INTO main.%1 (rowid, t) VALUES (?, ?)").arg(index));
        qint64 done = 0;
        while (read.step()) {
            // The key becomes the FTS rowid, so a match names the table row by its key.
            // SQLITE_STATIC avoids copying the text. The read buffer stays valid because read
            // steps again only after write has stepped and been reset.
            sqlite3_bind_int64(write.get(), 1, sqlite3_column_int64(read.get(), 0));
            sqlite3_bind_text(write.get(), 2,
                              reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 1)),
                              sqlite3_column_bytes(read.get(), 1), SQLITE_STATIC);
            write.step();
            write.reset();
            // Reports at 256, 512, ... rows. The call after the loop always reports total of
            // total, even when fewer than 256 rows were read.
            if (progress && ++done % 256 == 0)
                progress(done, total);
        }
        // FTS5's 'optimize' command merges the index's segments into one, making later queries
        // faster.
        SqliteDb::execOn(db,
                         QStringLiteral("INSERT INTO main.%1 (%1) VALUES ('optimize')").arg(index));
        SqliteDb::execOn(
            db,
            QStringLiteral("CREATE TABLE IF NOT EXISTS main.%1 (table_name TEXT NOT NULL "
                           "COLLATE NOCASE, column_name TEXT NOT NULL COLLATE NOCASE, "
                           "key_column TEXT NOT NULL, index_table TEXT NOT NULL, "
                           "PRIMARY KEY (table_name, column_name))")
                .arg(QLatin1String(kTextIndexCatalog)));
        // The catalog's primary key is (table_name, column_name). Indexing the same field twice in
        // one file makes this step throw DbError (DuplicateKey).
        SqliteStatement list(db,
                             QStringLiteral("INSERT INTO main.%1 VALUES (?, ?, ?, ?)")
                                 .arg(QLatin1String(kTextIndexCatalog)));
        list.bindText(1, table);
        list.bindText(2, column);
        list.bindText(3, key);
        list.bindText(4, index);
        list.step();
        if (progress)
            progress(total, total);
        ++built;
    }
    return built;
}

QString setTextIndexFolder(const QString& folder)
{
    std::lock_guard guard(settingsMutex);
    // Returns the previous folder, so a caller can restore it.
    return std::exchange(textIndexFolder(), folder);
}

QString textIndexFilePath(const QString& enginePath)
{
    QString folder;
    {
        std::lock_guard guard(settingsMutex);
        folder = textIndexFolder();
    }
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
            + QStringLiteral("/text-indexes");
    const QFileInfo info(enginePath);
    // canonicalFilePath is empty when the file does not exist, so the absolute path is used
    // instead.
    const QString key
        = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    // Size, modification time and kEngineCopyLayout change the second hash whenever the copy or
    // its layout changes. The first hash depends only on the path, so the name stays "<path
    // hash>-<version hash>.sqlite".
    const QString version = QStringLiteral("%1|%2|%3|%4")
                                .arg(key)
                                .arg(info.size())
                                .arg(info.lastModified().toMSecsSinceEpoch())
                                .arg(kEngineCopyLayout);
    return QStringLiteral("%1/%2-%3.sqlite").arg(folder, hashed(key), hashed(version));
}

void buildTextIndexFile(const QString& enginePath, const QString& indexPath,
                        const TextIndexProgress& progress)
{
    const QFileInfo target(indexPath);
    if (!QDir().mkpath(target.absolutePath()))
        throw DbError(errors::DiskError,
                      QStringLiteral("Cannot make the folder %1").arg(target.absolutePath()));
    const QString building = indexPath + QStringLiteral("-building");
    // Removes a partial file left by an earlier build that did not finish.
    QFile::remove(building);
    {
        // The connection is closed at the end of this block, before the file is renamed.
        SqliteDb out(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // Worthless until renamed into place, so nothing is journalled or synced.
        out.exec("PRAGMA page_size=65536;"
                 "PRAGMA journal_mode=OFF;"
                 "PRAGMA synchronous=OFF;"
                 "PRAGMA cache_size=-262144;");
        // Binding the path as a parameter means it needs no SQL quoting.
        SqliteStatement attach(out.get(), QByteArray("ATTACH DATABASE ? AS source"));
        attach.bindText(1, enginePath);
        attach.step();
        // Finalizes the ATTACH statement, so no statement on this connection is still open when
        // source is detached.
        attach = SqliteStatement();
        // buildTextIndexes expects its caller to hold the transaction. One transaction around the
        // whole build also avoids a commit per row.
        out.exec("BEGIN");
        buildTextIndexes(out.get(), QStringLiteral("source"), progress);
        out.exec("COMMIT;"
                 "DETACH DATABASE source");
    }
    // Indexes of the same copy as it was before are of no further use.
    const QString prefix = target.fileName().section(QLatin1Char('-'), 0, 0);
    const QDir dir(target.absolutePath());
    for (const QString& old : dir.entryList({prefix + QStringLiteral("-*.sqlite")}, QDir::Files))
        QFile::remove(dir.filePath(old));
    // QFile::rename does not overwrite an existing file, which is why the old ones were removed
    // first.
    if (!QFile::rename(building, indexPath)) {
        QFile::remove(building);
        throw DbError(errors::DiskError, QStringLiteral("Cannot write %1").arg(indexPath));
    }
}

TextIndexBuilder setTextIndexBuilder(TextIndexBuilder builder)
{
    std::lock_guard guard(settingsMutex);
    // Passing an empty builder restores the default, because textIndexBuilder checks for an empty
    // one.
    return std::exchange(installedBuilder(), std::move(builder));
}

TextIndexBuilder textIndexBuilder()
{
    std::lock_guard guard(settingsMutex);
    if (installedBuilder())
        return installedBuilder();
    // The default builds the file on the calling thread and reports no progress.
    return [](const QString& enginePath, const QString& indexPath) {
        buildTextIndexFile(enginePath, indexPath);
    };
}

} // namespace tavlino::db
