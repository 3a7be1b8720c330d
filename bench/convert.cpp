// Times the conversion of the real Jet files against the plain route of libmdb's own tools:
// mdb-export of every table piped into sqlite3's .import, in the same run.
// Prints "time convert FILE OURS_MS TOOLS_MS" and "ratio convert_FILE OURS/TOOLS" per file, and
// last "ratio convert OURS/TOOLS" for all of them together.
//
// usage: bench_convert [FILE.mdb...]   (default: the Jet 3 and Jet 4 test files; other
// arguments, such as the sample folder bench/run passes, are ignored)

#include "platform/db/converter/jet_converter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRuns = 5;

QStringList tablesOf(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), file});
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timeOurs(const QString& file, const QString& out)
{
    std::vector<double> runs;
    // The first run only warms the file cache and the loader.
    for (int i = 0; i <= kRuns; ++i) {
        QFile::remove(out);
        QElapsedTimer timer;
        timer.start();
        tavlino::db::convertJetFile(file, out);
        if (i == 0)
            continue;
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(runs);
}

double timeTools(const QString& file, const QStringList& tables, const QString& out)
{
    std::vector<double> runs;
    for (int i = 0; i <= kRuns; ++i) {
        QFile::remove(out);
        QElapsedTimer timer;
        timer.start();
        for (const QString& table : tables) {
            QProcess pipe;
            pipe.start(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("mdb-export \"$1\" \"$2\" | sqlite3 \"$3\" "
                                       "\".import --csv /dev/stdin '$2'\""),
                        QStringLiteral("sh"), file, table, out});
            pipe.waitForFinished(-1);
        }
        if (i > 0)
            runs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(runs);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList files;
    for (const QString& arg : app.arguments().mid(1))
        if (QFileInfo(arg).isFile())
            files << arg;
    if (files.isEmpty()) {
        for (const char* folder : {"jet3", "jet4"}) {
            const QDir dir(QStringLiteral(TAVLINO_MDB_FIXTURES "/") + QLatin1String(folder));
            for (const QString& name : dir.entryList({QStringLiteral("*.mdb")}, QDir::Files))
                files << dir.filePath(name);
        }
    }
    QTemporaryDir work;
    QTextStream out(stdout);
    double oursTotal = 0;
    double toolsTotal = 0;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).completeBaseName();
        const double ours = timeOurs(file, work.filePath(name + QStringLiteral(".copy")));
        const double tools
            = timeTools(file, tablesOf(file), work.filePath(name + QStringLiteral(".tools")));
        oursTotal += ours;
        toolsTotal += tools;
        out << "time convert " << name << ' ' << QString::number(ours, 'f', 1) << ' '
            << QString::number(tools, 'f', 1) << '\n';
        out << "ratio convert_" << name << ' ' << QString::number(ours / tools, 'f', 3) << '\n';
        out.flush();
    }
    out << "ratio convert " << QString::number(oursTotal / toolsTotal, 'f', 3) << '\n';
    return 0;
}
