/*
 * Tests the Print layout routines against a RecordingPrinter, which keeps each text output with
 * its page, position, text, font size, underline and direction instead of drawing it. Each test
 * builds a Print from the test fonts, feeds it a TableGrid or a text, and checks the recorded
 * outputs, the printer's CurrentY or the grid layout Print keeps. PrintMargins() is shared state
 * that PrintText sets, so the fixture clears it before and after every test, and looped cases
 * clear it again for each case.
 */
#include "platform/printer/print_layout.h"
#include "platform/printer/recording_printer.h"
#include "support/print_table_grid.h"

#include <QList>
#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace tavlino::platform {

namespace {

using TableGrid = test::PrintTableGrid;

// Characters are 100 twips wide in the 10-point body font, lines 240 high.
PrintFonts fonts()
{
    // The body font comes first and the title font second; the title's 12 points measure 120 twips
    // a character and 288 a line in the title test.
    return {QFont(QStringLiteral("Body"), 10), QFont(QStringLiteral("Title"), 12)};
}

class PrintLayout : public ::testing::Test
{
protected:
    // Without this reset, margins left by one test's PrintText would move the grids of the next,
    // which expect to start at x 0.
    void SetUp() override { PrintMargins() = {}; }
    void TearDown() override { PrintMargins() = {}; }

    // The outputs whose text is not empty.
    static std::vector<RecordingPrinter::Output> printed(const RecordingPrinter& printer)
    {
        std::vector<RecordingPrinter::Output> result;
        for (const auto& o : printer.outputs) {
            // Empty cells, such as the blank heading row of the first test, still produce outputs;
            // dropping them lets tests index only what shows on the page.
            if (!o.text.isEmpty())
                result.push_back(o);
        }
        return result;
    }
};

} // namespace

TEST_F(PrintLayout, GridCellsStandByTheirColumnsAlignmentInBothDirections)
{
    // 10000 twips between the margins for relative widths of 10000: one twip each.
    const struct
    {
        bool hebrewDisplay;
        // Align codes as these cases use them: 1 and 9 put the text at the column start, 7 at its
        // end and 4 in its middle, each less 50 twips. For example, 7 with "abc" (300 wide) in the
        // 5000 column from 1000 gives 1000 + 5000 - 300 - 50 = 5650.
        int align;
        double x; // CurrentX as the routines set it
        // Right to left, the text's left edge is the page width less x less the text width, for
        // example 10600 - 1000 - 300 = 9300.
        double left; // where the text stands on the page
    } cases[] = {
        {false, 1, 1000, 1000},
        {false, 7, 1000 + 5000 - 300 - 50, 5650},
        {false, 4, 1000 + (5000 - 300) * 0.5 - 50, 3300},
        {false, 9, 1000, 1000},
        // Right to left, 7 is the start alignment and x counts from the right edge.
        {true, 7, 1000, 10600 - 1000 - 300},
        {true, 1, 5650, 10600 - 5650 - 300},
        {true, 9, 1000, 10600 - 1000 - 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hebrewDisplay << " align " << c.align);
        PrintMargins() = {};
        RecordingPrinter printer(10600);
        Print print(printer, fonts(), c.hebrewDisplay, QStringLiteral("Title"));
        // The column after the aligned one starts where its own start is, whatever came before.
        TableGrid grid({{QString(), QString(), QString()},
                        {QStringLiteral("1"), QStringLiteral("abc"), QStringLiteral("z")}},
                       {9, c.align, 9});
        print.StartPrintPage();
        // Column starts are 0, 1000 and 6000, the running sums of the widths before each column.
        print.PrintGrid(grid, {1000, 5000, 4000});
        const auto out = printed(printer);
        ASSERT_EQ(out.size(), 3u);
        EXPECT_EQ(out[1].text, QStringLiteral("abc"));
        EXPECT_DOUBLE_EQ(out[1].x, c.x);
        EXPECT_DOUBLE_EQ(out[1].left, c.left);
        EXPECT_EQ(out[1].rightToLeft, c.hebrewDisplay);
        // 6000 = 1000 + 5000, so the third column starts at its own start whatever the second
        // column's alignment did.
        EXPECT_DOUBLE_EQ(out[2].x, 6000);
        EXPECT_DOUBLE_EQ(out[0].x, 0);
    }
}

