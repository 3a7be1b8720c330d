/*
 * Tests Grid bound to a DataSource over a database written afresh for each test. The fixture
 * writes count rows into MUSAG, binds the grid and runs an ordered query. The grid must show field
 * names as row 0 and read result rows lazily, only as cells or the row count are asked for.
 * Further tests cover rows inserted by addItem pushing texts and fonts down, a selection end that
 * moves apart from the current cell and renders as tab- and CR-separated text, keys sent through
 * the modal runner's queue, Ctrl+End reaching the last row, and column widths in twips with
 * alignment codes.
 */
#include "platform/db/data_source.h"
#include "platform/db/engine_copy_writer.h"
#include "platform/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "platform/windows/key_queue.h"
#include "platform/windows/modal_runner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tavlino;
using namespace tavlino::platform;

namespace {

// Concepts 1..count named "Concept n", read through the engine's lazy data source.
class GridOverData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The file is finished before the source points at it, and the grid is bound before the
        // first run so that run's refresh fills it.
        const QString path = dir.filePath(QStringLiteral("concepts.mdb"));
        db::EngineCopyWriter w(path);
        w.createTable({QStringLiteral("MUSAG"),
                       {{QStringLiteral("NUMBER"), db::ColumnType::Long},
                        {QStringLiteral("MS_Musag"), db::ColumnType::Text}},
                       {}});
        // NUMBER runs 1..count, so under ORDER BY NUMBER grid row n holds n and "Concept n".
        for (int i = 1; i <= count; ++i)
            w.insertRow(QStringLiteral("MUSAG"), {i, QStringLiteral("Concept %1").arg(i)});
        w.finish();
        source.setDatabaseName(path);
        grid.bindDataSource(&source);
        run(QStringLiteral("SELECT NUMBER, MS_Musag FROM MUSAG ORDER BY NUMBER"));
    }

    void run(const QString& sql)
    {
        source.setRecordSource(sql);
        source.refresh();
    }

    // Three full batches and seven more rows, so the result ends inside a part batch and reaching
    // its end takes several reads.
    static constexpr int count = db::RecordsetModel::kBatch * 3 + 7;
    QTemporaryDir dir;
    db::DataSource source;
    Grid grid;
};

void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // sendEvent delivers the key before returning, so no shown window or event loop is needed.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST_F(GridOverData, ShowsHeadingsAsRowZeroAndReadsRowsOnlyWhenAskedFor)
{
    // Column 1's heading is its field name; after binding, the current cell is row 1, column 0.
    EXPECT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("MS_Musag"));
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("Concept 1"));
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 0);
    EXPECT_LT(grid.rowsLoaded(), count + 1) << "binding must not read the whole result";

    // Reading a far row loads what it needs and still not the whole result; rows() then gives
    // count data rows plus the heading.
    EXPECT_EQ(grid.textMatrix(600, 0), QStringLiteral("600")) << "a far row is read on demand";
    EXPECT_LT(grid.rowsLoaded(), count + 1);
    EXPECT_EQ(grid.rows(), count + 1) << "the row count reads to the end";
    EXPECT_EQ(grid.textMatrix(count, 1), QStringLiteral("Concept %1").arg(count));
    // A row past the end reads as an empty string.
    EXPECT_EQ(grid.textMatrix(count + 1, 1), QString());

    grid.setTextMatrix(0, 1, QStringLiteral("Concept Name"));
    // Writing row 0 changes the model's horizontal header.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Concept Name"));

    // Filling the grid places its cell on row 1 without the event the windows act on.
    int moves = 0;
    QObject::connect(&grid, &Grid::rowColChange, [&] { ++moves; });
    grid.setCurrentCell(5, 1);
    run(QStringLiteral("SELECT NUMBER, MS_Musag FROM MUSAG WHERE NUMBER > 10"));
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 0);
    // setCurrentCell gives the only counted move; the new run puts the cell back on row 1, column
    // 0 without another rowColChange.
    EXPECT_EQ(moves, 1);

    run(QStringLiteral("SELECT NUMBER FROM MUSAG WHERE NUMBER > %1").arg(count));
    // With no rows the current row falls to 0, the heading, and clip is empty.
    EXPECT_EQ(grid.rows(), 1) << "an empty result leaves the heading row only";
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.clip(), QString());
}

TEST_F(GridOverData, InsertedRowPushesTheRowsBelowWithTheirFontsAndTexts)
{
    QFont david(QStringLiteral("David"), 11);
    david.setBold(true);
    grid.setCellFont(3, 1, david);
    grid.setTextMatrix(2, 1, QStringLiteral("written"));

    // The tab splits the item into columns 0 and 1, and it goes in at row 1, so rows 2 and 3 move
    // to 3 and 4 with their texts and fonts.
    grid.addItem(QStringLiteral("77\tChosen concept"), 1);

    EXPECT_EQ(grid.textMatrix(1, 0), QStringLiteral("77"));
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("Chosen concept"));
    EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral("Concept 1"));
    EXPECT_EQ(grid.textMatrix(3, 1), QStringLiteral("written"));
    EXPECT_TRUE(grid.cellFont(4, 1).bold());
    EXPECT_FALSE(grid.cellFont(3, 1).bold());
    EXPECT_EQ(grid.row(), 1) << "the current row keeps its number, now on the inserted row";
    // clip is the current cell's text, here the inserted row's first column.
    EXPECT_EQ(grid.clip(), QStringLiteral("77"));
    EXPECT_EQ(grid.rows(), count + 2);
    EXPECT_EQ(grid.textMatrix(count + 1, 1), QStringLiteral("Concept %1").arg(count))
        << "rows read after the insertion still follow it";

    // A row number past the end appends the item as the new last row, count + 2.
    grid.addItem(QStringLiteral("0\tat the end"), count + 5);
    EXPECT_EQ(grid.textMatrix(count + 2, 1), QStringLiteral("at the end"));

    run(QStringLiteral("SELECT NUMBER, MS_Musag FROM MUSAG ORDER BY NUMBER"));
    EXPECT_EQ(grid.textMatrix(1, 0), QStringLiteral("1")) << "a new run starts over";
    // A new run drops inserted rows and the fonts set on cells.
    EXPECT_FALSE(grid.cellFont(4, 1).bold());
}

