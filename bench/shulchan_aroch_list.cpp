// The concept list window on the Shulchan Aroch part that holds the most concepts, opened until
// its first rows are painted, against a bare QTableView over QSqlQueryModel running the same
// statement, as the Shulchan Aroch search builds it.

#include "bench_util.h"
#include "concept_list.h"
#include "core/app_state.h"
#include "platform/grid/grid.h"
#include "results/frm_concepts.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

#include <cstdio>

using namespace tavlino;

int main(int argc, char** argv)
{
    // Opens the application and the sample's system. A failure has already been reported on the
    // standard error, so main only returns the code.
    bench::SampleSystemProgram program(argc, argv);
    if (program.exitCode() != 0)
        return program.exitCode();
    AppState& s = appState();

    const QSqlDatabase anchorDb = bench::anchorDatabase(s.MainDatabasePath);
    QString part;
    {
        // Picks the part with the most distinct concepts. When several parts tie, LIMIT 1 keeps
        // just one of them.
        QSqlQuery q(QStringLiteral("SELECT MS_SHUA, count(DISTINCT MS_MUSAG) AS n FROM M_SHUA_N "
                                   "GROUP BY MS_SHUA ORDER BY n DESC LIMIT 1"),
                    anchorDb);
        // An empty M_SHUA_N gives no row, and the program ends with 1 before anything is timed.
        if (!q.next())
            return 1;
        part = q.value(0).toString();
        std::printf("shulchan_aroch_list: part %s holds %d concepts\n", qPrintable(part),
                    q.value(1).toInt());
    }
    // The part is placed inside quotes, and both runs use this one statement, so the window and
    // the bare view read the same rows.
    const QString sql = QStringLiteral("SELECT M_SHUA_N.MS_MUSAG, MUSAG.MS_MUSAG FROM M_SHUA_N "
                                       "INNER JOIN MUSAG ON M_SHUA_N.MS_MUSAG = MUSAG.NUMBER "
                                       "WHERE M_SHUA_N.MS_SHUA = '%1' GROUP BY "
                                       "M_SHUA_N.MS_MUSAG, MUSAG.MS_MUSAG")
                            .arg(part);
    // The search kind and the statement go into the shared record before each window is made, as
    // the Shulchan Aroch search leaves them.
    s.SearchKind = SearchKind::ShulchanAroch;
    QWidget main;
    main.setGeometry(0, 0, 800, 600);
    const MainWindowTexts texts {QString(), QString(), QString()};
    // Each run builds, loads, shows and unloads a new window, so every timed run pays for the
    // whole opening. The watch is installed before show() so the first paint with rows is not
    // missed.
    auto ours = [&] {
        s.ConceptListSql = sql;
        frmConcepts window(&main, texts);
        window.ensureLoaded();
        bench::PaintWatch watch(window.grid);
        window.show();
        watch.wait();
        window.unload();
    };
    auto anchor = [&] {
        bench::showBareView(sql, anchorDb);
    };
    // Each side runs once before timing, so the compared runs do not include first-use costs.
    ours();
    anchor();
    bench::compare("shulchan_aroch_list", 7, ours, anchor);
    return 0;
}
