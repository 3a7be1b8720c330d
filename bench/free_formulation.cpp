// The free-formulation search from Search Now to its concept list statement run with its row
// count known, for three keywords of which one is linked to over 100,000 concepts: the real
// search (word tables through table cursors, per-keyword statements translated and run through
// the engine's result sets, the concept set, ConceptListSql run and counted) against the same
// statements prepared and run directly in SQLite.

#include "search/free_formulation.h"

#include "bench_util.h"
#include "core/app_state.h"
#include "platform/controls/selector.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_handle.h"

#include <QApplication>
#include <QComboBox>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <vector>

using namespace tavlino;

namespace {

// A keyword's concept numbers, ascending and each once, as the search keeps them.
std::vector<qint64> conceptNumbers(db::SqliteStatement& rows)
{
    std::vector<qint64> numbers;
    while (rows.step())
        numbers.push_back(rows.columnInt64(0));
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

QByteArray conceptListSql(const std::vector<qint64>& numbers)
{
    QByteArray sql("SELECT MUSAG.NUMBER, MUSAG.MS0MUSAG FROM MUSAG WHERE MUSAG.NUMBER IN (");
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            sql += ',';
        sql += ' ';
        sql += QByteArray::number(numbers[i]);
    }
    return sql + ')';
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessAsked();
    QApplication app(argc, argv);
    const QString sample = bench::sampleFolder(argc, argv);
    if (sample.isEmpty())
        return 2;
    const QString mainDb = bench::systemFile(sample, QStringLiteral("Tavlino.mdb"));
    AppState& s = appState();
    s.HebrewDisplay = true;
    s.BeepingMessages = false;
    s.MainDb = db::Database::open(mainDb, true, true);
    sqlite3* handle = s.MainDb->handle();

    // The keyword linked to most concepts, and two that share concepts with it.
    QStringList words;
    {
        db::SqliteStatement top(handle,
                                QByteArray("SELECT MILOT.ML0Mila, count(*) AS c FROM M_MILA_N "
                                           "JOIN MILOT ON MILOT.NUMBER = M_MILA_N.ML_MILA "
                                           "GROUP BY M_MILA_N.ML_MILA ORDER BY c DESC LIMIT 3"));
        while (top.step()) {
            words << top.columnText(0);
            std::printf("free_formulation: keyword linked to %lld concepts\n", top.columnInt64(1));
        }
    }
    const QString query = words.join(QLatin1Char(' '));

    QComboBox combo;
    combo.setEditable(true);
    platform::ComboSelector* cmbQuery = platform::nativeSelector(&combo);
    cmbQuery->setText(query);

    int ourRows = -1;
    const auto ours = [&] {
        FreeFormulationQuery(*cmbQuery, [&] {
            ourRows = 0;
            if (s.ConceptListSql.isEmpty())
                return;
            auto rs = s.MainDb->openRecordset(s.ConceptListSql);
            rs->moveLast();
            ourRows = rs->recordCount();
        });
    };

    const QByteArray stopWord("SELECT rowid FROM HASHMTA WHERE HS0Mila = ? LIMIT 1");
    const QByteArray keyword("SELECT rowid FROM MILOT WHERE ML0Mila = ? LIMIT 1");
    const QByteArray concepts(
        "SELECT MUSAG.NUMBER FROM MILOT INNER JOIN (M_MILA_N INNER JOIN MUSAG ON "
        "M_MILA_N.ML_MUSAG = MUSAG.NUMBER) ON MILOT.NUMBER = M_MILA_N.ML_MILA WHERE "
        "MILOT.ML0MILA = ?");
    int anchorRows = -1;
    const auto anchor = [&] {
        QStringList keywords;
        for (const QString& word : query.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            db::SqliteStatement stop(handle, stopWord);
            stop.bindText(1, word);
            if (stop.step())
                continue;
            db::SqliteStatement known(handle, keyword);
            known.bindText(1, word);
            if (known.step() && !keywords.contains(word))
                keywords << word;
        }
        std::vector<qint64> set;
        for (int i = 0; i < keywords.size(); ++i) {
            db::SqliteStatement rows(handle, concepts);
            rows.bindText(1, keywords[i]);
            std::vector<qint64> numbers = conceptNumbers(rows);
            if (i == 0) {
                set.swap(numbers);
                continue;
            }
            std::vector<qint64> common;
            std::set_intersection(set.begin(), set.end(), numbers.begin(), numbers.end(),
                                  std::back_inserter(common));
            set.swap(common);
        }
        anchorRows = 0;
        if (set.empty())
            return;
        db::SqliteStatement list(handle, conceptListSql(set));
        while (list.step())
            ++anchorRows;
    };

    ours();
    anchor();
    int status = 0;
    if (ourRows != anchorRows || ourRows <= 0) {
        std::fprintf(stderr, "free_formulation: the search listed %d concepts, SQLite %d\n",
                     ourRows, anchorRows);
        status = 1;
    } else {
        std::printf("free_formulation: %d concepts listed\n", ourRows);
        bench::compare("free_formulation", 31, ours, anchor);
    }
    // The database closes while the engine's own statics still exist.
    resetAppState();
    return status;
}
