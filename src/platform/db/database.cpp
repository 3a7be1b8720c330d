#include "platform/db/database.h"

#include "platform/db/db_error.h"
#include "platform/db/engine_copy_format.h"
#include "platform/db/file_lock.h"
#include "platform/db/jet_functions.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/text_index.h"
#include "platform/system/system_services.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <mutex>

namespace tavlino::db {

namespace {

std::mutex providerMutex;
JetCopyProvider& jetCopyProvider()
{
    static JetCopyProvider provider;
    return provider;
}

void rollBackInterruptedWrite(const QString& path)
{
    const QFileInfo journal(path + QStringLiteral("-journal"));
    if (!journal.exists() || journal.size() == 0)
        return;
    try {
        SqliteDb recovery(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW);
        recovery.exec("SELECT count(*) FROM sqlite_master");
    } catch (const DbError&) {
        // On a medium that cannot be written the open below reports the file as unreadable.
    }
}

} // namespace

JetCopyProvider setJetCopyProvider(JetCopyProvider provider)
{
    std::lock_guard guard(providerMutex);
    return std::exchange(jetCopyProvider(), std::move(provider));
}

QString engineCopyOfJetFile(const QString& jetPath)
{
    JetCopyProvider provider;
    {
        std::lock_guard guard(providerMutex);
        provider = jetCopyProvider();
    }
    if (!provider)
        throw DbError(errors::NotADatabase,
                      QStringLiteral("The file %1 is in the Jet format, which cannot be read here")
                          .arg(jetPath));
    return provider(jetPath);
}

FileFormat detectFormat(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return FileFormat::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return FileFormat::Other;
    const QByteArray head = file.read(20);
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return FileFormat::EngineCopy;
    // Jet 3 and 4 (and the later ACE format) files open with a page number 0 and their name.
    if (head.startsWith(QByteArray("\x00\x01\x00\x00", 4))
        && (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB"))
        return FileFormat::Jet;
    return FileFormat::Other;
}

struct Database::Impl
{
    std::shared_ptr<FileLock> lock;
    SqliteDb db;
    QString enginePath;
    // Keyed by the folded table and field names.
    std::map<std::pair<QString, QString>, TextIndexRef> textIndexes;
    bool textIndexFileTried = false;

    // Reads the text index catalog of schema, when it has one.
    void loadTextIndexes(const QString& schema)
    {
        SqliteStatement has(db.get(),
                            QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' "
                                           "AND name = ?")
                                .arg(quotedIdentifier(schema)));
        has.bindText(1, QLatin1String(kTextIndexCatalog));
        if (!has.step())
            return;
        SqliteStatement list(db.get(),
                             QStringLiteral("SELECT table_name, column_name, key_column, "
                                            "index_table FROM %1.%2")
                                 .arg(quotedIdentifier(schema), QLatin1String(kTextIndexCatalog)));
        while (list.step())
            textIndexes[{list.columnText(0).toCaseFolded(), list.columnText(1).toCaseFolded()}]
                = TextIndexRef {schema, list.columnText(3), list.columnText(2)};
    }

    // Attaches the index file of an older copy, building it first when there is none yet.
    void attachTextIndexFile()
    {
        textIndexFileTried = true;
        if (!holdsSearchedField(db.get()))
            return;
        const QString file = textIndexFilePath(enginePath);
        if (!QFileInfo::exists(file))
            textIndexBuilder()(enginePath, file);
        const QString schema = QStringLiteral("tavlino_text_file");
        SqliteStatement attach(db.get(), QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema));
        attach.bindText(1, file);
        attach.step();
        attach = SqliteStatement();
        try {
            loadTextIndexes(schema);
        } catch (const DbError&) {
            // A damaged index file is made again next time; this search reads every text.
            textIndexes.clear();
            SqliteDb::execOn(db.get(), "DETACH DATABASE tavlino_text_file");
            QFile::remove(file);
        }
    }
};

std::shared_ptr<Database> Database::open(const QString& path, bool exclusive, bool readOnly,
                                         DataKind kind)
{
    const FileFormat format = detectFormat(path);
    if (format == FileFormat::Missing)
        throw DbError(errors::FileNotFound, QStringLiteral("Could not find the file %1").arg(path));
    if (format == FileFormat::Other)
        throw DbError(errors::NotADatabase,
                      QStringLiteral("The file %1 is not a database").arg(path));

    // Jet needed a lock file beside a database opened shared and writable.
    if (!exclusive && !readOnly && !platform::systemServices().canLockBeside(path))
        throw DbError(errors::FileInUse,
                      QStringLiteral("The file %1 cannot be opened shared: no lock file can be "
                                     "made beside it")
                          .arg(path));

    std::shared_ptr<Database> database(new Database);
    database->d = std::make_unique<Impl>();
    database->path_ = path;
    database->d->lock = FileLock::acquire(path, exclusive);

    QString enginePath = path;
    bool writable = kind == DataKind::Help && !readOnly;
    if (format == FileFormat::Jet) {
        enginePath = engineCopyOfJetFile(path);
        // Changes to a converted copy would be lost with it.
        writable = false;
        if (detectFormat(enginePath) != FileFormat::EngineCopy)
            throw DbError(errors::NotADatabase,
                          QStringLiteral("The converted copy of %1 cannot be read").arg(path));
    }

    // A save of help texts killed half way leaves its journal beside the file; until it is rolled
    // back, a read-only open of the file fails. Rolling it back needs one writable open.
    if (kind == DataKind::Help && format == FileFormat::EngineCopy)
        rollBackInterruptedWrite(path);

    // A database and its recordsets belong to the thread that opened them, so the connection
    // needs no mutex around every call (two per field read of a result set's row).
    database->d->db = SqliteDb(enginePath,
                               (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY)
                                   | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX);
    database->d->enginePath = enginePath;
    sqlite3* db = database->d->db.get();
    // Double quotes name things in the translated statements; they must never fall back to
    // being texts.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    registerJetFunctions(db);

    try {
        SqliteStatement catalog(db,
                                QByteArray("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                           "AND name = ?"));
        catalog.bindText(1, QLatin1String(kCatalogTable));
        if (!catalog.step())
            throw DbError(errors::NotADatabase,
                          QStringLiteral("The file %1 is an SQLite database but not one of this "
                                         "program's: it has no index catalog")
                              .arg(path));
        database->d->loadTextIndexes(QStringLiteral("main"));
    } catch (const DbError& e) {
        if (e.number() == errors::NotADatabase)
            throw;
        throw DbError(
            errors::NotADatabase,
            QStringLiteral("The file %1 is damaged or not a database: %2").arg(path, e.message()));
    }
    // Reading long texts straight from the mapped file spares a copy of every page.
    database->d->db.exec("PRAGMA mmap_size=1073741824");
    if (!writable)
        database->d->db.exec("PRAGMA query_only=1");
    database->writable_ = writable && !sqlite3_db_readonly(db, "main");
    return database;
}

Database::~Database()
{
    // The connection closes before the lock: see FileLock.
    if (d) {
        d->db.close();
        d->lock.reset();
    }
}

sqlite3* Database::handle() const
{
    return d->db.get();
}

std::optional<TextIndexRef> Database::textIndexFor(const QString& table, const QString& column)
{
    const std::pair key {table.toCaseFolded(), column.toCaseFolded()};
    if (auto it = d->textIndexes.find(key); it != d->textIndexes.end())
        return it->second;
    const bool searched = std::any_of(
        searchedTextFields().begin(), searchedTextFields().end(), [&](const SearchedTextField& f) {
            return f.table.toCaseFolded() == key.first && f.column.toCaseFolded() == key.second;
        });
    if (!searched || d->textIndexFileTried)
        return std::nullopt;
    try {
        d->attachTextIndexFile();
    } catch (const DbError&) {
        // Without an index the search reads every text, with the same rows.
        return std::nullopt;
    }
    if (auto it = d->textIndexes.find(key); it != d->textIndexes.end())
        return it->second;
    return std::nullopt;
}

struct Database::Transaction::State
{
    explicit State(sqlite3* db)
        : transaction(db)
    { }
    SqliteDb::Transaction transaction;
};

Database::Transaction::Transaction(Database& database)
{
    if (!database.writable())
        throw DbError(errors::ReadOnly,
                      QStringLiteral("The database %1 is read-only").arg(database.path()));
    state_ = std::make_unique<State>(database.handle());
}

Database::Transaction::~Transaction() = default;

void Database::Transaction::commit()
{
    state_->transaction.commit();
}

std::shared_ptr<Recordset> Database::openRecordset(const QString& jetSql)
{
    return openResultSet(shared_from_this(), jetSql);
}

std::shared_ptr<Recordset> Database::openTable(const QString& tableName)
{
    return openTableCursor(shared_from_this(), tableName);
}

} // namespace tavlino::db