TEST_F(GridOverData, SelectionEndMovesApartFromTheCurrentRowAndRendersAsText)
{
    int moves = 0;
    QObject::connect(&grid, &Grid::rowColChange, [&] { ++moves; });
    grid.setCurrentCell(2, 1);
    EXPECT_EQ(moves, 1);

    // Shift+Down grows the selection; the current cell stays where it started.
    press(&grid, Qt::Key_Down, Qt::ShiftModifier);
    // rowSel follows the selection end to row 4 while row stays 2 and no move is signalled; clip
    // joins the selected rows with CR.
    press(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.rowSel(), 4);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(grid.clip(), QStringLiteral("Concept 2\rConcept 3\rConcept 4"));

    // Selected upwards and over the hidden number column.
    grid.setColWidth(0, 0);
    grid.setCurrentCell(3, 1);
    grid.setSelectionEnd(2, 0);
    // The selection runs from row 3 up to row 2; clip renders it top row first, with a tab between
    // columns.
    EXPECT_EQ(grid.clip(), QStringLiteral("2\tConcept 2\r3\tConcept 3"));

    // A plain arrow moves the current cell and the selection ends there too.
    press(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.rowSel(), 4);
    // Three moves: setCurrentCell(2, 1), setCurrentCell(3, 1), then the arrow; setSelectionEnd
    // added none.
    EXPECT_EQ(moves, 3);
}

TEST_F(GridOverData, QueuedArrowKeysMoveTheCurrentCell)
{
    grid.setColWidth(0, 0);
    grid.show();
    // Shown, active and focused, so the queued keys reach the grid.
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    grid.setCurrentCell(3, 0);
    int moves = 0;
    QObject::connect(&grid, &Grid::rowColChange, [&] { ++moves; });

    modalRunner().keys().send(QStringLiteral("{RIGHT}{UP}"));
    // The queue works through the event loop, so events are processed until it is idle.
    while (!modalRunner().keys().isIdle())
        QApplication::processEvents();

    EXPECT_EQ(grid.row(), 2);
    // With column 0 hidden, RIGHT goes from column 0 to 1 and UP from row 3 to 2, one move each.
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(moves, 2);
}

TEST_F(GridOverData, CtrlEndGoesToTheLastRowOfTheWholeResult)
{
    grid.setCurrentCell(2, 1);
    ASSERT_LT(grid.rowsLoaded(), count + 1);
    int moves = 0;
    QObject::connect(&grid, &Grid::rowColChange, [&] { ++moves; });

    // Ctrl+End reads to the end of a result that is not yet fully loaded and moves both cell and
    // selection end there with one move.
    press(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.row(), count);
    EXPECT_EQ(grid.rowSel(), count);
    EXPECT_EQ(grid.textMatrix(grid.row(), 1), QStringLiteral("Concept %1").arg(count));
    EXPECT_EQ(moves, 1);

    press(&grid, Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home goes to row 1, the first data row, not the heading.
    EXPECT_EQ(grid.row(), 1);
}

TEST_F(GridOverData, ColumnWidthsInTwipsAndAlignmentCodes)
{
    grid.setColWidth(0, 0);
    grid.setColWidth(1, 2880);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.colWidth(0), 0);
    // 15 twips is one pixel's worth at 96 DPI (1440 / 96).
    EXPECT_NEAR(grid.colWidth(1), 2880, 15);

    // A code sets horizontal and vertical alignment together, always with AlignAbsolute; of the
    // codes shown, 4 centres both ways, and 7 and 8 are right aligned, centred and at the bottom.
    const struct
    {
        int code;
        Qt::Alignment expected;
    } cases[] = {
        {0, Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute},
        {4, Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignAbsolute},
        {7, Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute},
        {8, Qt::AlignRight | Qt::AlignBottom | Qt::AlignAbsolute},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Grid::alignmentOf(c.code), c.expected) << c.code;

    // setColAlignment sets the data cells and setFixedAlignment the heading, each read through
    // TextAlignmentRole; colAlignment returns the code.
    grid.setColAlignment(1, 7);
    grid.setFixedAlignment(1, 4);
    const QModelIndex cell = grid.model()->index(5, 1);
    EXPECT_EQ(grid.model()->data(cell, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Grid::alignmentOf(7));
    EXPECT_EQ(
        grid.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
        Grid::alignmentOf(4));
    EXPECT_EQ(grid.colAlignment(1), 7);
}
