#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace tavlino::bench {

// Windows paint off the screen unless a display is asked for; call before the application
// object is made.
inline void offscreenUnlessAsked()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The folder of the full sample that bench/run passes, or empty once the usage is printed.
inline QString sampleFolder(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SAMPLE_DIR\n", argv[0]);
        return {};
    }
    return QString::fromLocal8Bit(argv[1]);
}

// The sample's data disk, ending in a slash as AppState's DataRoot does.
inline QString dataRoot(const QString& sample)
{
    return QDir(sample).filePath(QStringLiteral("Tavlino")) + u'/';
}

// A database file of Zuruzez, the sample's data system that every benchmark reads.
inline QString systemFile(const QString& sample, const QString& name)
{
    return dataRoot(sample) + QStringLiteral("Zuruzez/") + name;
}

// The line bench/run collects: ours divided by its anchor, or a measure by its budget.
inline void printRatio(const char* name, double value)
{
    std::printf("ratio %s %.3f\n", name, value);
}

// The process's resident memory in megabytes, 0 where it cannot be read.
inline double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Seconds one call of f takes.
template<typename F> double seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Runs ours and the anchor alternately runs times each and prints both medians and the
// closing "ratio NAME VALUE" line that bench/run collects.
template<typename Ours, typename Anchor>
double compare(const char* name, int runs, Ours&& ours, Anchor&& anchor)
{
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(seconds(ours));
        b.push_back(seconds(anchor));
    }
    const double mo = median(a), ma = median(b);
    std::printf("%s: ours %.2f ms, anchor %.2f ms (medians of %d)\n", name, mo * 1e3, ma * 1e3,
                runs);
    printRatio(name, mo / ma);
    return mo / ma;
}

} // namespace tavlino::bench
