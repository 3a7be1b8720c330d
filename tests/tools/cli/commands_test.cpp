/*
 * Tests the command-line tool by calling runTool with argument lists and catching its standard
 * output and error as strings. The cases cover the query output format, where --count may stand,
 * how line breaks and binary cells are printed, exit codes and messages for bad input, help, and
 * convert's refusal to overwrite its source. The queries read the Zuruzez system of the sample
 * disk.
 */
#include "cli/commands.h"
#include "support/sample_disk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavlino::tool {
namespace {

// Ends in a slash, so file names are appended to it directly.
const QString kSystem = test::sampleDisk() + QStringLiteral("/Tavlino/Zuruzez/");

struct ToolRun
{
    int code;
    QString out;
    QString err;
};

// The QTextStreams write into r.out and r.err; the flushes push out buffered text before r is
// returned, and without them the strings could be incomplete.
ToolRun run(const QStringList& args)
{
    ToolRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = runTool(args, out, err);
    out.flush();
    err.flush();
    return r;
}

TEST(ToolQuery, PrintsHeaderAndTabSeparatedRows)
{
    // Name '23' has a Null Fld0Text, which prints as an empty field after the tab. ORDER BY
    // compares texts, so '23' comes before 'Version'.
    const ToolRun r = run({QStringLiteral("query"), kSystem + QStringLiteral("Tavlino.mdb"),
                           QStringLiteral("SELECT Name, Fld0Text FROM SysInfo "
                                          "WHERE Name = 'Version' OR Name = '23' ORDER BY Name")});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, QStringLiteral("Name\tFld0Text\n23\t\nVersion\t5.20\n"));
    EXPECT_TRUE(r.err.isEmpty());
}

TEST(ToolQuery, CountBeforeOrAfterTheArgumentsPrintsOnlyTheRowCount)
{
    const QString db = kSystem + QStringLiteral("Tavlino.mdb");
    // The free-formulation statement for a keyword that holds an apostrophe.
    const QString sql
        = QStringLiteral("SELECT MUSAG.NUMBER FROM MILOT INNER JOIN (M_MILA_N INNER JOIN MUSAG ON "
                         "M_MILA_N.ML_MUSAG = MUSAG.NUMBER) ON MILOT.NUMBER = M_MILA_N.ML_MILA "
                         "WHERE MILOT.ML0MILA = 'סי'''");
    const ToolRun all = run({QStringLiteral("query"), db, sql});
    // The newline count less the header line gives the row count that --count must print.
    const int rows = int(all.out.count(QLatin1Char('\n'))) - 1;
    EXPECT_GT(rows, 0);
    // --count is tried both before the database and after the statement.
    for (const QStringList& args :
         {QStringList {QStringLiteral("query"), QStringLiteral("--count"), db, sql},
          QStringList {QStringLiteral("query"), db, sql, QStringLiteral("--count")}}) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, QString::number(rows) + QLatin1Char('\n'));
    }
}

