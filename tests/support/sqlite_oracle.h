#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace tavlino::test {

// A read-only SQLite connection of a test's own, for asking a database file a question in plain
// SQL, so that what a test expects does not come from the engine it checks. A file that cannot
// be opened, or a statement that cannot be prepared, fails the test and answers no rows.
class SqliteOracle
{
public:
    explicit SqliteOracle(const QString& path);
    ~SqliteOracle();
    SqliteOracle(const SqliteOracle&) = delete;
    SqliteOracle& operator=(const SqliteOracle&) = delete;

    // Makes the file at path readable under the schema name as well, read-only like the first.
    void attach(const QString& path, const QString& name);

    // The rows of sql, each the texts of its cells in order, a Null given as nullText. bound
    // fills the statement's parameters in order, as texts.
    QList<QStringList> rows(const QString& sql, const QStringList& bound = {},
                            const QString& nullText = {}) const;

private:
    QString path;
    sqlite3* handle = nullptr;
};

// One question to the file at path, on a connection opened for it alone.
QList<QStringList> sqliteRows(const QString& path, const QString& sql,
                              const QStringList& bound = {}, const QString& nullText = {});

} // namespace tavlino::test
