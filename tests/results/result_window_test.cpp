/*
 * Checks the helpers the result windows share: where a new result window is placed against the
 * main window and the screen, how a number is read from the start of a text, what a grid copies to
 * the clipboard in either display mode, and how a grid goes to the print job. The grid tests share
 * a fixture whose number column is hidden by a width of 0, and both copying and printing still
 * take that column along.
 */
#include "core/app_state.h"
#include "platform/grid/grid.h"
#include "platform/printer/print_layout.h"
#include "platform/printer/recording_printer.h"
#include "results/result_window.h"
#include "support/scoped_services.h"
#include "support/scripted_dialogs.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStandardItemModel>

#include <gtest/gtest.h>
#include <stdexcept>

using namespace tavlino;

TEST(PlaceResultWindow, CascadesFromTheMainWindowAndStaysOnTheScreen)
{
    const QRect main(1000, 800, 9000, 6000);
    const QSize window(8820, 4605);
    // Worked from the cases: n=1 puts the window at (1000+330, 800+330); n=3 at (1000+990,
    // 800+990); on the 11520-wide screen, n=2 steps 2×210 across and 2×330 down to (1420, 1460).
    // Near the right edge, 10200+330+8820 passes 19200, so x becomes 19200-8820. Near the bottom,
    // 9500+660+4605 passes 14400, so y becomes 14400-4605.
    const struct
    {
        const char* name;
        int n;
        QRect main;
        QSize screen;
        QPoint expected;
    } cases[] = {
        {"first window is one step away", 1, main, {19200, 14400}, {1330, 1130}},
        {"offset grows with every window", 3, main, {19200, 14400}, {1990, 1790}},
        {"narrow screen steps 210 across, 330 down", 2, main, {11520, 8640}, {1420, 1460}},
        {"near the right edge: right edges meet",
         1,
         {10200, 800, 9000, 6000},
         {19200, 14400},
         {19200 - 8820, 1130}},
        {"near the bottom: bottom edges meet",
         2,
         {1000, 9500, 9000, 6000},
         {19200, 14400},
         {1660, 14400 - 4605}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceResultWindowAt(c.n, c.main, window, c.screen), c.expected) << c.name;
}

TEST(LeadingNumber, ReadsTheNumberAtTheStartOfAText)
{
    const struct
    {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"1234", 1234}, {"  12 ", 12}, {"12abc", 12},      {"", 0}, {"abc", 0}, {"7.5", 0},
        {"7.0", 7},     {"-3", -3},    {"99999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

namespace {

class GridOfThree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({QStringLiteral("Number"), QStringLiteral("Name")});
        for (int i = 1; i <= 3; ++i)
            model.appendRow({new QStandardItem(QString::number(i * 10)),
                             new QStandardItem(QStringLiteral("Concept %1").arg(i))});
        grid.setSourceModel(&model);
        // A width of 0 hides the number column on screen, and the tests below show that copying
        // and printing still include it.
        grid.setColWidth(0, 0);
    }

    QStandardItemModel model;
    platform::Grid grid;
};

} // namespace

TEST_F(GridOfThree, CopyPutsHeadingsThenTheSelectionWithCarriageReturnsOnly)
{
    // Row 1 holds the model's first row, so grid rows count the heading as row 0. The copy is a
    // line end, the headings, a blank line, then each selected row ended by a line end.
    grid.setCurrentCell(2, 1);
    EXPECT_EQ(GridClipboardText(grid), QStringLiteral("\rNumber\tName\r\rConcept 2\r"));

    // The hidden number column is copied whenever the selection holds it.
    grid.setCurrentCell(1, 0);
    grid.setSelectionEnd(2, 1);
    EXPECT_EQ(GridClipboardText(grid),
              QStringLiteral("\rNumber\tName\r\r10\tConcept 1\r20\tConcept 2\r"));
    // Passing false leaves out the heading block and keeps only the selected rows.
    EXPECT_EQ(GridClipboardText(grid, false), QStringLiteral("10\tConcept 1\r20\tConcept 2\r"));
}

TEST_F(GridOfThree, CopyHandsHebrewOnInLogicalOrderWhereTheGridShowsVisualOrder)
{
    const QString visual = QString::fromUtf16(u"\u05D9\u05D5\u05DC\u05D4 \u05E7\u05DE\u05E2");
    // The logical string is the visual one reversed character by character.
    const QString logical = QString::fromUtf16(u"\u05E2\u05DE\u05E7 \u05D4\u05DC\u05D5\u05D9");
    model.item(1, 1)->setText(visual);
    grid.setCurrentCell(1, 0);
    grid.setSelectionEnd(2, 1);
    for (bool hebrewDisplay : {false, true}) {
        // Resetting on each pass leaves HebrewDisplay as the only difference between the two
        // copies.
        resetAppState();
        appState().HebrewDisplay = hebrewDisplay;
        CopyGridToClipboard(grid);
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  QStringLiteral("\rNumber\tName\r\r10\tConcept 1\r20\t")
                      + (hebrewDisplay ? visual : logical) + QStringLiteral("\r"));
    }
    // Leaves the default state for the tests that follow.
    resetAppState();
}

TEST_F(GridOfThree, PrintingHandsTheWholeGridToThePrintJobAndSaysWhenThereIsNoPrinting)
{
    resetAppState();
    test::ScriptedDialogs dialogs;
    test::ScopedServices services;
    // Under the default services there is no print job, so this print only shows the "not
    // available" message.
    PrintResultGrid(QStringLiteral("caption"), grid, {840, 8460});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messageTexts()[0].contains(QStringLiteral("not available")));

    QString printedCaption;
    platform::RecordingPrinter printer;
    // The replacement job records the caption and runs the content on a printer that keeps every
    // text drawn.
    services.replace([&](Services& s) {
        s.printJob = [&](const QString& caption,
                         const std::function<void(platform::Print&)>& content) {
            printedCaption = caption;
            const QFont font(QStringLiteral("Body"), 10);
            platform::Print print(printer, {font, font}, false, QString());
            content(print);
            return true;
        };
    });
    grid.setCurrentCell(2, 1);
    PrintResultGrid(QStringLiteral("caption"), grid, {840, 8460});
    EXPECT_EQ(printedCaption, QStringLiteral("caption"));
    // The hidden number column prints as wide as it is given; the current row stays.
    EXPECT_EQ(printer.texts(),
              (QStringList {QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("10"),
                            QStringLiteral("Concept 1"), QStringLiteral("20"),
                            QStringLiteral("Concept 2"), QStringLiteral("30"),
                            QStringLiteral("Concept 3")}));
    // The current row set before printing is still current afterwards.
    EXPECT_EQ(grid.row(), 2);
    // The print that reached the printer added no message to the one from the first attempt.
    EXPECT_EQ(dialogs.messages.size(), 1u);
}