TEST(ToolQuery, EscapesLineBreaksAndShowsBinaryAsItsSize)
{
    const ToolRun r
        = run({QStringLiteral("query"), kSystem + QStringLiteral("Tavlino2.mdb"),
               QStringLiteral("SELECT Tz0Tamzit, Picture FROM TAMZIT WHERE Number = 2")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // SkipEmptyParts drops the empty piece after the final newline, leaving the header and the one
    // row.
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList fields = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 2);
    // The text's CR LF shows as the four characters backslash r backslash n, so the row stays on
    // one line.
    EXPECT_TRUE(fields[0].contains(QStringLiteral("\\r\\n")));
    EXPECT_TRUE(fields[1].startsWith(QLatin1Char('<'))
                && fields[1].endsWith(QStringLiteral(" bytes>")))
        << fields[1].toStdString();
}

TEST(Tool, ErrorsGoToStderrWithAFailingCode)
{
    const QString db = kSystem + QStringLiteral("Tavlino.mdb");
    struct Case
    {
        const char* name;
        QStringList args;
        int code;
    };
    // Code 2 is for command lines the tool cannot parse; code 1 is for commands that parse but
    // then fail on the file or the statement.
    const Case cases[] = {
        {"no command", {}, 2},
        {"unknown command", {QStringLiteral("frobnicate")}, 2},
        {"query without a statement", {QStringLiteral("query"), db}, 2},
        {"missing database",
         {QStringLiteral("query"), QStringLiteral("/nonexistent/Tavlino.mdb"),
          QStringLiteral("SELECT NUMBER FROM MUSAG")},
         1},
        {"statement that changes data",
         {QStringLiteral("query"), db, QStringLiteral("DELETE FROM MUSAG")},
         1},
        {"unknown table",
         {QStringLiteral("query"), db, QStringLiteral("SELECT * FROM NoSuchTable")},
         1},
        {"unknown scale",
         {QStringLiteral("sample"), QStringLiteral("--scale"), QStringLiteral("huge"),
          QStringLiteral("/tmp/x")},
         2},
        {"sample without a folder", {QStringLiteral("sample"), QStringLiteral("--scale=small")}, 2},
        {"brackets nested 20,000 deep",
         {QStringLiteral("query"), db,
          QStringLiteral("SELECT ") + QString(20000, QLatin1Char('(')) + QStringLiteral("1")
              + QString(20000, QLatin1Char(')'))},
         1},
        {"a list with a no-break space and Arabic-Indic digits",
         {QStringLiteral("query"), db,
          QStringLiteral("SELECT NUMBER FROM MUSAG WHERE NUMBER IN (1,\u00a0\u0662)")},
         1},
    };
    // Each case must print nothing to standard output and a message to standard error.
    for (const Case& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
        EXPECT_FALSE(r.err.isEmpty()) << c.name;
        // A statement the engine cannot read is a syntax error, never a missing name.
        EXPECT_FALSE(r.err.contains(QStringLiteral("no such column"))) << c.name;
    }
}

TEST(Tool, HelpPrintsTheUsageAndSucceeds)
{
    for (const char* ask : {"--help", "-h", "help"}) {
        // The first argument alone is the request for help.
        const ToolRun r = run({QString::fromLatin1(ask)});
        EXPECT_EQ(r.code, 0) << ask;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("usage: tavlino COMMAND"))) << ask;
        EXPECT_TRUE(r.out.contains(QStringLiteral("tavlino convert"))) << ask;
        EXPECT_TRUE(r.err.isEmpty()) << ask;
    }
}

// convert refuses to write over its source, by any path, and over any file that is not a copy it
// made; a file that is no Jet database gets its message alone, with no progress before it.
TEST(ToolConvert, NeverReplacesTheSourceOrAForeignFile)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("data.mdb"));
    // Works on a copy, so the check below can compare the bytes before and after.
    ASSERT_TRUE(QFile::copy(kSystem + QStringLiteral("Tavlino.mdb"), source));
    const QByteArray before = [&] {
        QFile f(source);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const struct
    {
        const char* name;
        QStringList args;
        const char* says;
    } cases[] = {
        {"the same path", {QStringLiteral("convert"), source, source}, "source file itself"},
        {"a link to it",
         {QStringLiteral("convert"), source, dir.filePath(QStringLiteral("link.mdb"))},
         "source file itself"},
        {"a text file as the source",
         {QStringLiteral("convert"), kSystem + QStringLiteral("../Version.ver"),
          dir.filePath(QStringLiteral("out.sqlite"))},
         "is not a database"},
    };
    // The link is made before any case runs; the link case expects it to be recognised as the
    // source itself.
    ASSERT_TRUE(QFile::link(source, dir.filePath(QStringLiteral("link.mdb"))));
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.says))) << c.name << r.err.toStdString();
        // Absence of "converting" shows that the refusal comes before any progress is printed.
        EXPECT_FALSE(r.err.contains(QStringLiteral("converting"))) << c.name;
    }
    QFile after(source);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Byte comparison: the source must be unchanged after all three refusals.
    EXPECT_TRUE(after.readAll() == before);
}

} // namespace
} // namespace tavlino::tool
