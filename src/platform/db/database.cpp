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
#include <sys/stat.h>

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

CopyState checkEngineCopy(const QString& path, bool checkPages)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return CopyState::Foreign;
    const QByteArray head = file.read(100);
    if (!head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return CopyState::Foreign;
    if (head.size() < 100)
        return CopyState::Damaged;
    const auto be32 = [&](int at) {
        return quint32(uchar(head[at])) << 24 | quint32(uchar(head[at + 1])) << 16
            | quint32(uchar(head[at + 2])) << 8 | quint32(uchar(head[at + 3]));
    };
    const quint32 sizeField = quint32(uchar(head[16])) << 8 | uchar(head[17]);
    const qint64 pageSize = sizeField == 1 ? 65536 : sizeField;
    // The page count in the header holds when it was written with the change counter beside it;
    // a file shorter than it lost its end, as after a power cut that came before its pages did.
    if (be32(92) == be32(24) && file.size() < pageSize * be32(28))
        return CopyState::Damaged;
    try {
        SqliteDb db(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW);
        SqliteStatement catalog(db.get(),
                                QByteArray("SELECT 1 FROM sqlite_master WHERE type = "
                                           "'table' AND name = ?"));
        catalog.bindText(1, QLatin1String(kCatalogTable));
        if (!catalog.step())
            return CopyState::Foreign;
        if (checkPages) {
            SqliteStatement check(db.get(), QByteArray("PRAGMA quick_check(1)"));
            if (!check.step() || check.columnText(0) != QLatin1String("ok"))
                return CopyState::Damaged;
        }
    } catch (const DbError&) {
        return CopyState::Damaged;
    }
    return CopyState::Sound;
}

namespace {

// What tells one state of a file from another without reading it.
struct FileStamp
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified {};

    static FileStamp of(const QString& path)
    {
        FileStamp stamp;
        struct stat info = {};
        if (stat(QFile::encodeName(path).constData(), &info) == 0) {
            stamp.device = info.st_dev;
            stamp.inode = info.st_ino;
            stamp.size = info.st_size;
            stamp.modified = info.st_mtim;
        }
        return stamp;
    }
    bool operator==(const FileStamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size
            && modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

} // namespace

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
    FileStamp opened;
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
    // The file is read through SQLite's page cache, never mapped: a mapped file that shrinks
    // (a new data system copied over it, a failing disk) ends the program with SIGBUS, where a
    // read only fails. A cache large enough for a text database keeps a second search from
    // reading the file again.
    database->d->db.exec("PRAGMA mmap_size=0;"
                         "PRAGMA cache_size=-262144");
    database->d->opened = FileStamp::of(enginePath);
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

bool Database::fileChanged() const
{
    return !(FileStamp::of(d->enginePath) == d->opened);
}

void Database::checkUnchanged() const
{
    // Pages read before the change may still be in the cache and would answer as if nothing
    // had happened, mixed with pages of the new file.
    if (!writable_ && fileChanged())
        throw DbError(errors::NotADatabase,
                      QStringLiteral("The file %1 is damaged or not a database: it changed on the "
                                     "disk while it was open")
                          .arg(path_));
}

std::shared_ptr<Recordset> Database::openRecordset(const QString& jetSql)
{
    checkUnchanged();
    return openResultSet(shared_from_this(), jetSql);
}

std::shared_ptr<Recordset> Database::openTable(const QString& tableName)
{
    checkUnchanged();
    return openTableCursor(shared_from_this(), tableName);
}

} // namespace tavlino::db
