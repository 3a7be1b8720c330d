/*
 * Checks how a data source runs its SQL record source into a RecordsetModel. Headers are taken
 * from the select list, using an alias where one is given. Rows arrive only as the view fetches
 * them, in batches, and Null shows as empty text. A failed refresh leaves the model empty.
 */
#include "fixture_db.h"
#include "platform/db/data_source.h"
#include "platform/db/db_error.h"
#include "platform/db/engine_copy_writer.h"
#include "platform/db/recordset.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlino::db;

TEST(DataSource, RefreshShowsTheRecordSourceWithHeadersAndFetchesRowsLazily)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.mdb"));
    // Two full batches plus 10 rows, so fetching takes three steps: batch, batch, then 10.
    const int rows = RecordsetModel::kBatch * 2 + 10;
    {
        EngineCopyWriter w(path);
        w.createTable({QStringLiteral("MUSAG"),
                       {{QStringLiteral("NUMBER"), ColumnType::Long},
                        {QStringLiteral("MS_Musag"), ColumnType::Text}},
                       {}});
        for (int i = 1; i <= rows; ++i)
            w.insertRow(QStringLiteral("MUSAG"),
                        {i, i % 2 ? QVariant(QStringLiteral("מושג %1").arg(i)) : QVariant()});
        // The writer is finished and goes out of scope before the data source opens the file.
        w.finish();
    }
    DataSource source;
    int refreshed = 0;
    // Counts the refreshed signal, which should fire once for each successful refresh.
    QObject::connect(&source, &DataSource::refreshed, [&] { ++refreshed; });
    source.setDatabaseName(path);
    source.setRecordSource(
        QStringLiteral("SELECT MUSAG.NUMBER, MUSAG.MS_Musag AS Name FROM MUSAG ORDER BY NUMBER"));
    source.refresh();
    EXPECT_EQ(refreshed, 1);

    RecordsetModel* model = source.model();
    EXPECT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NUMBER"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    // No rows until the first fetch.
    EXPECT_EQ(model->rowCount(), 0);
    int fetches = 0;
    while (model->canFetchMore()) {
        model->fetchMore();
        ++fetches;
    }
    EXPECT_EQ(fetches, 3) << "rows come in batches, as the view asks";
    ASSERT_EQ(model->rowCount(), rows);
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("מושג 1"));
    EXPECT_EQ(model->data(model->index(1, 1)).toString(), QString()) << "Null shows empty";
    EXPECT_EQ(model->data(model->index(rows - 1, 0)).toInt(), rows);
    // Reading every row through the model leaves the recordset's own cursor on the first row.
    EXPECT_EQ(source.recordset()->value(0).toInt(), 1) << "the model moves its own cursor";

    source.setRecordSource(QStringLiteral("SELECT NOSUCH FROM MUSAG"));
    // The unknown column makes the refresh throw, and the model is cleared rather than left with
    // the old result.
    EXPECT_THROW(source.refresh(), DbError);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->columnCount(), 0);
}
