/*
 * Helpers shared by the converter tests. They locate fixtures under the directory the build
 * configures, read an engine copy back as rows or table names, give options naming this build's
 * reader, and run an outside program. The read helpers open copies read-only, so checking a copy
 * never changes it.
 */
#include "mdb_test_support.h"

#include "platform/db/engine_copy_format.h"
#include "platform/db/sqlite_handle.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace tavlino::db::test {

QString fixture(const QString& relative)
{
    // The macro is a string literal, so the fixture directory is joined in at compile time.
    return QStringLiteral(TAVLINO_FIXTURES "/mdb/") + relative;
}

std::vector<QVariantList> copyRows(const QString& path, const QString& table)
{
    SqliteDb db(path, SQLITE_OPEN_READONLY);
    SqliteStatement stmt(
        db.get(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quotedIdentifier(table)));
    std::vector<QVariantList> rows;
    while (stmt.step()) {
        QVariantList row;
        for (int c = 0; c < stmt.columnCount(); ++c) {
            // The type is checked per value, so one column can hold mixed types and each keeps its
            // own type.
            switch (stmt.columnType(c)) {
            case SQLITE_NULL:
                row << QVariant();
                break;
            case SQLITE_INTEGER:
                row << stmt.columnInt64(c);
                break;
            case SQLITE_FLOAT:
                row << stmt.columnDouble(c);
                break;
            case SQLITE_BLOB:
                row << stmt.columnBlob(c);
                break;
            // Covers text, the only storage type not handled above.
            default:
                row << stmt.columnText(c);
                break;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

QStringList copyTables(const QString& path)
{
    SqliteDb db(path, SQLITE_OPEN_READONLY);
    SqliteStatement stmt(db.get(),
                         QStringLiteral("SELECT name FROM sqlite_master WHERE type = "
                                        "'table' AND name NOT LIKE 'sqlite_%' AND "
                                        "name <> '%1' ORDER BY name")
                             .arg(QLatin1String(kCatalogTable)));
    QStringList names;
    while (stmt.step())
        names << stmt.columnText(0);
    return names;
}

ConversionOptions testOptions()
{
    ConversionOptions options;
    options.readerProgram = QStringLiteral(TAVLINO_MDB_READER);
    return options;
}

QByteArray runTool(const QString& program, const QStringList& args)
{
    QProcess process;
    // Standard error is thrown away, so only standard output is returned.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, args);
    const bool finished = process.waitForFinished(60000);
    // A non-fatal check, so the output is still returned and the caller can go on after a failure.
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << program.toStdString() << ' ' << args.join(QLatin1Char(' ')).toStdString();
    return process.readAllStandardOutput();
}

} // namespace tavlino::db::test
