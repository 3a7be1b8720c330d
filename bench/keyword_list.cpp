// The keyword window on the full sample's keyword list, from its opening until the list of
// keywords is painted, against a bare QListView over a QStringListModel of the same keywords,
// read in the same order by plain SQLite.

#include "bench_util.h"
#include "core/app_state.h"
#include "platform/controls/selector.h"
#include "platform/db/sqlite_handle.h"
#include "search/frm_make_list.h"
#include "window_bench.h"

#include <QComboBox>
#include <QListView>
#include <QStringListModel>

#include <cstdio>

using namespace tavlino;

namespace {

// The view that shows the keywords: a list shown with the window, or else the list of a combo,
// which is painted only once it drops down.
QAbstractItemView* keywordView(QWidget& window, int keywords)
{
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        if (view->isVisible() && view->model() && view->model()->rowCount() >= keywords)
            return view;
    for (QComboBox* combo : window.findChildren<QComboBox*>())
        if (combo->isVisible() && combo->count() >= keywords) {
            combo->showPopup();
            return combo->view();
        }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    bench::SampleSystemProgram program(argc, argv);
    if (program.exitCode() != 0)
        return program.exitCode();
    AppState& s = appState();
    s.HebrewDisplay = true;
    s.HebrewInterface = true;

    const db::SqliteDb plain(s.MainDatabasePath, SQLITE_OPEN_READONLY);
    auto readKeywords = [&] {
        QStringList keywords;
        db::SqliteStatement rows(plain.get(),
                                 QByteArray("SELECT ML0Mila FROM MILOT ORDER BY ML1Mila, NUMBER"));
        while (rows.step())
            keywords << rows.columnText(0);
        return keywords;
    };
    const int keywords = int(readKeywords().size());

    QWidget main;
    main.setGeometry(0, 0, 800, 600);
    QComboBox selector;
    selector.setEditable(true);
    platform::ComboSelector* cmbKeywords = platform::nativeSelector(&selector);
    QSize listSize;
    QFont listFont;
    bool painted = false;
    auto ours = [&] {
        MakeList window(*cmbKeywords, &main);
        window.ensureLoaded();
        window.show();
        QAbstractItemView* view = keywordView(window, keywords);
        if (!view)
            return;
        bench::PaintWatch watch(view);
        painted = watch.wait();
        listSize = view->size();
        listFont = view->font();
        window.unload();
    };
    auto anchor = [&] {
        QStringListModel model(readKeywords());
        QListView view;
        view.setModel(&model);
        view.setFont(listFont);
        view.resize(listSize);
        bench::PaintWatch watch(&view);
        view.show();
        watch.wait();
    };

    ours();
    if (!painted) {
        std::fprintf(stderr, "keyword_list: the window showed no list of the %d keywords\n",
                     keywords);
        return 1;
    }
    anchor();
    std::printf("keyword_list: %d keywords\n", keywords);
    bench::compare("keyword_list", 11, ours, anchor);
    return 0;
}
