// Opening the concept list window on the keyword linked to over 100,000 concepts until its first
// rows are painted, against a bare QTableView over QSqlQueryModel running the same statement.
// Then the resident memory with the full sample open and that window shown.

#include "bench_util.h"
#include "concept_list.h"
#include "core/app_state.h"
#include "core/database.h"
#include "platform/grid/grid.h"
#include "results/frm_concepts.h"

#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStringList>
#include <QTableView>

#include <cstdio>

using namespace tavlino;

int main(int argc, char** argv)
{
    bench::SampleSystemProgram program(argc, argv);
    if (program.exitCode() != 0)
        return program.exitCode();
    AppState& s = appState();
    const QString sql = bench::conceptListSql("concept_list_window", s.MainDatabasePath);
    s.SearchKind = SearchKind::FreeFormulation;
    QWidget main;
    main.setGeometry(0, 0, 800, 600);

    // The window on the keyword's statement, loaded and shown until its first rows are painted.
    auto showList = [&](frmConcepts& window) {
        s.ConceptListSql = sql;
        window.ensureLoaded();
        bench::PaintWatch watch(window.grid);
        window.show();
        watch.wait();
    };
    const MainWindowTexts texts {QString(), QStringLiteral("ןיד"), QString()};
    auto ours = [&] {
        frmConcepts window(&main, texts);
        showList(window);
        window.unload();
    };
    const QSqlDatabase anchorDb = bench::anchorDatabase(s.MainDatabasePath);
    auto anchor = [&] {
        bench::showBareView(sql, anchorDb);
    };
    ours();
    anchor();
    bench::compare("concept_list_window", 7, ours, anchor);

    // The window stays shown while the memory is read.
    frmConcepts window(&main, texts);
    showList(window);
    const double rss = bench::residentMegabytes();
    std::printf("concept_list_memory: resident %.1f MB with the full sample open and the window "
                "shown (budget 150 MB)\n",
                rss);
    bench::printRatio("concept_list_memory", rss / 150.0);
    window.unload();
    return 0;
}
