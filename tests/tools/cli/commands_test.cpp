#include "cli/commands.h"

#include <gtest/gtest.h>

namespace tavlino::tool {
namespace {

const QString kSystem = QStringLiteral(TAVLINO_SAMPLE "/Tavlino/Zuruzez/");

struct ToolRun
{
    int code;
    QString out;
    QString err;
};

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
    const int rows = int(all.out.count(QLatin1Char('\n'))) - 1;
    EXPECT_GT(rows, 0);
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
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QStringList fields = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 2);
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
    };
    for (const Case& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
        EXPECT_FALSE(r.err.isEmpty()) << c.name;
    }
}

} // namespace
} // namespace tavlino::tool
