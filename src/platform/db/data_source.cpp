/*
 * RecordsetModel shows a result set to a grid a batch at a time. setRecordset clones the cursor
 * and takes its field names as headers, and each fetchMore reads up to kBatch more rows when the
 * view asks. DataSource keeps a path, two flags and a record source. refresh reopens the database
 * only when these differ from the last open, runs the source and hands the result to the model.
 */
#include "platform/db/data_source.h"

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

namespace tavlino::db {

RecordsetModel::RecordsetModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

RecordsetModel::~RecordsetModel() = default;

void RecordsetModel::setRecordset(const std::shared_ptr<Recordset>& rs)
{
    beginResetModel();
    rows_.clear();
    headers_.clear();
    // The model moves its own clone, so recordset() stays on the first row.
    cursor_ = rs ? rs->clone() : nullptr;
    if (cursor_) {
        for (int i = 0; i < cursor_->fieldCount(); ++i)
            headers_ << cursor_->fieldName(i);
    }
    // A null or empty result starts at its end, so canFetchMore offers nothing.
    atEnd_ = !cursor_ || cursor_->eof();
    endResetModel();
}

void RecordsetModel::clear()
{
    setRecordset(nullptr);
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()) || index.column() >= headers_.size())
        return {};
    const QVariant& v = rows_[std::size_t(index.row())][index.column()];
    if (role == Qt::DisplayRole)
        return v.isValid() ? v.toString() : QString();
    if (role == Qt::EditRole)
        return v;
    return {};
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return headers_.value(section);
    // Rows are numbered from 1: section 0 shows 1.
    return section + 1;
}

bool RecordsetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atEnd_;
}

void RecordsetModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || atEnd_)
        return;
    std::vector<QVariantList> batch;
    // A result of 600 rows takes three calls, reading 256, 256 and 88 rows.
    while (int(batch.size()) < kBatch && !cursor_->eof()) {
        QVariantList row;
        row.reserve(headers_.size());
        for (int c = 0; c < headers_.size(); ++c)
            row << cursor_->value(c);
        batch.push_back(std::move(row));
        cursor_->moveNext();
    }
    // This is set before the empty check, so a drained cursor stops further fetches.
    atEnd_ = cursor_->eof();
    if (batch.empty())
        return;
    const int first = int(rows_.size());
    // With 256 rows shown, a batch of 88 is inserted as rows 256 to 343.
    beginInsertRows({}, first, first + int(batch.size()) - 1);
    for (QVariantList& row : batch)
        rows_.push_back(std::move(row));
    endInsertRows();
}

DataSource::DataSource(QObject* parent)
    : QObject(parent)
    , model_(new RecordsetModel(this))
{ }

DataSource::~DataSource() = default;

void DataSource::setDatabaseName(const QString& path)
{
    // The old database is dropped here, but a new one is opened only by refresh.
    if (path != databaseName_)
        database_.reset();
    databaseName_ = path;
}

void DataSource::refresh()
{
    // Both are cleared first, so a throw from the open or the query leaves the model empty.
    recordset_.reset();
    model_->clear();
    if (recordSource_.trimmed().isEmpty())
        return;
    // A change of flags opens the file anew, as Jet's data control did.
    if (!database_ || database_->path() != databaseName_ || openedExclusive_ != exclusive_
        || openedReadOnly_ != readOnly_) {
        database_.reset();
        database_ = Database::open(databaseName_, exclusive_, readOnly_);
        // The flags are recorded only after a successful open, so a failed open is tried again on
        // the next refresh.
        openedExclusive_ = exclusive_;
        openedReadOnly_ = readOnly_;
    }
    recordset_ = database_->openRecordset(recordSource_);
    model_->setRecordset(recordset_);
    Q_EMIT refreshed();
}

} // namespace tavlino::db
