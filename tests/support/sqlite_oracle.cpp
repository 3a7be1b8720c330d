/*
 * Opens an SQLite file read-only so tests can check stored data by direct queries. Every error
 * becomes a non-fatal gtest failure and leaves the oracle returning empty results instead of
 * throwing. With a null handle, attach and rows return at once.
 */
#include "support/sqlite_oracle.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace tavlino::test {

SqliteOracle::SqliteOracle(const QString& path)
    : path(path)
{
    // sqlite3_open_v2 can hand back a handle even when it fails, so the handle is closed and
    // nulled.
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << sqlite3_errmsg(handle);
        sqlite3_close(handle);
        handle = nullptr;
    }
}

SqliteOracle::~SqliteOracle()
{
    // sqlite3_close accepts a null handle, so a failed open needs no check here.
    sqlite3_close(handle);
}

void SqliteOracle::attach(const QString& file, const QString& name)
{
    if (!handle)
        return;
    // An attached file is opened with the flags of the first, so it is read-only too.
    const QByteArray sql = "ATTACH ? AS \"" + name.toUtf8() + '"';
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        // SQLITE_TRANSIENT makes SQLite copy the text, since the UTF-8 buffer is a temporary that
        // dies with this statement.
        sqlite3_bind_text(stmt, 1, file.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) != SQLITE_DONE)
            ADD_FAILURE() << "cannot attach " << file.toStdString() << ": "
                          << sqlite3_errmsg(handle);
    } else {
        ADD_FAILURE() << sqlite3_errmsg(handle);
    }
    // Finalizing a null statement does nothing, so this also covers a failed prepare.
    sqlite3_finalize(stmt);
}

QList<QStringList> SqliteOracle::rows(const QString& sql, const QStringList& bound,
                                      const QString& nullText) const
{
    QList<QStringList> result;
    if (!handle)
        return result;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(handle) << " in " << sql.toStdString() << " on "
                      << path.toStdString();
        return result;
    }
    // SQLite counts parameters from 1 and columns from 0.
    for (int i = 0; i < bound.size(); ++i)
        sqlite3_bind_text(stmt, i + 1, bound[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
    int step;
    while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // NULL becomes nullText so that a test can tell it apart from an empty string.
            if (sqlite3_column_type(stmt, i) == SQLITE_NULL) {
                row << nullText;
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            // The byte count is used instead of a terminator, so text with embedded zero bytes is
            // kept whole.
            row << QString::fromUtf8(text, sqlite3_column_bytes(stmt, i));
        }
        result << row;
    }
    // The loop also stops on an error; the rows read so far are still returned.
    if (step != SQLITE_DONE)
        ADD_FAILURE() << sqlite3_errmsg(handle) << " in " << sql.toStdString();
    sqlite3_finalize(stmt);
    return result;
}

QList<QStringList> sqliteRows(const QString& path, const QString& sql, const QStringList& bound,
                              const QString& nullText)
{
    // Each call opens and closes its own connection.
    return SqliteOracle(path).rows(sql, bound, nullText);
}

} // namespace tavlino::test
