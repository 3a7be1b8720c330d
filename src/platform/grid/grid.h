#pragma once

#include <QTableView>

namespace tavlino::db {
class DataSource;
}

namespace tavlino::platform {

class GridModel;

// The result windows' grid: one fixed heading row and no fixed column, bound to a data source.
// Rows are numbered as the windows number them: row 0 is the heading row, the data start at
// row 1. The current cell (row(), col()) is where a selection starts; the selection ends at
// (rowSel(), colSel()), which differs from the current cell once the user extends it.
// Rows are read from the data source as they come into view; asking for rows() or for a row
// not read yet reads on, to the end for rows().
class Grid : public QTableView
{
    Q_OBJECT

public:
    explicit Grid(QWidget* parent = nullptr);

    // Shows the data source's rows, now and after every refresh. Not owned.
    void bindDataSource(db::DataSource* source);
    // Shows any model's rows instead (not owned).
    void setSourceModel(QAbstractItemModel* source);
    GridModel* gridModel() const { return rowsModel; }

    // The heading row included; reads the source to its end.
    int rows();
    // The rows read so far, the heading row included.
    int rowsLoaded() const;
    int cols() const;

    // Row 0 is the heading row.
    QString textMatrix(int row, int col);
    void setTextMatrix(int row, int col, const QString& text);
    // Inserts a row at row (1 or more) holding text's tab-separated cells.
    void addItem(const QString& text, int row);

    void setCellFont(int row, int col, const QFont& font);
    QFont cellFont(int row, int col);

    // Widths in twips; 0 hides the column.
    void setColWidth(int col, int twips);
    int colWidth(int col) const;

    // The grid's alignment codes: 0-2 left, 3-5 centre, 6-8 right, each top, centre, bottom;
    // 9 general (texts left, numbers right). Absolute: a right-to-left grid keeps them.
    static Qt::Alignment alignmentOf(int code);
    void setColAlignment(int col, int code);
    int colAlignment(int col) const;
    void setFixedAlignment(int col, int code);

    int row() const { return currentRow; }
    int col() const { return currentCol; }
    int rowSel() const { return endRow; }
    int colSel() const { return endCol; }
    // Makes the cell current and the whole selection.
    void setCurrentCell(int row, int col);
    void setRow(int row) { setCurrentCell(row, currentCol); }
    void setCol(int col) { setCurrentCell(currentRow, col); }
    // Keeps the current cell and lets the selection end at (rowSel, colSel).
    void setSelectionEnd(int rowSel, int colSel);

    // The selected cells as text: a row's cells joined by tabs, rows by carriage returns.
    QString clip();

    // Scrolls the grid so that col is the first column in view.
    void setLeftCol(int col);

    // Visual-order Hebrew: every cell painted in its stored order.
    void setVisualOrder(bool visualOrder);

Q_SIGNALS:
    // The current cell moved (not when only the selection grew).
    void rowColChange();
    void dblClick();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void modelReset();
    void placeCell(int row, int col, bool notify);
    void showSelection(bool scroll);

    GridModel* rowsModel;
    int currentRow = 0;
    int currentCol = 0;
    int endRow = 0;
    int endCol = 0;
    QHash<int, int> alignmentCodes;
    // Whether the last selection command extends the selection rather than moving the cell.
    mutable bool extending = false;
    bool settingCell = false;
};

} // namespace tavlino::platform
