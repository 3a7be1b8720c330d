// Scrolling the concept list window shown on the keyword linked to over 100,000 concepts as a
// user does: Page Down again and again through the first 20,000 rows, each step timed from the
// key press until the grid has painted again, and one jump from the first row to the last with
// Ctrl+End. The anchor is a bare QTableView over QSqlQueryModel on the same statement, given the
// grid's size, row height and visible column so that a page holds the same rows; its jump reads
// the model to its end first, since QTableView's Ctrl+End stops at the last row read so far.

#include "bench_util.h"
#include "concept_list.h"
#include "core/app_state.h"
#include "core/database.h"
#include "platform/grid/grid.h"
#include "results/frm_concepts.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QSqlQueryModel>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <numeric>

using namespace tavlino;

namespace {

constexpr int PagedRows = 20000;
constexpr int Runs = 3;

void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &event);
}

// Seconds from pressing the key until the view has painted again.
double timedKey(QAbstractItemView* view, bench::PaintWatch& watch, Qt::Key key,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    watch.reset();
    bool painted = true;
    const double s = bench::seconds([&] {
        press(view, key, modifiers);
        painted = watch.wait();
    });
    if (!painted) {
        std::fprintf(stderr, "concept_list_scroll: no repaint after a key\n");
        std::exit(1);
    }
    return s;
}

// Pages down from the first row until the current row is past PagedRows: the time of each step.
std::vector<double> pageDown(QAbstractItemView* view)
{
    bench::PaintWatch watch(view);
    std::vector<double> steps;
    while (view->currentIndex().row() < PagedRows) {
        const int before = view->currentIndex().row();
        steps.push_back(timedKey(view, watch, Qt::Key_PageDown));
        if (view->currentIndex().row() <= before) {
            std::fprintf(stderr, "concept_list_scroll: Page Down stopped at row %d\n", before);
            std::exit(1);
        }
    }
    return steps;
}

struct Figures
{
    std::vector<double> steps; // every page step of every run
    std::vector<double> totals; // the paging time of each run
    std::vector<double> jumps;
};

void report(const char* who, const Figures& f)
{
    std::printf("concept_list_scroll: %-6s page step median %.2f ms, worst %.2f ms (%zu steps in "
                "%d runs); paging %.0f ms; jump to the end %.1f ms\n",
                who, bench::median(f.steps) * 1e3,
                *std::max_element(f.steps.begin(), f.steps.end()) * 1e3, f.steps.size(), Runs,
                bench::median(f.totals) * 1e3, bench::median(f.jumps) * 1e3);
}

void record(Figures& f, const std::vector<double>& steps)
{
    f.steps.insert(f.steps.end(), steps.begin(), steps.end());
    f.totals.push_back(std::accumulate(steps.begin(), steps.end(), 0.0));
}

} // namespace

int main(int argc, char** argv)
{
    bench::SampleSystemProgram program(argc, argv);
    if (program.exitCode() != 0)
        return program.exitCode();
    AppState& s = appState();
    const QString sql = bench::conceptListSql("concept_list_scroll", s.MainDatabasePath);
    s.SearchKind = SearchKind::FreeFormulation;
    QWidget main;
    main.setGeometry(0, 0, 800, 600);
    const MainWindowTexts texts {QString(), QStringLiteral("ןיד"), QString()};

    const QSqlDatabase anchorDb = bench::anchorDatabase(s.MainDatabasePath);

    // The window shown on the list, its first rows painted and its cell on the name of row 1,
    // where the activation's "{RIGHT}" leaves it.
    auto withWindow = [&](auto&& use) {
        frmConcepts window(&main, texts);
        s.ConceptListSql = sql;
        window.ensureLoaded();
        platform::Grid* grid = window.grid;
        {
            bench::PaintWatch watch(grid);
            window.show();
            watch.wait();
        }
        grid->setCurrentCell(1, 1);
        use(*grid);
        window.unload();
    };
    // The anchor as large as the window's grid, with its row height and its one visible column.
    QSize gridSize;
    int rowHeight = 0, nameWidth = 0;
    withWindow([&](platform::Grid& grid) {
        gridSize = grid.size();
        rowHeight = grid.verticalHeader()->defaultSectionSize();
        nameWidth = grid.columnWidth(1);
    });
    auto withAnchor = [&](auto&& use) {
        QSqlQueryModel model;
        model.setQuery(sql, anchorDb);
        QTableView view;
        view.setModel(&model);
        view.resize(gridSize);
        view.verticalHeader()->hide();
        view.verticalHeader()->setDefaultSectionSize(rowHeight);
        view.setColumnHidden(0, true);
        view.setColumnWidth(1, nameWidth);
        {
            bench::PaintWatch watch(&view);
            view.show();
            watch.wait();
        }
        view.setCurrentIndex(model.index(0, 1));
        use(view, model);
    };

    Figures ours, anchor;
    int oursLast = 0, anchorLast = 0, anchorRows = 0;
    for (int run = 0; run < Runs; ++run) {
        withWindow([&](platform::Grid& grid) { record(ours, pageDown(&grid)); });
        withAnchor([&](QTableView& view, QSqlQueryModel&) { record(anchor, pageDown(&view)); });
        withWindow([&](platform::Grid& grid) {
            bench::PaintWatch watch(&grid);
            ours.jumps.push_back(timedKey(&grid, watch, Qt::Key_End, Qt::ControlModifier));
            oursLast = grid.row();
        });
        withAnchor([&](QTableView& view, QSqlQueryModel& model) {
            bench::PaintWatch watch(&view);
            anchor.jumps.push_back(bench::seconds([&] {
                while (model.canFetchMore())
                    model.fetchMore();
                timedKey(&view, watch, Qt::Key_End, Qt::ControlModifier);
            }));
            anchorLast = view.currentIndex().row() + 1;
            anchorRows = model.rowCount();
        });
    }
    CloseSystemDatabases();

    report("ours", ours);
    report("anchor", anchor);
    if (oursLast != anchorRows || anchorLast != anchorRows) {
        std::fprintf(stderr,
                     "concept_list_scroll: Ctrl+End reached row %d of ours and %d of the "
                     "anchor's %d\n",
                     oursLast, anchorLast, anchorRows);
        return 1;
    }
    bench::printRatio("concept_list_scroll",
                      bench::median(ours.totals) / bench::median(anchor.totals));
    return 0;
}
