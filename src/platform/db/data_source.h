#pragma once

#include "platform/db/database.h"

#include <QAbstractTableModel>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

namespace tavlino::db {

class Recordset;

// The rows of a result set as a table model for a grid: one column per selected field, headed
// by its name or alias. Rows are read from the cursor as the view asks for them.
class RecordsetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);
    ~RecordsetModel() override;

    // Shows rs from its first row on; the model moves a clone, never rs itself.
    void setRecordset(const std::shared_ptr<Recordset>& rs);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the value as text, Null as an empty text. EditRole: the value itself.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // Rows read per fetchMore.
    static constexpr int kBatch = 256;

private:
    std::shared_ptr<Recordset> cursor_;
    QStringList headers_;
    std::vector<QVariantList> rows_;
    bool atEnd_ = true;
};

// A data control: a database name, the two open flags and a record source in the Jet dialect.
// refresh() opens the database and runs the record source; the model shows its rows.
class DataSource : public QObject
{
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    void setDatabaseName(const QString& path);
    QString databaseName() const { return databaseName_; }
    void setExclusive(bool exclusive) { exclusive_ = exclusive; }
    bool exclusive() const { return exclusive_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool readOnly() const { return readOnly_; }
    void setRecordSource(const QString& jetSql) { recordSource_ = jetSql; }
    QString recordSource() const { return recordSource_; }

    // Runs the record source; an empty one shows nothing. Throws DbError, leaving the model
    // empty.
    void refresh();

    std::shared_ptr<Database> database() const { return database_; }
    // The result set of the last refresh(), on its first row; null before one.
    std::shared_ptr<Recordset> recordset() const { return recordset_; }
    RecordsetModel* model() const { return model_; }

Q_SIGNALS:
    void refreshed();

private:
    QString databaseName_;
    bool exclusive_ = true;
    bool readOnly_ = true;
    QString recordSource_;
    std::shared_ptr<Database> database_;
    bool openedExclusive_ = true;
    bool openedReadOnly_ = true;
    std::shared_ptr<Recordset> recordset_;
    RecordsetModel* model_;
};

} // namespace tavlino::db
