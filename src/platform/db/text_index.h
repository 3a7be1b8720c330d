#pragma once

#include <QList>
#include <QString>

#include <functional>

struct sqlite3;

namespace tavlino::db {

// A long text field that users search for any piece of its texts. Such a search reads every
// text whole; a trigram index of the field finds the few rows that can hold the piece, and the
// search itself still decides each of them.
struct SearchedTextField
{
    QString table;
    QString column;
    // A whole number that tells the table's rows apart; the index names rows by it. (A rowid
    // would do, but SQLite shows none of a table inside a bracketed join.)
    QString key;
};

// The fields that get an index wherever a database holds them: the logical-order Teshuva texts.
const QList<SearchedTextField>& searchedTextFields();

// The table that lists the text indexes of a file: one row per indexed field.
inline constexpr const char* kTextIndexCatalog = "tavlino_text_index";

// rowsDone of rowsTotal texts indexed; called every few hundred texts.
using TextIndexProgress = std::function<void(qint64 rowsDone, qint64 rowsTotal)>;

// Builds, in the main database of db, a case-sensitive trigram index of every searched field
// that the database sourceSchema ("main" or an attached one) holds, with its key whole and
// distinct in every row, and lists them in the text index catalog. The caller holds the
// transaction. Returns how many fields were indexed.
int buildTextIndexes(sqlite3* db, const QString& sourceSchema,
                     const TextIndexProgress& progress = {});

// Whether the main database of db holds a searched field, indexed or not.
bool holdsSearchedField(sqlite3* db);

// Where the index of an engine copy that holds none of its own is kept: a file of its own in
// the user's cache folder, named after the copy's path, size and modification time, since a copy
// on a data disk cannot be written.
QString textIndexFilePath(const QString& enginePath);
// The folder of those files; empty: the default under the user's cache folder. Returns the
// previous one.
QString setTextIndexFolder(const QString& folder);

// Writes the index file of enginePath at indexPath; the file appears only when whole. Throws
// DbError.
void buildTextIndexFile(const QString& enginePath, const QString& indexPath,
                        const TextIndexProgress& progress = {});

// Builds an index file when a search first needs one; a program with windows shows progress
// and keeps its window thread free. The default builds it at once, for tools without windows.
using TextIndexBuilder = std::function<void(const QString& enginePath, const QString& indexPath)>;
// Installs builder (empty: the default) and returns the previous one.
TextIndexBuilder setTextIndexBuilder(TextIndexBuilder builder);
TextIndexBuilder textIndexBuilder();

} // namespace tavlino::db
