#include "cli/commands.h"

#include "platform/db/db_error.h"
#include "sample/sample_generator.h"

#include <QElapsedTimer>

#include <exception>

namespace tavlino::tool {

using namespace Qt::StringLiterals;

namespace {

struct CommandEntry
{
    const char* name;
    Command run;
    const char* usage;
};

const CommandEntry commands[] = {
    {"sample", runSample, "sample --scale small|full DIR"},
};

int usage(QTextStream& err)
{
    err << "usage: tavlino COMMAND [ARGS...]\n";
    for (const CommandEntry& c : commands)
        err << "       tavlino " << c.usage << '\n';
    return 2;
}

int commandUsage(const char* name, QTextStream& err)
{
    for (const CommandEntry& c : commands)
        if (qstrcmp(c.name, name) == 0)
            err << "usage: tavlino " << c.usage << '\n';
    return 2;
}

} // namespace

int runSample(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString scaleName;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == u"--scale"_s && i + 1 < args.size())
            scaleName = args[++i];
        else if (args[i].startsWith(u"--scale="_s))
            scaleName = args[i].mid(8);
        else
            rest.append(args[i]);
    }
    const auto scale = sample::parseSampleScale(scaleName);
    if (!scale || rest.size() != 1 || rest[0].startsWith(u'-')) {
        if (!scaleName.isEmpty() && !scale)
            err << "tavlino sample: unknown scale \"" << scaleName << "\"\n";
        return commandUsage("sample", err);
    }
    QElapsedTimer timer;
    timer.start();
    try {
        sample::generateSample(rest[0], *scale, [&](const QString& file) {
            out << "writing " << file << '\n';
            out.flush();
        });
    } catch (const db::DbError& e) {
        err << "tavlino sample: " << e.message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "tavlino sample: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    out << "done in " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
    return 0;
}

int runTool(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty())
        return usage(err);
    for (const CommandEntry& c : commands)
        if (args[0] == QLatin1String(c.name))
            return c.run(args.mid(1), out, err);
    err << "tavlino: unknown command \"" << args[0] << "\"\n";
    return usage(err);
}

} // namespace tavlino::tool
