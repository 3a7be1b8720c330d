#pragma once

#include "platform/db/jet_translator.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

namespace tavlino::db {

class Recordset;
class FileLock;

// Makes an engine copy of a Jet (.mdb) file and returns its path; throws DbError on failure.
// The converter registers one at start-up; without one a Jet file cannot be opened.
using JetCopyProvider = std::function<QString(const QString& jetPath)>;
// Installs provider and returns the previous one.
JetCopyProvider setJetCopyProvider(JetCopyProvider provider);

// What a database file holds, which decides whether it may ever be written.
enum class DataKind {
    DataSystem, // Tavlino.mdb and Tavlino2.mdb: never written, whatever the flags say
    Help, // Help.mdb: written through table cursors when opened writable
};

// The engine copy of a Jet file, made (or found made) by the provider the program installed.
// Throws DbError when there is no provider or the file cannot be converted.
QString engineCopyOfJetFile(const QString& jetPath);

// What a file's first bytes say it is.
enum class FileFormat { Missing, EngineCopy, Jet, Other };
FileFormat detectFormat(const QString& path);

// What a file is as an engine copy.
enum class CopyState {
    Sound, // its header, length and index catalog are in order (and its pages, when checked)
    Damaged, // an SQLite file that fails those checks: cut short, or pages broken
    Foreign, // not an SQLite file, or another program's database
};
// checkPages reads every page (SQLite's quick_check): thorough, and slow on a large file.
CopyState checkEngineCopy(const QString& path, bool checkPages);

// An open database: an engine copy in SQLite, or the engine copy of a Jet file. Jet's open modes
// are kept as far as the program sees them: exclusive shuts out other processes (this
// process's own opens of the file share it); shared and writable needs a lock file beside the
// database, and where none can be made the open fails with 3051.
class Database : public std::enable_shared_from_this<Database>
{
public:
    // Throws DbError: 3024 missing file, 3051 file in use or not lockable, 3343 not a database.
    static std::shared_ptr<Database> open(const QString& path, bool exclusive, bool readOnly,
                                          DataKind kind = DataKind::DataSystem);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The path the database was opened by (the .mdb, also when a copy is read).
    const QString& path() const { return path_; }
    // False when nothing may be written: a data system, a read-only open, a Jet file's copy.
    bool writable() const { return writable_; }

    // A snapshot result set of a Jet-dialect SELECT (translated; literals bound).
    std::shared_ptr<Recordset> openRecordset(const QString& jetSql);
    // A table cursor over the table, in stored order until an index is set.
    std::shared_ptr<Recordset> openTable(const QString& tableName);

    // The SQLite connection, for the engine's own classes and benchmarks.
    sqlite3* handle() const;

    // The trigram index of a searched text field (see text_index.h), or none. A copy made
    // before copies carried their own index gets one in a file of its own when a search first
    // asks here; where that cannot be made, searches read every text.
    std::optional<TextIndexRef> textIndexFor(const QString& table, const QString& column);

    // Makes the changes of several cursors one change of the file: all of them are written at
    // commit(), or none, also when the program is killed half way. Cursor updates made while it
    // is open join it; without commit() it rolls them back. Throws DbError.
    class Transaction
    {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        struct State;
        std::unique_ptr<State> state_;
    };

    // Whether the file read (the engine copy) is no longer the one opened, or has been cut or
    // rewritten since: a new data system copied over it, or a failing disk. Its rows can then
    // no longer be trusted, and a failure reading them is the file's, not the statement's.
    bool fileChanged() const;

private:
    Database() = default;
    // Throws DbError (NotADatabase) when a file nobody may write has changed since it was opened.
    void checkUnchanged() const;
    struct Impl;
    std::unique_ptr<Impl> d;
    QString path_;
    bool writable_ = false;
};

} // namespace tavlino::db
