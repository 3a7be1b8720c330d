#pragma once

// What the concept list benchmarks share: the statement of the keyword linked to over 100,000
// concepts and the bare view over Qt's SQL model that they are measured against.

#include "bench_util.h"
#include "window_bench.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringList>
#include <QTableView>

#include <cstdio>

namespace tavlino::bench {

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
