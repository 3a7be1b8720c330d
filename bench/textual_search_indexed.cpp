// The textual search of the references window through the engine with the text index, for a
// four-letter Hebrew word in a few dozen texts, a twelve-character phrase and a word found
// nowhere, against a memmem scan for the same three texts over every Teshuva text already in
// memory. A word of the sample's own small stock, found in a quarter of all texts, is timed
// apart: there the rows themselves, not the search, take the time. The rows are
// checked against the engine's own scan of the texts. Also prints the index's size against the
// texts' and the time it takes to build.

#include "bench_util.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_handle.h"
#include "platform/db/text_index.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

using namespace tavlino;

namespace {

QString statement(const QString& sought, const char* comparison)
{
    return QStringLiteral(
               "SELECT Tamzit!Number, Musag!MS_Musag, Tamzit!TZ_Mikum & ' ' & Sefer!Sf_Sefer "
               "FROM Sefer INNER JOIN (Tamzit INNER JOIN Musag ON Tamzit.TZ_Musag = "
               "Musag.Number) ON Sefer.Number = Tamzit.TZ_Shut WHERE InStr(1, "
               "Tamzit.TZ0Tamzit, \"%1\", 0) %2 ORDER BY SEFER!SF1Year, SEFER!SF1Sefer, "
               "Sefer!SF1Prfx, Tamzit!TZ1Mikum")
        .arg(sought, QLatin1String(comparison));
}

QStringList rowsOf(db::Database& database, const QString& jet)
{
    QStringList rows;
    for (auto rs = database.openRecordset(jet); !rs->eof(); rs->moveNext())
        rows << rs->value(0).toString() + u'|' + rs->value(1).toString() + u'|'
                + rs->value(2).toString();
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString sample = bench::sampleFolder(argc, argv);
    if (sample.isEmpty())
        return 2;
    const QString textDb = bench::systemFile(sample, QStringLiteral("Tavlino2.mdb"));
    const QString sought[]
        = {QStringLiteral("גזזת"), QStringLiteral("אור החמה שקע"), QStringLiteral("קקקזזזטטט")};
    const QString common = QStringLiteral("חתול");

    QByteArray all;
    {
        db::SqliteDb raw(textDb, SQLITE_OPEN_READONLY);
        db::SqliteStatement read(raw.get(), QByteArray("SELECT Tz0Tamzit FROM TAMZIT"));
        while (read.step())
            all += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0)),
                              sqlite3_column_bytes(read.get(), 0));
    }

    auto database = db::Database::open(textDb, false, true);
    if (!database->textIndexFor(QStringLiteral("TAMZIT"), QStringLiteral("Tz0Tamzit"))) {
        std::fprintf(stderr, "textual_search_indexed: the sample's texts have no index\n");
        return 1;
    }
    // The same statement, written so that the engine reads every text, gives the rows to match.
    for (const QString& text : {sought[0], sought[1], sought[2], common}) {
        const QStringList indexed = rowsOf(*database, statement(text, "<> 0"));
        const QStringList scanned = rowsOf(*database, statement(text, ">= 1"));
        std::printf("textual_search_indexed: \"%s\" in %lld rows\n", text.toUtf8().constData(),
                    qint64(indexed.size()));
        if (indexed != scanned) {
            std::fprintf(stderr, "textual_search_indexed: the index gives other rows for %s\n",
                         text.toUtf8().constData());
            return 1;
        }
    }

    // The index as a file of its own, built as a copy made before indexes gets it.
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("index.sqlite"));
        const double build = bench::seconds([&] { db::buildTextIndexFile(textDb, file); });
        std::printf("textual_search_indexed: index built in %.1f s, %.1f MB for %.1f MB of text "
                    "(%.2f times the text)\n",
                    build, QFileInfo(file).size() / 1e6, all.size() / 1e6,
                    double(QFileInfo(file).size()) / double(all.size()));
    }

    std::vector<QByteArray> needles;
    for (const QString& text : sought)
        needles.push_back(text.toUtf8());
    volatile std::size_t hits = 0;
    const auto anchor = [&] {
        std::size_t n = 0;
        for (const QByteArray& needle : needles) {
            const char* p = all.constData();
            const char* end = p + all.size();
            while (const void* hit = memmem(p, std::size_t(end - p), needle.constData(),
                                            std::size_t(needle.size()))) {
                ++n;
                p = static_cast<const char*>(hit) + 1;
            }
        }
        hits = n;
    };
    volatile qsizetype rows = 0;
    const auto ours = [&] {
        qsizetype n = 0;
        for (const QString& text : sought)
            n += rowsOf(*database, statement(text, "<> 0")).size();
        rows = n;
    };
    ours();
    {
        std::vector<double> times;
        for (int i = 0; i < 5; ++i)
            times.push_back(bench::seconds(
                [&] { rows = rowsOf(*database, statement(common, "<> 0")).size(); }));
        std::printf("textual_search_indexed: the common word \"%s\" alone %.2f ms\n",
                    common.toUtf8().constData(), bench::median(times) * 1e3);
    }
    bench::compare("textual_search_indexed", 7, ours, anchor);
    return 0;
}
