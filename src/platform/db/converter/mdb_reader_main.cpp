// The reader process: turns one Jet file into an engine copy with libmdb. libmdb can loop or
// crash on a damaged file and prints diagnostics freely, so the program runs it here, with
// its output thrown away, and hears only the report lines written to the original stdout.
//
// usage: tavlino-mdb-reader [--codec NAME] SOURCE DESTINATION
// report lines: "started TABLES ROWS", "progress ROWS", "note KIND\tTABLE\tITEM\tTEXT",
// "error KIND TEXT", "done"

#include "platform/db/converter/jet_reader.h"
#include "platform/db/db_error.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

FILE* report = nullptr;
std::mutex reportLock;

void say(const QString& line)
{
    const std::lock_guard<std::mutex> lock(reportLock);
    QString clean = line;
    clean.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QByteArray bytes = clean.toUtf8();
    std::fprintf(report, "%s\n", bytes.constData());
    std::fflush(report);
}

// Keeps the report channel and sends everything else libmdb writes nowhere.
bool takeReportChannel()
{
    const int channel = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_RDWR);
    if (channel < 0 || null < 0)
        return false;
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(null);
    report = fdopen(channel, "w");
    return report != nullptr;
}

// The address space a reader of a file of sourceSize bytes may take. A damaged count or length
// can make libmdb allocate without end; the limit stops it in proportion to the file, and the
// failed allocation ends the reader with the "damaged" message. Beside its libraries and its
// copy's page cache, a reader needs a few times the file at the most (one long value whole).
rlim_t memoryLimit(qint64 sourceSize)
{
    constexpr rlim_t kBase = rlim_t(512) << 20;
    constexpr rlim_t kMost = rlim_t(4) << 30;
    return std::min(kMost, kBase + rlim_t(std::max<qint64>(sourceSize, 0)) * 8);
}

void limitResources(const QString& source)
{
    const rlimit noCore {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlim_t memory = memoryLimit(QFileInfo(source).size());
    const rlimit space {memory, memory};
    setrlimit(RLIMIT_AS, &space);
}

const char* kindName(tavlino::db::JetReadError::Kind kind)
{
    using Kind = tavlino::db::JetReadError::Kind;
    switch (kind) {
    case Kind::NotJet:
        return "notjet";
    case Kind::Damaged:
        return "damaged";
    case Kind::CannotWrite:
        return "write";
    }
    return "damaged";
}

} // namespace

int main(int argc, char* argv[])
{
    if (!takeReportChannel())
        return 3;

    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    tavlino::db::JetReadOptions options;
    if (args.size() == 4 && args[0] == QLatin1String("--codec")) {
        options.jet3Codec = args[1].toLatin1();
        args = args.mid(2);
    }
    if (args.size() != 2) {
        say(QStringLiteral("error usage usage: tavlino-mdb-reader [--codec NAME] SOURCE DEST"));
        return 2;
    }

    limitResources(args[0]);

    tavlino::db::JetReadEvents events;
    events.started = [](int tables, qint64 rows) {
        say(QStringLiteral("started %1 %2").arg(tables).arg(rows));
    };
    events.progress = [](qint64 rows) {
        say(QStringLiteral("progress %1").arg(rows));
    };
    events.note = [](const tavlino::db::JetNote& note) {
        static const char* const kinds[] = {"value", "index", "table", "more"};
        QStringList fields {QLatin1String(kinds[int(note.kind)]), note.table, note.item, note.text};
        for (QString& field : fields)
            field.replace(QLatin1Char('\t'), QLatin1Char(' '));
        say(QStringLiteral("note ") + fields.join(QLatin1Char('\t')));
    };
    // libmdb is done once the indexes are built; building them can take a while on a large
    // file, so the program hears that the reader is alive meanwhile.
    std::mutex beatLock;
    std::condition_variable beatWake;
    bool stop = false;
    std::thread heartbeat;
    events.finishing = [&] {
        heartbeat = std::thread([&] {
            std::unique_lock<std::mutex> lock(beatLock);
            while (!stop) {
                say(QStringLiteral("finishing"));
                beatWake.wait_for(lock, std::chrono::milliseconds(500), [&] { return stop; });
            }
        });
    };
    const auto stopHeartbeat = [&] {
        {
            const std::lock_guard<std::mutex> lock(beatLock);
            stop = true;
        }
        beatWake.notify_all();
        if (heartbeat.joinable())
            heartbeat.join();
    };
    try {
        tavlino::db::EngineCopyWriter writer(args[1]);
        tavlino::db::readJetFile(args[0], writer, options, events);
    } catch (const tavlino::db::JetReadError& e) {
        stopHeartbeat();
        say(QStringLiteral("error %1 %2").arg(QLatin1String(kindName(e.kind())), e.detail()));
        return 1;
    } catch (const tavlino::db::DbError& e) {
        stopHeartbeat();
        say(QStringLiteral("error write ") + e.message());
        return 1;
    } catch (const std::bad_alloc&) {
        stopHeartbeat();
        say(QStringLiteral("error damaged out of memory"));
        return 1;
    }
    stopHeartbeat();
    say(QStringLiteral("done"));
    return 0;
}
