// The main window's BuildTopicTree on the full sample, from its start until the tree is
// complete: the nine grouped statements run through the engine, each code's name sought in its
// table and every node made an item of the tree control. The anchor is the floor of that work:
// plain SQLite running the same nine statements and reading their rows. Besides the ratio, the
// tree must be built in under 300 ms. Since the tree is built from the deepest grouping alone,
// the program also prints how ours compares with plain SQLite running that one statement, the
// floor of the work it really does.

#include "bench_util.h"
#include "core/app_state.h"
#include "platform/db/sqlite_handle.h"
#include "search/main_window_controls.h"
#include "search/main_window_logic.h"
#include "search/topic_tree.h"
#include "window_bench.h"

#include <QByteArrayList>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>
#include <vector>

using namespace tavlino;

int main(int argc, char** argv)
{
    bench::SampleSystemProgram program(argc, argv);
    if (program.exitCode() != 0)
        return program.exitCode();
    AppState& s = appState();
    s.HebrewDisplay = true;

    // The main window's controls and logic, without the rest of its loading.
    QWidget window;
    MainWindowControls controls;
    CreateMainWindowControls(&window, controls);
    MainWindowLogic logic(controls, SearchActions());
    auto ours = [&] { logic.BuildTopicTree(); };

    QByteArrayList statements;
    for (int level = 1; level <= TopicLevels; ++level) {
        QByteArray fields("NT_SHUA1");
        for (int j = 2; j <= level; ++j)
            fields += ", NT_NOSE" + QByteArray::number(j);
        statements << "SELECT " + fields + " FROM NOSETREE GROUP BY " + fields;
    }
    const db::SqliteDb plain(s.MainDatabasePath, SQLITE_OPEN_READONLY);
    long long rows = 0, sum = 0;
    auto anchor = [&] {
        rows = 0;
        for (const QByteArray& sql : statements) {
            db::SqliteStatement statement(plain.get(), sql);
            const int columns = sqlite3_column_count(statement.get());
            while (statement.step()) {
                for (int j = 0; j < columns; ++j)
                    sum += sqlite3_column_int(statement.get(), j);
                ++rows;
            }
        }
    };

    auto deepestAlone = [&] {
        db::SqliteStatement statement(plain.get(), statements.last());
        while (statement.step()) {
            for (int j = 0; j < TopicLevels; ++j)
                sum += sqlite3_column_int(statement.get(), j);
        }
    };

    ours();
    anchor();
    const int nodes = logic.topicTreeLogic().tree().size();
    if (nodes < 2 || controls.tvwTopics->topLevelItemCount() != 1) {
        std::fprintf(stderr, "topic_tree: the tree holds %d nodes\n", nodes);
        return 1;
    }
    std::printf("topic_tree: %d nodes from %lld grouped rows (budget 300 ms for ours)\n", nodes,
                rows);
    std::vector<double> oursTimes, deepestTimes;
    for (int i = 0; i < 5; ++i) {
        oursTimes.push_back(bench::seconds(ours));
        deepestTimes.push_back(bench::seconds(deepestAlone));
    }
    std::printf("topic_tree: the deepest statement alone %.2f ms, ours %.2f times that\n",
                bench::median(deepestTimes) * 1e3,
                bench::median(oursTimes) / bench::median(deepestTimes));
    bench::compare("topic_tree", 11, ours, anchor);
    return sum == 0 ? 1 : 0;
}
