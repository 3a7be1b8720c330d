// BuildConceptQuery for three keywords, one of them linked to over 100,000 concepts: the
// per-word statements built as the search builds them and run through the translator and the
// engine's result sets, against the same statements prepared and run directly in SQLite.

#include "bench_util.h"
#include "core/utilities.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_handle.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QStringList>

#include <unordered_set>

using namespace tavlino;

namespace {

const QString kPrefix = QStringLiteral(
    "SELECT MUSAG.NUMBER FROM MILOT INNER JOIN (M_MILA_N INNER JOIN MUSAG ON "
    "M_MILA_N.ML_MUSAG = MUSAG.NUMBER) ON MILOT.NUMBER = M_MILA_N.ML_MILA WHERE MILOT.ML_MILA = ");

QString conceptListSql(const std::vector<int>& numbers)
{
    if (numbers.empty())
        return {};
    QStringList parts;
    for (int n : numbers)
        parts << QLatin1Char(' ') + QString::number(n);
    return QStringLiteral("SELECT MUSAG.NUMBER, MUSAG.MS_MUSAG FROM MUSAG WHERE MUSAG.NUMBER IN (")
        + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Keeps the numbers of the first word's rows, then of each further word those already kept.
struct ConceptSet
{
    std::vector<int> order;
    std::unordered_set<int> members;
    bool first = true;
    std::vector<int> nextOrder;
    std::unordered_set<int> next;

    void add(int n)
    {
        if (first) {
            if (members.insert(n).second)
                order.push_back(n);
        } else if (members.count(n) && next.insert(n).second) {
            nextOrder.push_back(n);
        }
    }
    void endWord()
    {
        if (!first) {
            order.swap(nextOrder);
            members.swap(next);
            nextOrder.clear();
            next.clear();
        }
        first = false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SAMPLE_DIR\n", argv[0]);
        return 2;
    }
    const QString mainDb = QDir(QString::fromLocal8Bit(argv[1]))
                               .filePath(QStringLiteral("Tavlino/Zuruzez/Tavlino.mdb"));
    auto database = db::Database::open(mainDb, true, true);

    // The three most linked keywords, the largest first.
    QStringList words;
    {
        db::SqliteStatement top(database->handle(),
                                QByteArray("SELECT MILOT.ML_Mila, count(*) AS c FROM M_MILA_N "
                                           "JOIN MILOT ON MILOT.NUMBER = M_MILA_N.ML_MILA "
                                           "GROUP BY M_MILA_N.ML_MILA ORDER BY c DESC LIMIT 3"));
        while (top.step()) {
            words << top.columnText(0);
            std::printf("free_formulation: keyword with %lld concepts\n", top.columnInt64(1));
        }
    }

    QString ours_sql;
    const auto ours = [&] {
        ConceptSet s;
        for (const QString& word : words) {
            auto rs = database->openRecordset(kPrefix + SqlQuotedKeyword(word));
            while (!rs->eof()) {
                s.add(rs->value(0).toInt());
                rs->moveNext();
            }
            s.endWord();
        }
        ours_sql = conceptListSql(s.order);
    };

    QString anchor_sql;
    const QByteArray direct
        = "SELECT MUSAG.NUMBER FROM MILOT INNER JOIN (M_MILA_N INNER JOIN MUSAG ON "
          "M_MILA_N.ML_MUSAG = MUSAG.NUMBER) ON MILOT.NUMBER = M_MILA_N.ML_MILA WHERE "
          "MILOT.ML_MILA = ?";
    const auto anchor = [&] {
        ConceptSet s;
        for (const QString& word : words) {
            db::SqliteStatement stmt(database->handle(), direct);
            stmt.bindText(1, word);
            while (stmt.step())
                s.add(int(stmt.columnInt64(0)));
            s.endWord();
        }
        anchor_sql = conceptListSql(s.order);
    };
    ours();
    anchor();
    const double ratio = tavlino::bench::compare("free_formulation", 5, ours, anchor);
    (void)ratio;
    if (ours_sql != anchor_sql) {
        std::fprintf(stderr, "free_formulation: the two ways found different concepts\n");
        return 1;
    }
    std::printf("free_formulation: %lld characters of ConceptListSql\n", qint64(ours_sql.size()));
    return 0;
}
