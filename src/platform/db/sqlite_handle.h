#pragma once

#include <QByteArray>
#include <QString>

#include <sqlite3.h>
#include <utility>

namespace tavlino::db {

// Owns one sqlite3 connection. Non-copyable; closing happens in the destructor.
class SqliteDb
{
public:
    SqliteDb() = default;
    // Opens path with the given SQLITE_OPEN_* flags; throws DbError (NotADatabase) on failure.
    SqliteDb(const QString& path, int flags);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;
    SqliteDb(SqliteDb&& other) noexcept
        : db_(std::exchange(other.db_, nullptr))
    { }
    SqliteDb& operator=(SqliteDb&& other) noexcept;

    sqlite3* get() const { return db_; }
    explicit operator bool() const { return db_ != nullptr; }

    // Runs statements that return no rows; throws DbError with SQLite's message on failure.
    void exec(const char* sql);
    void exec(const QString& sql) { exec(sql.toUtf8().constData()); }
    // The same on a connection owned elsewhere.
    static void execOn(sqlite3* db, const char* sql);
    static void execOn(sqlite3* db, const QString& sql) { execOn(db, sql.toUtf8().constData()); }
    QString lastError() const;
    void close();

    // BEGIN IMMEDIATE now; ROLLBACK on destruction unless commit() ran.
    class Transaction
    {
    public:
        explicit Transaction(sqlite3* db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void commit();

    private:
        sqlite3* db_;
        bool done_ = false;
    };

private:
    sqlite3* db_ = nullptr;
};

// Owns one prepared statement. SQLite uses 1-based indexing for bind, 0-based for column.
class SqliteStatement
{
public:
    SqliteStatement() = default;
    // Prepares sql; throws DbError (SyntaxError) with SQLite's message on failure.
    SqliteStatement(sqlite3* db, const QByteArray& sql);
    SqliteStatement(sqlite3* db, const QString& sql)
        : SqliteStatement(db, sql.toUtf8())
    { }
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept
        : stmt_(std::exchange(other.stmt_, nullptr))
    { }
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

    // Steps once: true while a row is available, false when done; throws DbError on failure.
    bool step();
    void reset();

    void bindNull(int index);
    void bindInt64(int index, qint64 value);
    void bindDouble(int index, double value);
    void bindText(int index, const QString& value);
    void bindBlob(int index, const QByteArray& value);

    int columnCount() const { return sqlite3_column_count(stmt_); }
    int columnType(int column) const { return sqlite3_column_type(stmt_, column); }
    qint64 columnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
    double columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
    QString columnText(int column) const;
    QByteArray columnBlob(int column) const;
    QString columnName(int column) const;

private:
    void check(int rc, const char* what);
    sqlite3_stmt* stmt_ = nullptr;
};

} // namespace tavlino::db
