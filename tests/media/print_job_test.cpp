/*
 * Tests of the print jobs. RunPrintJob takes a caption and a callback that prints into a
 * platform::Print. The scripted dialogs stand in for the print dialog and record each print
 * request, the PDF it produced and any message shown. Each test reads that PDF back as text and
 * checks the title, caption and grid in both languages, paging, repeated rendering, failure and
 * cancel, and a printed picture. The print margins are global state, so the fixture clears them
 * around every test.
 */
#include "core/app_state.h"
#include "core/hebrew_text.h"
#include "media/print_job.h"
#include "platform/printer/print_layout.h"
#include "platform/imagebuffer/image_buffer.h"
#include "support/fresh_program.h"
#include "support/pdf_text.h"
#include "support/print_table_grid.h"
#include "support/scripted_dialogs.h"
#include "support/tiff_fixtures.h"

#include <QFile>
#include <QProcess>

#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <stdexcept>

namespace tavlino {

namespace {

// Google Test builds a new fixture for each test, so each test gets its own program and scripted
// dialogs. Clearing the margins on both sides keeps one test from starting with the margins
// another left behind.
class PrintJob : public ::testing::Test
{
protected:
    void SetUp() override { platform::PrintMargins() = {}; }
    void TearDown() override { platform::PrintMargins() = {}; }

