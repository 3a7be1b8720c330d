/*
 * Wraps the SQLite C interface in owning handles that turn every failure into a DbError carrying a
 * Jet error number. SqliteDb opens, closes and runs row-less statements on a connection. Its
 * nested Transaction takes the write lock at once and rolls back unless committed. SqliteStatement
 * prepares, binds, steps and reads columns of one statement. Each statement must be finalized
 * before its connection is closed. The constructor enables extended result codes, so
 * jetErrorNumber looks only at the primary code in the low byte.
 */
#include "sqlite_handle.h"

#include "platform/db/db_error.h"

namespace tavlino::db {

namespace {

// Jet's number for an SQLite failure, where the windows test one.
int jetErrorNumber(int rc)
{
    // Extended codes keep the primary code in the low 8 bits: SQLITE_CONSTRAINT_UNIQUE (2067) &
    // 0xff is 19, SQLITE_CONSTRAINT, so it maps to DuplicateKey. Codes not listed map to
    // SyntaxError.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        return errors::DuplicateKey;
    case SQLITE_READONLY:
        return errors::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return errors::FileInUse;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return errors::NotADatabase;
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return errors::DiskError;
    default:
        return errors::SyntaxError;
    }
}

} // namespace

SqliteDb::SqliteDb(const QString& path, int flags)
{
    // sqlite3_open_v2 can hand back a handle even when it fails. So the message is read from that
    // handle if there is one, and the handle is closed before throwing.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message
            = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
        close();
        throw DbError(errors::NotADatabase,
                      QStringLiteral("Cannot open the database %1: %2").arg(path, message));
    }
    // Without this, step and exec would return only primary codes; jetErrorNumber handles both
    // kinds alike.
    sqlite3_extended_result_codes(db_, 1);
}

SqliteDb::~SqliteDb()
{
    close();
}

SqliteDb& SqliteDb::operator=(SqliteDb&& other) noexcept
{
    // Without the self-check, assigning an object to itself would close its own connection and
    // then keep the dangling pointer.
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void SqliteDb::close()
{
    if (db_) {
        // sqlite3_close_v2 defers the real close while prepared statements are still open, rather
        // than failing.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

QString SqliteDb::lastError() const
{
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
}

void SqliteDb::exec(const char* sql)
{
    execOn(db_, sql);
}

void SqliteDb::execOn(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    // The error text is allocated by SQLite and must be released with sqlite3_free. Passing null
    // to it does nothing, so the no-message case needs no branch.
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text
            = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_free(message);
        throw DbError(jetErrorNumber(rc), text);
    }
}

SqliteDb::Transaction::Transaction(sqlite3* db)
    : db_(db)
{
    char* message = nullptr;
    // IMMEDIATE takes the write lock at BEGIN, so a busy database fails here as FileInUse rather
    // than at the first write.
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        done_ = true;
        throw DbError(jetErrorNumber(rc), text);
    }
}

SqliteDb::Transaction::~Transaction()
{
    if (!done_)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteDb::Transaction::commit()
{
    char* message = nullptr;
    // When COMMIT fails, done_ stays false, so the destructor still issues ROLLBACK.
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        throw DbError(jetErrorNumber(rc), text);
    }
    done_ = true;
}

SqliteStatement::SqliteStatement(sqlite3* db, const QByteArray& sql)
{
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused many times.
    const int rc = sqlite3_prepare_v3(db, sql.constData(), int(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throw DbError(errors::SyntaxError, message);
    }
    // SQL that is empty or holds only comments prepares with SQLITE_OK but leaves stmt_ null.
    if (!stmt_)
        throw DbError(errors::SyntaxError, QStringLiteral("Empty statement"));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

void SqliteStatement::check(int rc, const char* what)
{
    if (rc == SQLITE_OK)
        return;
    const int number = jetErrorNumber(rc);
    throw DbError(
        number,
        QStringLiteral("%1: %2").arg(QString::fromUtf8(what),
                                     QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt_)))));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The reset comes before throwing, so the statement can be stepped again after the error.
    sqlite3_reset(stmt_);
    check(rc, "step");
    return false;
}

void SqliteStatement::reset()
{
    sqlite3_reset(stmt_);
}

void SqliteStatement::bindNull(int index)
{
    check(sqlite3_bind_null(stmt_, index), "bind");
}

void SqliteStatement::bindInt64(int index, qint64 value)
{
    check(sqlite3_bind_int64(stmt_, index, value), "bind");
}

void SqliteStatement::bindDouble(int index, double value)
{
    check(sqlite3_bind_double(stmt_, index, value), "bind");
}

void SqliteStatement::bindText(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is freed when this function
    // returns.
    check(sqlite3_bind_text64(stmt_, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                              SQLITE_TRANSIENT, SQLITE_UTF8),
          "bind");
}

void SqliteStatement::bindBlob(int index, const QByteArray& value)
{
    // A zero-length blob must still bind as a blob, not as NULL.
    check(sqlite3_bind_blob64(stmt_, index, value.isEmpty() ? "" : value.constData(),
                              sqlite3_uint64(value.size()), SQLITE_TRANSIENT),
          "bind");
}

QString SqliteStatement::columnText(int column) const
{
    // sqlite3_column_text is called before sqlite3_column_bytes so that the length is the length
    // of the UTF-8 text just converted.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column));
}

QByteArray SqliteStatement::columnBlob(int column) const
{
    // A NULL or zero-length blob gives a null pointer and length 0, which yields an empty
    // QByteArray.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return QByteArray(data, sqlite3_column_bytes(stmt_, column));
}

QString SqliteStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, column));
}

} // namespace tavlino::db