TEST_F(PrintLayout, HeadingsWrapAtSpacesAndStandOnTheUnderlinedBottomLine)
{
    const struct
    {
        const char* name;
        QString heading;
        int width; // of the wrapping column, twips (one per relative unit)
        // A line fits when its width plus 50 is no more than the column: "aa bb" gives 500 + 50 =
        // 550 <= 600, while "aa bb cc" gives 850. At 650, "bb cc" (550) would fit after "aaaa",
        // yet it is still split.
        QStringList lines;
    } cases[] = {
        {"two words, one each",
         QStringLiteral("Concept Name"),
         800,
         {QStringLiteral("Concept"), QStringLiteral("Name")}},
        {"first two words fit",
         QStringLiteral("aa bb cc"),
         600,
         {QStringLiteral("aa bb"), QStringLiteral("cc")}},
        {"a wrapped rest breaks at its space though it fits",
         QStringLiteral("aaaa bb cc"),
         650,
         {QStringLiteral("aaaa"), QStringLiteral("bb"), QStringLiteral("cc")}},
        {"one long word stays whole",
         QStringLiteral("Extraordinary"),
         500,
         {QStringLiteral("Extraordinary")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintMargins() = {};
        RecordingPrinter printer(10600);
        Print print(printer, fonts(), false, QStringLiteral("Title"));
        // "No." is a one-line heading beside the wrapped one, and "   " is a blank heading; the
        // row below gives one data line.
        TableGrid grid({{QStringLiteral("No."), c.heading, QStringLiteral("   ")},
                        {QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("y")}},
                       {1, 1, 1});
        print.StartPrintPage();
        print.PrintGrid(grid, {2000, c.width, 10000 - 2000 - c.width});
        const auto& layout = print.gridLayout();
        // LastHeadingLine is the index of the last heading line, counted from 0.
        const int last = int(c.lines.size()) - 1;
        ASSERT_EQ(layout.LastHeadingLine, last);
        EXPECT_EQ(layout.HeadingLines[1], c.lines);
        // The one-line heading beside it moves down to the last line; a blank one stays.
        EXPECT_EQ(layout.HeadingLines[0].last(), QStringLiteral("No."));
        EXPECT_EQ(layout.HeadingLines[2].first(), QStringLiteral("   "));

        // Heading lines are printed one under the other, only the last underlined; the rows
        // follow under them.
        const auto out = printed(printer);
        for (int l = 0; l <= last; ++l) {
            // An output matches when its text begins the expected line, because a word wider than
            // the column, such as "Extraordinary" at 500, is clipped. The x range keeps only
            // outputs of the wrapping column.
            const auto o = std::find_if(out.begin(), out.end(), [&](const auto& o) {
                return c.lines[l].startsWith(o.text) && o.x >= 2000 && o.x < 2000 + c.width;
            });
            ASSERT_NE(o, out.end()) << l;
            // With margins of 0, heading line l stands at y = l × 240 from the top of the page.
            EXPECT_DOUBLE_EQ(o->y, l * 240.0);
            EXPECT_EQ(o->underline, l == last);
        }
        // The last output is a data cell one line below the last heading line, for example at 480
        // when the heading has two lines.
        EXPECT_DOUBLE_EQ(out.back().y, (last + 1) * 240.0);
        // The underline used for the last heading line is switched off again once the headings are
        // done.
        EXPECT_FALSE(printer.fontUnderline());
    }
}

TEST_F(PrintLayout, CellsAreClippedToTheirColumnAndLineFeedCellsLeftEmpty)
{
    RecordingPrinter printer(10600);
    Print print(printer, fonts(), false, QStringLiteral("Title"));
    TableGrid grid({{QStringLiteral("A"), QStringLiteral("B")},
                    {QStringLiteral("Extraordinary"), QStringLiteral("\nhidden")},
                    {QStringLiteral("ok"), QStringLiteral("shown")}},
                   {1, 1});
    print.StartPrintPage();
    print.PrintGrid(grid, {500, 9500});
    // 500 wide: text width + 50 must fit, so four characters stay.
    EXPECT_EQ(printer.texts(),
              (QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Extr"),
                            QStringLiteral("ok"), QStringLiteral("shown")}));
    // The rows stand at 0, 240 and 480: the row whose second cell begins with a line feed prints
    // nothing there but still takes its line.
    EXPECT_DOUBLE_EQ(printer.outputs[3].y, 2 * 240.0);
}

TEST_F(PrintLayout, GridRowsAndFailures)
{
    {
        SCOPED_TRACE("no rows at all prints nothing");
        RecordingPrinter printer;
        Print print(printer, fonts(), false, QString());
        // A grid with no rows at all, not even the heading row.
        TableGrid grid({}, {1, 1});
        // PrintGrid runs here without StartPrintPage.
        print.PrintGrid(grid, {1, 1});
        EXPECT_TRUE(printer.outputs.empty());
    }
    {
        SCOPED_TRACE("the heading row alone prints the headings");
        RecordingPrinter printer;
        Print print(printer, fonts(), false, QString());
        TableGrid grid({{QStringLiteral("A"), QStringLiteral("B")}}, {1, 1});
        print.PrintGrid(grid, {1000, 1000});
        EXPECT_EQ(printer.texts(), (QStringList {QStringLiteral("A"), QStringLiteral("B")}));
    }
    {
        SCOPED_TRACE("fewer widths than columns is a printer error");
        RecordingPrinter printer;
        Print print(printer, fonts(), false, QString());
        TableGrid grid({{QStringLiteral("A"), QStringLiteral("B")}}, {1, 1});
        // One width for two columns must raise PrinterError rather than print.
        EXPECT_THROW(print.PrintGrid(grid, {840}), PrinterError);
    }
    {
        SCOPED_TRACE("without widths, the grid's own; the current row comes back");
        RecordingPrinter printer(3600);
        Print print(printer, fonts(), false, QString());
        TableGrid grid({{QStringLiteral("A"), QStringLiteral("B")},
                        {QStringLiteral("1"), QStringLiteral("2")},
                        {QStringLiteral("3"), QStringLiteral("4")}},
                       {1, 1});
        // row_ and col_ are the grid's cursor, which PrintGrid moves while it reads the cells.
        grid.row_ = 2;
        print.PrintGrid(grid);
        // 3000 twips for widths 1000 and 2000.
        EXPECT_DOUBLE_EQ(print.gridLayout().ColumnStart[1], 1000);
        // The row cursor ends where it was set before printing, while the column is left at the
        // last column, 1.
        EXPECT_EQ(grid.row_, 2);
        EXPECT_EQ(grid.col_, 1);
    }
}

TEST_F(PrintLayout, GridBreaksPagesAfterTheLineThatFillsThePageAndHeadsOnlyTheFirst)
{
    // Room for six lines of 240: the page is full once less than a line is left.
    RecordingPrinter printer(10600, 6 * 240 + 100);
    Print print(printer, fonts(), false, QString());
    std::vector<QStringList> cells {{QStringLiteral("H"), QStringLiteral("I")}};
    for (int r = 1; r <= 12; ++r)
        cells.push_back({QString::number(r), QStringLiteral("x")});
    TableGrid grid(cells, {1, 1});
    print.StartPrintPage();
    print.PrintGrid(grid, {1000, 1000});
    std::vector<std::pair<int, double>> firstColumn;
    for (const auto& o : printer.outputs) {
        // x of 0 picks out the first column's outputs: the heading "H" and the row numbers.
        if (o.x == 0)
            firstColumn.push_back({o.page, o.y});
    }
    // Heading and five rows fill page 1; then six rows a page.
    ASSERT_EQ(firstColumn.size(), 13u);
    // A page of 1540 twips holds lines at 0 to 1200. After the sixth line only 100 is left, less
    // than 240, so the next row starts a new page.
    EXPECT_EQ(firstColumn[5], (std::pair<int, double> {1, 5 * 240.0}));
    EXPECT_EQ(firstColumn[6], (std::pair<int, double> {2, 0.0}));
    EXPECT_EQ(firstColumn[12], (std::pair<int, double> {3, 0.0}));
    // Outputs 0 to 11 are page 1's six lines of two cells. The next output is already row "6", so
    // no heading is repeated on page 2.
    EXPECT_EQ(printer.outputs[12].text, QStringLiteral("6"));
}

TEST_F(PrintLayout, AGridStartsAtTheLeftEdgeUntilATextHasSetTheMargins)
{
    RecordingPrinter printer(10600);
    Print print(printer, fonts(), false, QString());
    TableGrid grid({{QStringLiteral("A")}}, {1});
    print.PrintGrid(grid, {1000});
    ASSERT_FALSE(printer.outputs.empty());
    EXPECT_DOUBLE_EQ(printer.outputs.back().x, 0);
    // PrintText sets the shared margins as a side effect, and the next grid starts at the new left
    // margin.
    print.PrintText(QStringLiteral("text"), true);
    print.PrintGrid(grid, {1000});
    EXPECT_DOUBLE_EQ(printer.outputs.back().x, 600);
    EXPECT_EQ(PrintMargins(), (PrintMarginsState {0, 0, 600, 600}));
}

TEST_F(PrintLayout, TextWrapsAtSpacesAndLineBreaksForwards)
{
    // 2200 wide: lines of 1000 twips, ten characters.
    const struct
    {
        const char* name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"fits one line", QStringLiteral("hello"), {QStringLiteral("hello")}},
        {"ends with a break", QStringLiteral("hello\r\n"), {QStringLiteral("hello"), QString()}},
        {"CR LF", QStringLiteral("ab\r\ncd"), {QStringLiteral("ab"), QStringLiteral("cd")}},
        {"lone CR", QStringLiteral("ab\rcd"), {QStringLiteral("ab"), QStringLiteral("cd")}},
        {"lone LF", QStringLiteral("ab\ncd"), {QStringLiteral("ab"), QStringLiteral("cd")}},
        {"two CRs",
         QStringLiteral("ab\r\rcd"),
         {QStringLiteral("ab"), QString(), QStringLiteral("cd")}},
        {"leading spaces after a break",
         QStringLiteral("ab\r\n  cd"),
         {QStringLiteral("ab"), QStringLiteral("  cd")}},
        {"wrap at a space, spaces dropped",
         QStringLiteral("aaaa bbbb   cccc"),
         {QStringLiteral("aaaa bbbb"), QStringLiteral("cccc")}},
        {"long word cut on every line",
         QStringLiteral("abcdefghijklmnopqrstuvwxy"),
         {QStringLiteral("abcdefghij"), QStringLiteral("klmnopqrst"), QStringLiteral("uvwxy")}},
        {"empty", QString(), {QString()}},
    };
    for (const bool hebrewDisplay : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (hebrewDisplay ? " hebrew" : ""));
            PrintMargins() = {};
            RecordingPrinter printer(2200);
            Print print(printer, fonts(), hebrewDisplay, QString());
            print.StartPrintPage();
            // Hebrew in logical order is laid out forwards too, right to left.
            print.PrintText(c.text, !hebrewDisplay);
            QStringList lines;
            for (const auto& o : printer.outputs) {
                lines << o.text;
                // Every line starts at the 600-twip margin: with 600 on each side, a 2200 page
                // leaves 1000-twip lines.
                EXPECT_DOUBLE_EQ(o.x, 600);
                EXPECT_EQ(o.rightToLeft, hebrewDisplay);
                EXPECT_FALSE(o.visualOrder);
                // Right to left, the text is aligned to the right margin, so "hello" has its left
                // edge at 2200 - 600 - 500 = 1100.
                EXPECT_DOUBLE_EQ(o.left, hebrewDisplay ? 2200 - 600 - 100 * o.text.size() : 600);
            }
            // Empty lines print nothing but take their line.
            EXPECT_DOUBLE_EQ(printer.CurrentY, 240.0 * c.lines.size());
            // Empty lines may produce no output, so they are removed from both sides before the
            // texts are compared.
            lines.removeAll(QString());
            QStringList expected = c.lines;
            expected.removeAll(QString());
            EXPECT_EQ(lines, expected);
        }
    }
}