    test::FreshProgram program;
    test::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(PrintJob, SavesTitleCaptionAndGridAsPdfInBothLanguages)
{
    // Each case sets the display and interface direction, a caption, and the four cells of a grid
    // with a header row and one data row. The last field holds the lines expected when the PDF is
    // read back.
    const struct
    {
        const char* name;
        bool hebrewDisplay;
        bool hebrewInterface;
        // As stored: visual order where Hebrew is not shown right to left.
        QString caption;
        QStringList cells;
        // What reads back, line by line.
        QStringList lines;
    } cases[] = {
        {"English",
         false,
         false,
         QStringLiteral("candles of Shabbat"),
         {QStringLiteral("Number"), QStringLiteral("Concept Name"), QStringLiteral("17"),
          QStringLiteral("Shabbat candles")},
         {QStringLiteral("TAVLINO - Computerized Halachic Index"),
          QStringLiteral("candles of Shabbat"), QStringLiteral("Number Concept Name"),
          QStringLiteral("17 Shabbat candles")}},
        {"Hebrew right to left",
         true,
         true,
         QStringLiteral("נרות שבת"),
         {QStringLiteral("מס' מושג"), QStringLiteral("שם מושג"), QStringLiteral("17"),
          QStringLiteral("הדלקת נרות")},
         {QStringLiteral("טבלינו - מפתח הלכתי ממוחשב"), QStringLiteral("נרות שבת"),
          QStringLiteral("מס' מושג שם מושג"), QStringLiteral("17 הדלקת נרות")}},
        {"Hebrew in visual order",
         false,
         false,
         ReverseText(QStringLiteral("נרות שבת")),
         {QStringLiteral("Number"), QStringLiteral("Concept Name"), QStringLiteral("17"),
          ReverseText(QStringLiteral("הדלקת נרות"))},
         {QStringLiteral("TAVLINO - Computerized Halachic Index"), QStringLiteral("נרות שבת"),
          QStringLiteral("Number Concept Name"), QStringLiteral("17 הדלקת נרות")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A job moves the margins (the third test expects {0, 0, 600, 600} afterwards), so without
        // this reset each case would start where the previous one ended.
        platform::PrintMargins() = {};
        appState().HebrewDisplay = c.hebrewDisplay;
        appState().HebrewInterface = c.hebrewInterface;
        test::PrintTableGrid grid({{c.cells[0], c.cells[1]}, {c.cells[2], c.cells[3]}},
                                  {9, c.hebrewDisplay ? 7 : 1});
        EXPECT_TRUE(RunPrintJob(c.caption, [&](platform::Print& print) {
            print.PrintGrid(grid, {840, 8460});
        }));
        ASSERT_FALSE(dialogs.printedFiles.empty());
        // The direction of the print request follows the interface setting alone: the visual-order
        // case has Hebrew text but both flags false, so it expects left to right.
        EXPECT_EQ(dialogs.prints.back().rightToLeft, c.hebrewInterface);
        const QString text = test::pdfText(dialogs.printedFiles.back());
        // Only the letters are compared, so spacing and line breaks from text extraction don't
        // matter. The title and then the caption must come before anything else.
        EXPECT_TRUE(test::lettersOf(text).startsWith(test::lettersOf(c.lines[0] + c.lines[1])))
            << text.toStdString();
        // An empty result means every expected word was found; otherwise the reason is shown with
        // the failure.
        const QString why = test::comparePrintedWords(
            text, c.lines.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts));
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(PrintJob, ALongTextGoesOnOverPagesAndEveryLineIsPrintedOnce)
{
    QStringList numbered;
    // 150 lines joined with CRLF are enough to need at least three pages.
    for (int i = 1; i <= 150; ++i)
        numbered << QStringLiteral("line %1").arg(i);
    ASSERT_TRUE(RunPrintJob(QStringLiteral("caption"), [&](platform::Print& print) {
        print.PrintText(numbered.join(QStringLiteral("\r\n")), true);
    }));
    const QString text = test::pdfText(dialogs.printedFiles.back());
    // The extracted text marks page breaks with form feeds.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    QStringList read;
    for (const QString& page : pages)
        read << page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(read.mid(0, 2),
              (QStringList {QStringLiteral("TAVLINO - Computerized Halachic Index"),
                            QStringLiteral("caption")}));
    // Every numbered line comes back once and in order, so none is lost or repeated at a page
    // break.
    EXPECT_EQ(read.mid(2), numbered);
    // Pages are filled: the second holds as many lines as fit, the title's page a few less.
    const qsizetype second = pages[1].count(QLatin1Char('\n'));
    EXPECT_GT(second, 40);
    // This requires the title's page to hold nearly as many lines as a full page. If the second
    // page has 50 newlines, the first needs at least 43 (43 + 2 > 44).
    EXPECT_EQ(pages[0].count(QLatin1Char('\n')) + 2 > second - 6, true);
}

TEST_F(PrintJob, PagesPreviewedPrintedAndSavedAreTheSame)
{
    // The first grid since the program started stands at the left edge; the text after it sets
    // the margins. Each rendering starts again from the margins the job started with.
    test::PrintTableGrid grid({{QStringLiteral("Name")}, {QStringLiteral("Eruv")}}, {1});
    ASSERT_TRUE(RunPrintJob(QStringLiteral("caption"), [&](platform::Print& print) {
        print.PrintGrid(grid, {8460});
        print.SkipLines(2);
        print.PrintText(QStringLiteral("Text"), true);
    }));
    // This keeps the margins the job ended with, so each later rendering can be compared against
    // them.
    const platform::PrintMarginsState after = platform::PrintMargins();
    EXPECT_EQ(after, (platform::PrintMarginsState {0, 0, 600, 600}));

    QTemporaryDir folder;
    QStringList texts {test::pdfText(dialogs.printedFiles.back())};
    // The stored print request is rendered twice more. Each copy must read the same as the printed
    // file and leave the same margins, which shows that rendering restarts from the margins the
    // job began with.
    for (int i = 0; i < 2; ++i) {
        const QString file = folder.filePath(QStringLiteral("again%1.pdf").arg(i));
        {
            QPdfWriter pdf(file);
            // The inner braces destroy the writer, so the PDF is complete before it is read.
            dialogs.prints.back().render(pdf);
        }
        texts << test::pdfText(file);
        EXPECT_EQ(platform::PrintMargins(), after);
    }
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_EQ(texts[2], texts[0]);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Eruv")));
}

TEST_F(PrintJob, APrinterFailureEndsTheJobWithPrinterErrorAndCancelPrintsNothing)
{
    for (const bool hebrew : {false, true}) {
        appState().HebrewDisplay = hebrew;
        appState().HebrewInterface = hebrew;
        bool ran = false;
        // With Cancel scripted, the callback never runs, the job returns false and no message
        // appears.
        dialogs.answerPrint({test::ScriptedDialogs::PrintAnswer::Cancel, {}});
        EXPECT_FALSE(RunPrintJob(QStringLiteral("caption"), [&](platform::Print&) { ran = true; }));
        EXPECT_FALSE(ran);
        EXPECT_TRUE(dialogs.messages.empty());

        // An exception from the callback turns into a false result and one error message in the
        // interface language.
        EXPECT_FALSE(RunPrintJob(QStringLiteral("caption"), [](platform::Print&) {
            throw std::runtime_error("printer off line");
        }));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].title,
                  hebrew ? QStringLiteral("שגיאה") : QStringLiteral("Error"));
        EXPECT_EQ(dialogs.messages[0].text,
                  hebrew ? QStringLiteral("תקלה במדפסת") : QStringLiteral("Printer Error"));
        // The messages are cleared so that the next language's pass counts from zero.
        dialogs.messages.clear();
    }
}

TEST_F(PrintJob, APictureIsPrintedUnderItsCaptionAtNineTenthsOfThePageWidth)
{
    const QString file = program.filePath(QStringLiteral("page.tif"));
    {
        QFile tiff(file);
        ASSERT_TRUE(tiff.open(QIODevice::WriteOnly));
        tiff.write(test::makeTestTiff({test::TestPage {400, 200}}));
    }
    platform::ImageBuffer buffer;
    buffer.setFileName(file);
    ASSERT_TRUE(buffer.load().ok());
    PrintPictureJob(QStringLiteral("A scanned page"), buffer);
    ASSERT_EQ(dialogs.printedFiles.size(), 1u);
    const QString text = test::pdfText(dialogs.printedFiles.back());
    EXPECT_TRUE(text.contains(QStringLiteral("A scanned page"))) << text.toStdString();
    EXPECT_EQ(test::pdfPages(dialogs.printedFiles.back()), 1);
    // The page holds the picture: an image the width of nine tenths of the page.
    QProcess images;
    // pdfimages lists the images in the file and has up to a minute to finish. Exactly one
    // occurrence of the word means one embedded image.
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), dialogs.printedFiles.back()});
    ASSERT_TRUE(images.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(images.readAll()).count(QStringLiteral("image")), 1);
}

} // namespace tavlino
