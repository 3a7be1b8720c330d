/*
 * Implements the tavlino command-line tool. runTool matches the first argument against the
 * commands table and hands the remaining arguments to that command's function. Each command parses
 * its own options, writes results to out and diagnostics to err, and returns 0 on success, 1 on a
 * caught error or 2 on bad usage. query prints a statement's rows as tab-separated text or just
 * their count, convert turns SRC.mdb into DST with progress on err, and sample writes a generated
 * data set into a folder.
 */
#include "cli/commands.h"

#include "platform/db/converter/jet_converter.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "sample/sample_generator.h"

#include <QElapsedTimer>

#include <exception>

namespace tavlino::tool {

namespace {

struct CommandEntry
{
    const char* name;
    Command run;
    const char* usage;
};

// This single table drives dispatch, the full usage text and per-command usage, so adding a
// command needs only one row.
const CommandEntry commands[] = {
    {"sample", runSample, "sample --scale small|full DIR"},
    {"query", runQuery, "query [--count] DB STATEMENT"},
    {"convert", runConvert, "convert [--codec NAME] SRC.mdb DST"},
};

void printUsage(QTextStream& stream)
{
    stream << "usage: tavlino COMMAND [ARGS...]\n";
    for (const CommandEntry& c : commands)
        stream << "       tavlino " << c.usage << '\n';
}

int usage(QTextStream& err)
{
    printUsage(err);
    return 2;
}

// Always returns 2; an unknown name prints nothing.
int commandUsage(const char* name, QTextStream& err)
{
    for (const CommandEntry& c : commands)
        if (qstrcmp(c.name, name) == 0)
            err << "usage: tavlino " << c.usage << '\n';
    return 2;
}

// A null value prints as an empty field, booleans as True/False, and byte arrays as a size such as
// "<12 bytes>". Backslashes are escaped first; otherwise the backslash added for a tab would
// itself be doubled and "\t" could not be told from a real tab.
QString fieldText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return QStringLiteral("<%1 bytes>").arg(value.toByteArray().size());
    default:
        break;
    }
    QString text = value.toString();
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\t', QStringLiteral("\\t"));
    text.replace(u'\r', QStringLiteral("\\r"));
    text.replace(u'\n', QStringLiteral("\\n"));
    return text;
}

} // namespace

int runQuery(const QStringList& args, QTextStream& out, QTextStream& err)
{
    bool countOnly = false;
    QStringList rest;
    for (const QString& a : args) {
        // --count is accepted in any position; exactly two other arguments must remain.
        if (a == QStringLiteral("--count"))
            countOnly = true;
        else
            rest.append(a);
    }
    if (rest.size() != 2)
        return commandUsage("query", err);
    try {
        const auto database = db::Database::open(rest[0], false, true);
        const auto rows = database->openRecordset(rest[1]);
        // The count is read after moving to the last row. An empty result skips the move and
        // prints 0.
        if (countOnly) {
            int count = 0;
            if (!rows->eof()) {
                rows->moveLast();
                count = rows->recordCount();
            }
            out << count << '\n';
            return 0;
        }
        QStringList line;
        for (int i = 0; i < rows->fieldCount(); ++i)
            line.append(rows->fieldName(i));
        // The header row of field names is printed even when no rows follow.
        out << line.join(u'\t') << '\n';
        for (; !rows->eof(); rows->moveNext()) {
            line.clear();
            for (int i = 0; i < rows->fieldCount(); ++i)
                line.append(fieldText(rows->value(i)));
            out << line.join(u'\t') << '\n';
        }
    } catch (const db::DbError& e) {
        err << "tavlino query: " << e.message() << '\n';
        return 1;
    }
    return 0;
}

int runConvert(const QStringList& args, QTextStream& out, QTextStream& err)
{
    db::ConversionOptions options;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // A trailing --codec with no value falls into rest and then fails the leading-dash check
        // below, giving the convert usage.
        if (args[i] == QStringLiteral("--codec") && i + 1 < args.size())
            options.jet3Codec = args[++i].toLatin1();
        else
            rest.append(args[i]);
    }
    if (rest.size() != 2 || rest[0].startsWith(u'-') || rest[1].startsWith(u'-'))
        return commandUsage("convert", err);
    QElapsedTimer timer;
    timer.start();
    // Stays -1 until a progress line is printed. That decides whether a newline must end the
    // carriage-return line before further output, and it lets repeated reports of the same row
    // count be skipped.
    qint64 shown = -1;
    const auto progress = [&](const db::ConversionProgress& p) {
        // Nothing is told before the reader has found the tables: a file that is no Jet
        // database at all then gets its message alone.
        if (!p.started || p.rowsDone == shown)
            return;
        shown = p.rowsDone;
        // The total never shows below the rows done; a report of 120 done of 100 prints "120 of
        // 120".
        err << "\rconverting: " << p.rowsDone << " of " << std::max(p.rowsTotal, p.rowsDone)
            << " rows";
        err.flush();
    };
    try {
        const db::ConversionReport report = db::convertJetFile(rest[0], rest[1], options, progress);
        if (shown >= 0)
            err << '\n';
        for (const QString& note : report.notes)
            err << "note: " << note << '\n';
        out << report.tables << " tables, " << report.rows << " rows in "
            << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
    } catch (const db::ConversionError& e) {
        // A failure after progress has been shown first ends the progress line, so the message
        // starts on its own line.
        err << (shown >= 0 ? "\n" : "") << "tavlino convert: " << e.userMessage(false) << " ("
            << e.detail() << ")\n";
        return 1;
    }
    return 0;
}

int runSample(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QString scaleName;
    QStringList rest;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // The scale may be given as "--scale full" or "--scale=full"; mid(8) skips the eight
        // characters of "--scale=".
        if (args[i] == QStringLiteral("--scale") && i + 1 < args.size())
            scaleName = args[++i];
        else if (args[i].startsWith(QStringLiteral("--scale=")))
            scaleName = args[i].mid(8);
        else
            rest.append(args[i]);
    }
    const auto scale = sample::parseSampleScale(scaleName);
    // A missing scale gives only the usage line, while a named but unknown scale also gets its own
    // message.
    if (!scale || rest.size() != 1 || rest[0].startsWith(u'-')) {
        if (!scaleName.isEmpty() && !scale)
            err << "tavlino sample: unknown scale \"" << scaleName << "\"\n";
        return commandUsage("sample", err);
    }
    QElapsedTimer timer;
    timer.start();
    try {
        // Each file is announced as it is written, and the flush lets the line show before a long
        // write.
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
    // Help goes to out with exit code 0; an empty or unknown command goes to err with exit code 2.
    if (args[0] == QStringLiteral("--help") || args[0] == QStringLiteral("-h")
        || args[0] == QStringLiteral("help")) {
        printUsage(out);
        return 0;
    }
    for (const CommandEntry& c : commands)
        if (args[0] == QLatin1String(c.name))
            return c.run(args.mid(1), out, err);
    err << "tavlino: unknown command \"" << args[0] << "\"\n";
    return usage(err);
}

} // namespace tavlino::tool
