#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include <vector>

namespace tavlino::platform {

// What a grid shows over a bound model: the source's rows, rows the program inserted among
// them, texts written over cells, cells with their own font, and the column alignments. The
// source may be lazy (fetchMore): its rows arrive at the end, so the positions of inserted rows
// never move.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit GridModel(QObject* parent = nullptr);

    // Shows source (not owned; null shows nothing). Inserted rows, written texts, fonts and
    // alignments are dropped, as a grid bound anew starts over.
    void setSourceModel(QAbstractItemModel* source);
    QAbstractItemModel* sourceModel() const { return source; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // Reads the source to its end.
    void fetchAll();
    // Reads the source until row (0-based) is there or the source has no more.
    void fetchUpTo(int row);

    QString heading(int column) const;
    void setHeading(int column, const QString& text);
    // row 0-based among the data rows.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    // Inserts a row at position (0-based among the data rows, clamped to the end) holding the
    // cells of the list; cells beyond the list stay empty.
    void insertRowAt(int position, const QStringList& cells);

    void setCellFont(int row, int column, const QFont& font);
    // The cell's own font, or an invalid variant.
    QVariant cellFont(int row, int column) const;

    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setHeadingAlignment(int column, Qt::Alignment alignment);

private:
    // The source row of a data row, -1 for an inserted one.
    int sourceRow(int row) const;
    int insertedIndex(int row) const;
    void sourceRowsInserted(const QModelIndex& parent, int first, int last);
    void clearOwnCells();

    QPointer<QAbstractItemModel> source;
    // Data-row positions of inserted rows, ascending, with their cells.
    std::vector<int> insertedAt;
    std::vector<QStringList> insertedCells;
    QHash<int, QString> headings;
    QHash<quint64, QString> written;
    QHash<quint64, QFont> fonts;
    QHash<int, Qt::Alignment> alignments;
    QHash<int, Qt::Alignment> headingAlignments;
    int sourceRows = 0;
};

} // namespace tavlino::platform
