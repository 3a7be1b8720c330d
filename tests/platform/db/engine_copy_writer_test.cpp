/*
 * Checks that EngineCopyWriter turns table definitions and rows into a SQLite file. The checks
 * cover column types, text that compares without case, and a catalog table (kCatalogTable) that
 * files each index under its own table. Two small TableDef builders feed the tests. Each test
 * writes into a QTemporaryDir, reopens the result read-only through SqliteDb and SqliteStatement,
 * and inspects it with plain SQL. The other tests expect DbError for bad definitions and rows.
 * They also check that a writer destroyed without a successful finish() leaves no file, including
 * when finish() itself fails on a duplicate unique key.
 */
#include "platform/db/db_error.h"
#include "platform/db/engine_copy_format.h"
#include "platform/db/engine_copy_writer.h"
#include "platform/db/sqlite_handle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlino::db;

namespace {

// Five columns of different ColumnTypes and two indexes: NUMBER, whose flags the test reads back
// as is_primary = 1, and I_Name over MS_Musag, whose column flag comes back as descending = 1 and
// whose index flags give is_unique = 0.
TableDef conceptTable()
{
    return {QStringLiteral("MUSAG"),
            {{QStringLiteral("NUMBER"), ColumnType::Long, 0, true},
             {QStringLiteral("MS_Musag"), ColumnType::Text, 50},
             {QStringLiteral("Note"), ColumnType::Memo},
             {QStringLiteral("Picture"), ColumnType::Binary},
             {QStringLiteral("Flag"), ColumnType::Boolean}},
            {{QStringLiteral("NUMBER"), {{QStringLiteral("NUMBER")}}, true, true},
             {QStringLiteral("I_Name"), {{QStringLiteral("MS_Musag"), true}}, false, false}}};
}

// Two columns, so each row needs exactly two values; its key index is also named NUMBER, which
// lets the catalog check show that equal index names in two tables are kept apart.
TableDef bookTable()
{
    return {QStringLiteral("SEFER"),
            {{QStringLiteral("Number"), ColumnType::Long},
             {QStringLiteral("SF_Sefer"), ColumnType::Text}},
            {{QStringLiteral("NUMBER"), {{QStringLiteral("Number")}}, true, true}}};
}

} // namespace

TEST(EngineCopyWriter, WritesRowsTypesNocaseTextAndPerTableIndexCatalog)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.db"));
    // Seeds a non-database file at the target path, so the test proves the writer replaces it
    // rather than keeping or appending to it.
    QFile stale(path);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("an old file that must be replaced");
    stale.close();

    // Six bytes with zeros inside; the explicit length keeps all six, which the read-back compares
    // as one blob.
    const QByteArray picture("R\0II*\0", 6);
    {
        EngineCopyWriter writer(path);
        writer.createTable(conceptTable());
        writer.createTable(bookTable());
        // The table name is given in lower case, so insertRow must find MUSAG without regard to
        // case; values follow column order.
        writer.insertRow(QStringLiteral("musag"),
                         {1, QStringLiteral("Shabbat"), QStringLiteral("0123"), picture, true});
        // Edge values: an empty but non-null QString for the memo column, which must arrive as
        // TEXT, and an invalid QVariant for the binary column, which must arrive as NULL.
        writer.insertRow(QStringLiteral("MUSAG"),
                         {2, QStringLiteral("שבת"), QString(), QVariant(), false});
        writer.insertRow(QStringLiteral("SEFER"), {7, QStringLiteral("x")});
        // finish() is called inside the block and the writer is destroyed at its end; only then is
        // the copy expected to stand alone in the folder.
        writer.finish();
    }
    // Nothing of the writing is left beside the copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("copy.db")});

    // Opened read-only, so the checks cannot change what the writer left.
    SqliteDb db(path, SQLITE_OPEN_READONLY);
    SqliteStatement rows(db.get(),
                         QByteArray("SELECT NUMBER, MS_Musag, Note, typeof(Note), "
                                    "Picture, Flag FROM MUSAG ORDER BY NUMBER"));
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.columnText(1), QStringLiteral("Shabbat"));
    EXPECT_EQ(rows.columnText(2), QStringLiteral("0123")) << "memo text kept as text";
    EXPECT_EQ(rows.columnBlob(4), picture) << "binary kept whole past a zero byte";
    // The Boolean true comes back as the integer 1.
    EXPECT_EQ(rows.columnInt64(5), 1);
    ASSERT_TRUE(rows.step());
    EXPECT_EQ(rows.columnText(1), QStringLiteral("שבת"));
    EXPECT_EQ(rows.columnType(2), SQLITE_TEXT) << "an empty text is not NULL";
    EXPECT_EQ(rows.columnType(4), SQLITE_NULL);
    EXPECT_FALSE(rows.step());

    // Counting 'SHABBAT' against the stored 'Shabbat' gives 1 only if the column compares text
    // without case.
    SqliteStatement nocase(db.get(),
                           QByteArray("SELECT count(*) FROM MUSAG WHERE MS_Musag = 'SHABBAT'"));
    ASSERT_TRUE(nocase.step());
    EXPECT_EQ(nocase.columnInt64(0), 1);

    // NUMBER names the key index of both tables; the catalog tells them apart.
    SqliteStatement catalog(
        db.get(),
        QStringLiteral("SELECT c.table_name, c.column_name, c.descending, c.is_unique, "
                       "c.is_primary, m.tbl_name FROM %1 c JOIN sqlite_master m "
                       "ON m.name = c.sqlite_index WHERE c.index_name = 'number' "
                       "ORDER BY c.table_name")
            .arg(QLatin1String(kCatalogTable)));
    // Both rows are found by the lower-case filter 'number', and ordering by table_name puts MUSAG
    // before SEFER. Column 5 is the tbl_name of the SQLite index each catalog row points to, so
    // each row must map to an index on its own table.
    ASSERT_TRUE(catalog.step());
    EXPECT_EQ(catalog.columnText(0), QStringLiteral("MUSAG"));
    EXPECT_EQ(catalog.columnText(5), QStringLiteral("MUSAG"));
    EXPECT_EQ(catalog.columnInt64(4), 1);
    ASSERT_TRUE(catalog.step());
    EXPECT_EQ(catalog.columnText(0), QStringLiteral("SEFER"));
    EXPECT_EQ(catalog.columnText(5), QStringLiteral("SEFER"));
    EXPECT_FALSE(catalog.step());

    // I_Name's single column was defined descending and the index itself not unique.
    SqliteStatement descending(db.get(),
                               QStringLiteral("SELECT descending, is_unique FROM %1 "
                                              "WHERE index_name = 'I_Name'")
                                   .arg(QLatin1String(kCatalogTable)));
    ASSERT_TRUE(descending.step());
    EXPECT_EQ(descending.columnInt64(0), 1);
    EXPECT_EQ(descending.columnInt64(1), 0);
}

