// The textual search over every Teshuva text of a data system, through the engine (statement
// translated, InStr registered, texts read from the file), against a memmem scan of the same
// texts already concatenated in memory. The text is one the index cannot take, so the engine
// reads every text, as it does for any text under three characters.

#include "bench_util.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite_handle.h"

#include <QCoreApplication>

#include <cstring>
#include <vector>

using namespace tavlino;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString sample = bench::sampleFolder(argc, argv);
    if (sample.isEmpty())
        return 2;
    const QString textDb = bench::systemFile(sample, QStringLiteral("Tavlino2.mdb"));
    // Two letters that no Teshuva holds, so that every text is read whole.
    const QString sought = QStringLiteral("ZZ");
    const QString statement
        = QStringLiteral(
              "SELECT Tamzit!Number, Musag!MS_Musag, Tamzit!TZ_Mikum & ' ' & Sefer!Sf_Sefer "
              "FROM Sefer INNER JOIN (Tamzit INNER JOIN Musag ON Tamzit.TZ_Musag = "
              "Musag.Number) ON Sefer.Number = Tamzit.TZ_Shut WHERE InStr(1, "
              "Tamzit.TZ0Tamzit, \"%1\", 0) <> 0 ORDER BY SEFER!SF1Year, SEFER!SF1Sefer, "
              "Sefer!SF1Prfx, Tamzit!TZ1Mikum")
              .arg(sought);

    QByteArray all;
    qint64 texts = 0;
    {
        db::SqliteDb raw(textDb, SQLITE_OPEN_READONLY);
        db::SqliteStatement read(raw.get(), QByteArray("SELECT Tz0Tamzit FROM TAMZIT"));
        while (read.step()) {
            all += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(read.get(), 0)),
                              sqlite3_column_bytes(read.get(), 0));
            ++texts;
        }
    }
    std::printf("textual_search: %lld texts, %.1f MB of Tz0Tamzit\n", texts, all.size() / 1e6);
    const QByteArray needle = sought.toUtf8();

    int found = -1;
    const auto search = [&](db::Database& database) {
        auto rs = database.openRecordset(statement);
        found = 0;
        while (!rs->eof()) {
            ++found;
            rs->moveNext();
        }
    };
    // The program opens a data system's text database once, at loading, and searches it as
    // it stands open, its pages read through the engine's own cache.
    auto textDatabase = db::Database::open(textDb, false, true);
    const auto ours = [&] {
        search(*textDatabase);
    };
    // For comparison, the first search after opening, which also maps the file's pages anew.
    const auto firstAfterOpening = [&] {
        search(*db::Database::open(textDb, false, true));
    };
    volatile std::size_t hits = 0;
    const auto anchor = [&] {
        std::size_t n = 0;
        const char* p = all.constData();
        const char* end = p + all.size();
        while (const void* hit
               = memmem(p, std::size_t(end - p), needle.constData(), std::size_t(needle.size()))) {
            ++n;
            p = static_cast<const char*>(hit) + 1;
        }
        hits = n;
    };
    ours(); // the file's pages into the system's cache, as after any earlier search
    {
        std::vector<double> fresh, plain;
        for (int i = 0; i < 5; ++i) {
            fresh.push_back(bench::seconds(firstAfterOpening));
            plain.push_back(bench::seconds(anchor));
        }
        const double f = bench::median(fresh), a = bench::median(plain);
        std::printf("textual_search: first search after opening %.2f ms, anchor %.2f ms "
                    "(%.3f)\n",
                    f * 1e3, a * 1e3, f / a);
    }
    std::printf("textual_search: %d rows found\n", found);
    bench::compare("textual_search", 5, ours, anchor);
    return 0;
}