TEST_F(PrintLayout, VisualOrderHebrewIsWrappedFromItsEndAndRightAligned)
{
    const struct
    {
        const char* name;
        QString text;
        QStringList lines;
    } cases[] = {
        {"wrap at a space",
         QStringLiteral("aaaa bbbb cccc"),
         {QStringLiteral("bbbb cccc"), QStringLiteral("aaaa")}},
        {"line breaks",
         QStringLiteral("ab\r\ncd\nef"),
         {QStringLiteral("ef"), QStringLiteral("cd"), QStringLiteral("ab")}},
        {"long word",
         QStringLiteral("abcdefghijklmno"),
         {QStringLiteral("fghijklmno"), QStringLiteral("abcde")}},
        // Two CRs give an empty line, which takes its line but prints nothing.
        {"a reversed CR LF is one break",
         QStringLiteral("ab\n\rcd\r\ref"),
         {QStringLiteral("ef"), QStringLiteral("cd"), QStringLiteral("ab")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrintMargins() = {};
        RecordingPrinter printer(2200);
        Print print(printer, fonts(), false, QString());
        print.StartPrintPage();
        print.PrintText(c.text, false);
        QStringList lines;
        for (const auto& o : printer.outputs) {
            lines << o.text;
            // Each line ends at the right margin: left edge plus width is 2200 - 600 = 1600.
            EXPECT_DOUBLE_EQ(o.left + 100 * o.text.size(), 2200 - 600);
            EXPECT_FALSE(o.rightToLeft);
            EXPECT_TRUE(o.visualOrder);
        }
        // Lines come out last first: for "aaaa bbbb cccc", the 1000-twip line is filled from the
        // end with "bbbb cccc" (900), which leaves "aaaa" for the line after it.
        EXPECT_EQ(lines, c.lines);
        // Each "\r\r" adds an empty line, which prints nothing but moves CurrentY.
        // "ab\n\rcd\r\ref" therefore takes four lines, 960 twips.
        const int emptyLines = c.text.count(QStringLiteral("\r\r"));
        EXPECT_DOUBLE_EQ(printer.CurrentY, 240.0 * (c.lines.size() + emptyLines));
    }
}

TEST_F(PrintLayout, TextBreaksPagesAndTitleAndCaptionAreCentred)
{
    RecordingPrinter printer(2200, 3 * 240 + 100);
    Print print(printer, fonts(), false, QStringLiteral("Title"));
    print.StartPrintPage();
    print.PrintTitle();
    // Title in the 12-point font, centred between margins of 0.
    EXPECT_EQ(printer.outputs[0].pointSize, 12);
    // "Title" is five 120-twip characters, 600 in all, so its x is (2200 - 600) / 2 = 800.
    EXPECT_DOUBLE_EQ(printer.outputs[0].x, (2200 - 5 * 120) * 0.5);
    print.PrintCentered(QStringLiteral("cap"));
    EXPECT_DOUBLE_EQ(printer.outputs[1].x, (2200 - 300) * 0.5);
    // y is 288 for the 12-point title line plus two 240-twip body lines.
    EXPECT_DOUBLE_EQ(printer.outputs[1].y, 288 + 2 * 240);
    print.NewPrintPage();
    print.PrintText(QStringLiteral("l1\nl2\nl3\nl4\nl5"), true);
    std::vector<std::pair<int, double>> placed;
    for (std::size_t i = 2; i < printer.outputs.size(); ++i)
        placed.push_back({printer.outputs[i].page, printer.outputs[i].y});
    // 820 twips hold three lines: after the one at 480 only 100 remain, so "l4" starts page 3.
    EXPECT_EQ(placed,
              (std::vector<std::pair<int, double>> {{2, 0}, {2, 240}, {2, 480}, {3, 0}, {3, 240}}));
}

} // namespace tavlino::platform