// A second createTable of the same table, a row with too few values and a row for an unknown table
// must each throw DbError, and a valid row still goes in afterwards. Since finish() is never
// called, the folder must end up empty.
TEST(EngineCopyWriter, RejectsBadRowsAndLeavesNoFileWhenUnfinished)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.db"));
    {
        EngineCopyWriter writer(path);
        writer.createTable(bookTable());
        EXPECT_THROW(writer.createTable(bookTable()), DbError);
        EXPECT_THROW(writer.insertRow(QStringLiteral("SEFER"), {1}), DbError);
        EXPECT_THROW(writer.insertRow(QStringLiteral("NOSUCH"), {1, 2}), DbError);
        writer.insertRow(QStringLiteral("SEFER"), {1, QStringLiteral("a")});
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// Runs the same duplicate-key scenario on two table shapes; the unique index covers only column 0,
// and both rows use key 1.
TEST(EngineCopyWriter, UniqueIndexViolationFailsTheCopy)
{
    // The second table has only number columns, whose other indexes carry the whole row.
    const TableDef tables[] = {
        bookTable(),
        {QStringLiteral("M_MAIN"),
         {{QStringLiteral("mn_musag"), ColumnType::Long},
          {QStringLiteral("mn_main"), ColumnType::Long}},
         {{QStringLiteral("IMSN"), {{QStringLiteral("mn_musag")}}, true, false}}},
    };
    for (const TableDef& table : tables) {
        SCOPED_TRACE(table.name.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("copy.db"));
        {
            EngineCopyWriter writer(path);
            writer.createTable(table);
            // Column 1 is Text in bookTable and Long in M_MAIN, so the second value is picked to
            // fit that type while the key stays 1.
            writer.insertRow(table.name,
                             {1,
                              table.columns[1].type == ColumnType::Text
                                  ? QVariant(QStringLiteral("a"))
                                  : QVariant(2)});
            writer.insertRow(table.name,
                             {1,
                              table.columns[1].type == ColumnType::Text
                                  ? QVariant(QStringLiteral("b"))
                                  : QVariant(3)});
            // The two insertRow calls above are expected to succeed; the duplicate key is reported
            // by finish(), and the failed finish must still leave no file.
            EXPECT_THROW(writer.finish(), DbError);
        }
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}
