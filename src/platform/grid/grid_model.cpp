/*
 * Merges a source model with rows and texts held here into one flat table. insertedAt lists, in
 * ascending order, the positions of rows held here, and every other position maps to a source row
 * by subtracting the number of inserted positions before it. Written texts and fonts are keyed by
 * combined position and move down whenever insertRowAt inserts above them. text looks up a written
 * text first, then an inserted row's cells, then the source. Resets drop everything held here and
 * recount sourceRows, while rows the source appends are added at the end.
 */
#include "platform/grid/grid_model.h"

#include <algorithm>

namespace tavlino::platform {

namespace {
quint64 cellKey(int row, int column)
{
    // The row fills the high 32 bits and the column the low 32: row 2, column 3 gives
    // 0x0000000200000003. insertRowAt unpacks keys the same way.
    return (quint64(quint32(row)) << 32) | quint32(column);
}
} // namespace

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

void GridModel::setSourceModel(QAbstractItemModel* newSource)
{
    // Views are told of the reset before the source changes, and endResetModel follows only once
    // sourceRows matches the new source.
    beginResetModel();
    if (source)
        disconnect(source, nullptr, this, nullptr);
    source = newSource;
    if (source) {
        connect(source, &QAbstractItemModel::rowsInserted, this, &GridModel::sourceRowsInserted);
        // The source's reset is forwarded in two halves, so views see one reset spanning it; own
        // cells are cleared at the end, when the new row count can be read.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                &GridModel::beginResetModel);
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            clearOwnCells();
            endResetModel();
        });
        // Any source change is reported as a change to the whole table, since a source row's
        // position here depends on the inserted rows.
        connect(source, &QAbstractItemModel::dataChanged, this, [this] {
            if (rowCount() > 0 && columnCount() > 0)
                Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        });
    }
    clearOwnCells();
    endResetModel();
}

void GridModel::clearOwnCells()
{
    // What was written over the rows of a source goes with them when it runs anew.
    insertedAt.clear();
    insertedCells.clear();
    headings.clear();
    written.clear();
    fonts.clear();
    alignments.clear();
    headingAlignments.clear();
    // Counts only the rows the source has loaded so far; sourceRowsInserted raises it as more
    // arrive.
    sourceRows = source ? source->rowCount() : 0;
}

void GridModel::sourceRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    // A lazy source only appends; the new rows come after every row shown so far.
    Q_UNUSED(first);
    // Example: with 50 source rows and 2 inserted rows, 10 new source rows become rows 52 to 61
    // here, whatever first was.
    const int count = last - first + 1;
    const int at = rowCount();
    beginInsertRows({}, at, at + count - 1);
    sourceRows += count;
    endInsertRows();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : sourceRows + int(insertedAt.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    // Columns come from the source alone, so inserted cells past its column count are never shown,
    // and with no source there are none.
    return parent.isValid() || !source ? 0 : source->columnCount();
}

int GridModel::insertedIndex(int row) const
{
    // Binary search over the ascending positions; gives the slot of row, or -1 if row is not
    // inserted.
    const auto it = std::lower_bound(insertedAt.begin(), insertedAt.end(), row);
    return it != insertedAt.end() && *it == row ? int(it - insertedAt.begin()) : -1;
}

int GridModel::sourceRow(int row) const
{
    if (insertedIndex(row) >= 0)
        return -1;
    // Example: with insertedAt {2, 5}, row 7 has two inserted rows before it and so is source row
    // 5.
    const auto before = std::lower_bound(insertedAt.begin(), insertedAt.end(), row);
    return row - int(before - insertedAt.begin());
}

