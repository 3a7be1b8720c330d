/*
 * A QTableView over a GridModel that keeps its own current cell and selection end in the windows'
 * numbering, where data rows start at 1. A row argument becomes a model row by subtracting one,
 * and where that row may not be read yet, fetchUpTo runs first. placeCell and setSelectionEnd
 * change the stored cell and push it to the view through showSelection, which sets settingCell so
 * that currentChanged ignores the change it causes. User moves go the other way: selectionCommand
 * records whether the move extends the selection, and currentChanged then updates either the
 * selection end or the current cell.
 */
#include "platform/grid/grid.h"

#include "platform/db/data_source.h"
#include "platform/display/twips.h"
#include "platform/display/visual_widgets.h"
#include "platform/grid/grid_model.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace tavlino::platform {

Grid::Grid(QWidget* parent)
    : QTableView(parent)
    , rowsModel(new GridModel(this))
{
    setModel(rowsModel);
    // Editing through the view is off; texts change through setTextMatrix and addItem.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    // Rows of one height that are never measured: a long list scrolls without reading every row
    // to lay it out, and is read on only as it comes into view.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Font height plus 6 pixels, so a 16-pixel font gives 22-pixel rows; this is set once here, so
    // a later font change keeps the old height.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Fires on every reset of the grid model, including those caused by setSourceModel and by a
    // source that runs anew.
    connect(rowsModel, &QAbstractItemModel::modelReset, this, &Grid::modelReset);
    connect(rowsModel, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int) {
                // Example: with the current row at 5, rows inserted at model row 2 (grid row 3)
                // pass 3 <= 5, so the selection is redrawn on row 5, which now holds what was row
                // 4.
                if (currentRow == 0) {
                    placeCell(1, 0, false);
                } else if (first + 1 <= currentRow) {
                    // The current cell keeps its row number, as the grid's own row index does,
                    // and so now stands on the row that moved into that place.
                    showSelection(false);
                }
            });
}

void Grid::bindDataSource(db::DataSource* source)
{
    setSourceModel(source ? source->model() : nullptr);
}

void Grid::setSourceModel(QAbstractItemModel* source)
{
    rowsModel->setSourceModel(source);
}

void Grid::modelReset()
{
    // GridModel drops its own alignments on the same reset, so the codes go too and colAlignment
    // reports 9 again.
    alignmentCodes.clear();
    // With currentRow zeroed here, the check below is true whenever the model has rows.
    currentRow = currentCol = endRow = endCol = 0;
    // A bound grid holds its first rows as soon as its source has run.
    rowsModel->fetchUpTo(0);
    // Binding puts the cell on the first row without a current-cell event: the windows read
    // their AppState fields from that event, and a grid that is only being filled must not
    // overwrite them.
    if (rowsModel->rowCount() > 0 && currentRow == 0)
        placeCell(1, 0, false);
}

int Grid::rows()
{
    rowsModel->fetchAll();
    // Example: 10 data rows give 11. Unlike rowsLoaded, this reads every remaining row of a lazy
    // source first.
    return rowsModel->rowCount() + 1;
}

int Grid::rowsLoaded() const
{
    return rowsModel->rowCount() + 1;
}

int Grid::cols() const
{
    return rowsModel->columnCount();
}

QString Grid::textMatrix(int row, int col)
{
    if (row == 0)
        return rowsModel->heading(col);
    // A row past the end, even after fetching, gets an empty string from GridModel::text.
    rowsModel->fetchUpTo(row - 1);
    return rowsModel->text(row - 1, col);
}

void Grid::setTextMatrix(int row, int col, const QString& text)
{
    if (row == 0) {
        rowsModel->setHeading(col, text);
        return;
    }
    // A row that still does not exist after fetching is ignored by setText.
    rowsModel->fetchUpTo(row - 1);
    rowsModel->setText(row - 1, col, text);
}

void Grid::addItem(const QString& text, int row)
{
    // Row 0 or less inserts before the first data row. Example: "a\tb" at row 3 becomes model row
    // 2 holding cells a and b.
    rowsModel->insertRowAt(std::max(row, 1) - 1, text.split(QLatin1Char('\t')));
}

void Grid::setCellFont(int row, int col, const QFont& font)
{
    // Row 0 maps to model row -1, which setCellFont ignores, so cellFont then falls back to the
    // grid's font.
    rowsModel->fetchUpTo(row - 1);
    rowsModel->setCellFont(row - 1, col, font);
}

QFont Grid::cellFont(int row, int col)
{
    rowsModel->fetchUpTo(row - 1);
    const QVariant own = rowsModel->cellFont(row - 1, col);
    return own.isValid() ? own.value<QFont>() : font();
}

void Grid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        return;
    // Zero or negative twips hide the column instead of sizing it, and any positive width shows it
    // again.
    if (twips <= 0) {
        setColumnHidden(col, true);
        return;
    }
    setColumnHidden(col, false);
    setColumnWidth(col, twipsToPixelsX(twips));
}

int Grid::colWidth(int col) const
{
    return isColumnHidden(col) ? 0 : pixelsToTwipsX(columnWidth(col));
}

