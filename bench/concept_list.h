#pragma once

// What the concept list benchmarks share: the full sample's system opened as the program opens
// it, the statement of the keyword linked to over 100,000 concepts, and a watch on a view's
// painting.

#include "bench_util.h"
#include "core/app_state.h"
#include "core/database.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringList>
#include <QTableView>

#include <cstdio>

namespace tavlino::bench {

// Sees the paint events of view's viewport that come with rows to show.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QAbstractItemView* view)
        : view(view)
    {
        view->viewport()->installEventFilter(this);
    }
    ~PaintWatch() override { view->viewport()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && view->model() && view->model()->rowCount() > 0)
            painted = true;
        return false;
    }
    // Forgets the paints seen so far, before the step whose paint is waited for.
    void reset() { painted = false; }
    // Processes events until the viewport has painted; false if it has not within 10 s.
    bool wait()
    {
        QElapsedTimer waited;
        waited.start();
        while (!painted) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            if (waited.elapsed() > 10000)
                return false;
        }
        return true;
    }

private:
    QAbstractItemView* view;
    bool painted = false;
};

// Opens the sample's system Zuruzez with its databases and table cursors, as the main window's
// loading does; false after saying why on the standard error.
inline bool openSampleSystem(const QString& sample)
{
    appState().DataRoot = dataRoot(sample);
    SelectSystem(QStringLiteral("Zuruzez"));
    if (OpenSystemDatabases() && OpenSystemTables())
        return true;
    std::fprintf(stderr, "cannot open the full sample in %s\n", qPrintable(sample));
    return false;
}

// The free formulation's statement for the keyword "דין": its concepts listed by number.
inline QString conceptListSql(const char* benchmark, const QString& mainDb)
{
    QStringList numbers;
    {
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("list"));
        db.setDatabaseName(mainDb);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT M_MILA_N.ML_MUSAG FROM MILOT INNER JOIN M_MILA_N ON "
                                 "MILOT.NUMBER = M_MILA_N.ML_MILA WHERE MILOT.ML0Mila = ?"));
        q.addBindValue(QStringLiteral("דין"));
        q.exec();
        while (q.next())
            numbers << QLatin1Char(' ') + q.value(0).toString();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("list"));
    std::printf("%s: the keyword lists %lld concepts\n", benchmark,
                static_cast<long long>(numbers.size()));
    return QStringLiteral("SELECT MUSAG.NUMBER, MUSAG.MS_MUSAG FROM MUSAG WHERE MUSAG.NUMBER IN (")
        + numbers.join(QLatin1Char(',')) + QLatin1Char(')');
}

// A read-only connection of Qt's own SQL module to the main database, for the bare view.
inline QSqlDatabase anchorDatabase(const QString& mainDb)
{
    QSqlDatabase db
        = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anchor"));
    db.setDatabaseName(mainDb);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.open();
    return db;
}

// The anchor of the concept list benchmarks: a bare QTableView over QSqlQueryModel running sql,
// shown until its first rows are painted.
inline void showBareView(const QString& sql, const QSqlDatabase& db)
{
    QSqlQueryModel model;
    model.setQuery(sql, db);
    QTableView view;
    view.setModel(&model);
    view.resize(640, 300);
    PaintWatch watch(&view);
    view.show();
    watch.wait();
}

} // namespace tavlino::bench