QString GridModel::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    if (const auto it = written.constFind(cellKey(row, column)); it != written.cend())
        return *it;
    if (const int inserted = insertedIndex(row); inserted >= 0)
        return insertedCells[std::size_t(inserted)].value(column);
    return source->data(source->index(sourceRow(row), column), Qt::DisplayRole).toString();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::EditRole: {
        // Inserted rows and written cells return their shown string; other cells return the
        // source's own edit value.
        const int row = sourceRow(index.row());
        if (row < 0 || written.contains(cellKey(index.row(), index.column())))
            return text(index.row(), index.column());
        return source->data(source->index(row, index.column()), Qt::EditRole);
    }
    case Qt::FontRole:
        return cellFont(index.row(), index.column());
    case Qt::TextAlignmentRole:
        // Alignment is per column and covers inserted and source rows alike; a column without one
        // gets an invalid variant, and the view's default applies.
        if (const auto it = alignments.constFind(index.column()); it != alignments.cend())
            return QVariant::fromValue(*it);
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return heading(section);
    if (role == Qt::TextAlignmentRole) {
        if (const auto it = headingAlignments.constFind(section); it != headingAlignments.cend())
            return QVariant::fromValue(*it);
    }
    return {};
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    // Fetching is left to the source; inserted rows never need it.
    return !parent.isValid() && source && source->canFetchMore({});
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        source->fetchMore({});
}

void GridModel::fetchAll()
{
    // Each fetchMore appends rows through sourceRowsInserted, which raises rowCount.
    while (canFetchMore())
        fetchMore();
}

void GridModel::fetchUpTo(int row)
{
    // Example: asking for row 120 with 100 rows loaded fetches until rowCount exceeds 120 or the
    // source has no more; a row already present fetches nothing.
    while (row >= rowCount() && canFetchMore())
        fetchMore();
}

QString GridModel::heading(int column) const
{
    if (const auto it = headings.constFind(column); it != headings.cend())
        return *it;
    return source ? source->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()
                  : QString();
}

void GridModel::setHeading(int column, const QString& text)
{
    headings.insert(column, text);
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    written.insert(cellKey(row, column), text);
    Q_EMIT dataChanged(index(row, column), index(row, column));
}

void GridModel::insertRowAt(int position, const QStringList& cells)
{
    // Enough rows are read for position to exist; if it is still past the end, the rest is read so
    // that the row goes after the real last one.
    fetchUpTo(position);
    // At the end means after the last row of the whole result, not of what is read so far.
    if (position >= rowCount())
        fetchAll();
    // Negative positions become 0, and large ones the row count, which appends.
    position = std::clamp(position, 0, rowCount());
    const auto at = std::lower_bound(insertedAt.begin(), insertedAt.end(), position);
    const std::size_t slot = std::size_t(at - insertedAt.begin());
    beginInsertRows({}, position, position);
    // Rows below move down one: so do the inserted rows, written texts and fonts there.
    for (std::size_t i = slot; i < insertedAt.size(); ++i)
        ++insertedAt[i];
    insertedAt.insert(insertedAt.begin() + std::ptrdiff_t(slot), position);
    insertedCells.insert(insertedCells.begin() + std::ptrdiff_t(slot), cells);
    // Each hash is rebuilt, since keys cannot change in place: a text written at (4,0) moves to
    // (5,0) when a row goes in at 3, while one at (2,0) stays.
    auto shift = [position](auto& map) {
        std::remove_reference_t<decltype(map)> moved;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const int row = int(it.key() >> 32);
            const int column = int(it.key() & 0xffffffffu);
            moved.insert(row >= position ? cellKey(row + 1, column) : it.key(), it.value());
        }
        map = moved;
    };
    shift(written);
    shift(fonts);
    // Every shift happens between beginInsertRows and endInsertRows, so views never see old
    // positions with the new count.
    endInsertRows();
}

void GridModel::setCellFont(int row, int column, const QFont& font)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    fonts.insert(cellKey(row, column), font);
    // Only the font role is reported changed, so views need not reread the texts.
    Q_EMIT dataChanged(index(row, column), index(row, column), {Qt::FontRole});
}

QVariant GridModel::cellFont(int row, int column) const
{
    if (const auto it = fonts.constFind(cellKey(row, column)); it != fonts.cend())
        return *it;
    return {};
}

void GridModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    alignments.insert(column, alignment);
    // The alignment is stored even with no rows, and data() reads it for rows that arrive later.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column),
                           {Qt::TextAlignmentRole});
}

void GridModel::setHeadingAlignment(int column, Qt::Alignment alignment)
{
    headingAlignments.insert(column, alignment);
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

} // namespace tavlino::platform