Qt::Alignment Grid::alignmentOf(int code)
{
    if (code < 0 || code > 8)
        return Qt::AlignVCenter; // general: the view aligns texts to the start
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // The code splits as code / 3 for horizontal and code % 3 for vertical: 5 gives AlignHCenter |
    // AlignBottom.
    return horizontal[code / 3] | vertical[code % 3] | Qt::AlignAbsolute;
}

void Grid::setColAlignment(int col, int code)
{
    // The code is stored as given, so colAlignment returns even an out-of-range code; columns
    // never set report 9.
    alignmentCodes.insert(col, code);
    rowsModel->setColumnAlignment(col, alignmentOf(code));
}

int Grid::colAlignment(int col) const
{
    return alignmentCodes.value(col, 9);
}

void Grid::setFixedAlignment(int col, int code)
{
    rowsModel->setHeadingAlignment(col, alignmentOf(code));
}

void Grid::setCurrentCell(int row, int col)
{
    placeCell(row, col, true);
}

void Grid::placeCell(int row, int col, bool notify)
{
    const int last = rowsLoaded() - 1;
    // The source is read on only when the target lies beyond the loaded rows.
    if (row > last)
        rowsModel->fetchUpTo(row - 1);
    // Rows are clamped to 1..last loaded when there are data rows and to 0 on an empty model,
    // where showSelection draws nothing. Example: with 20 rows and the source at its end, row 50
    // becomes 20.
    row = std::clamp(row, rowsModel->rowCount() > 0 ? 1 : 0, rowsLoaded() - 1);
    col = std::clamp(col, 0, std::max(cols() - 1, 0));
    // Placing the same cell again still resets the selection and scrolls, but emits nothing.
    const bool moved = row != currentRow || col != currentCol;
    currentRow = endRow = row;
    currentCol = endCol = col;
    showSelection(true);
    if (moved && notify)
        Q_EMIT rowColChange();
}

void Grid::setSelectionEnd(int rowSel, int colSel)
{
    rowsModel->fetchUpTo(rowSel - 1);
    endRow = std::clamp(rowSel, currentRow > 0 ? 1 : 0, rowsLoaded() - 1);
    endCol = std::clamp(colSel, 0, std::max(cols() - 1, 0));
    showSelection(true);
}

void Grid::showSelection(bool scroll)
{
    if (currentRow < 1 || cols() == 0)
        return;
    // Without this flag, the setCurrentIndex call below would reach currentChanged, overwrite the
    // selection end and emit rowColChange.
    settingCell = true;
    const QModelIndex current = rowsModel->index(currentRow - 1, currentCol);
    const QModelIndex end = rowsModel->index(endRow - 1, endCol);
    // NoUpdate moves the current index without touching the selection; select then covers the
    // rectangle between the two corners in either direction.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(current, end), QItemSelectionModel::ClearAndSelect);
    settingCell = false;
    if (scroll)
        scrollTo(current);
}

QString Grid::clip()
{
    if (currentRow < 1 || cols() == 0)
        return {};
    // The selection end may lie above or left of the current cell. Example: current (5,3) and end
    // (2,1) give rows 2 to 5 and columns 1 to 3, four lines of three cells each.
    const auto [top, bottom] = std::minmax(currentRow, endRow);
    const auto [left, right] = std::minmax(currentCol, endCol);
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells << textMatrix(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    // No separator follows the last row.
    return lines.join(QLatin1Char('\r'));
}

void Grid::setLeftCol(int col)
{
    if (col >= 0 && col < cols())
        horizontalScrollBar()->setValue(horizontalHeader()->sectionPosition(col));
}

void Grid::setVisualOrder(bool visualOrder)
{
    // Turning visual order off installs a plain QStyledItemDelegate parented to the grid.
    if (visualOrder)
        paintInVisualOrder(this);
    else
        setItemDelegate(new QStyledItemDelegate(this));
}

QItemSelectionModel::SelectionFlags Grid::selectionCommand(const QModelIndex& index,
                                                           const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
    // Qt asks for this command before it moves the current index, so the flag is set by the time
    // currentChanged runs for the same move. The member is mutable because this override is const.
    extending = flags.testFlag(QItemSelectionModel::Current);
    return flags;
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Changes made by showSelection and an invalid index, as when the model empties, are ignored.
    if (settingCell || !current.isValid())
        return;
    // An extending move changes only the selection end: the current cell stays and no signal is
    // emitted.
    if (extending) {
        endRow = current.row() + 1;
        endCol = current.column();
        return;
    }
    const bool moved = current.row() + 1 != currentRow || current.column() != currentCol;
    currentRow = endRow = current.row() + 1;
    currentCol = endCol = current.column();
    if (moved)
        Q_EMIT rowColChange();
}

QModelIndex Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Ctrl+End goes to the last row of the whole result, as the row count does, not to the last
    // row read so far.
    if (action == MoveEnd && modifiers.testFlag(Qt::ControlModifier))
        rowsModel->fetchAll();
    return QTableView::moveCursor(action, modifiers);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // Only left-button double clicks emit, after the base class has handled the event.
    if (event->button() == Qt::LeftButton)
        Q_EMIT dblClick();
}

} // namespace tavlino::platform
