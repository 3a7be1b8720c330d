/*
 * Tests PaintPrinter against a real QPdfWriter, then reads the finished PDF back to check how many
 * pages it has and what text each page holds. A second test checks that the printer's measurements
 * are in twips, whatever the writer's resolution. The helper drives the printer in the order a
 * print job needs: set the font, print each page's line and picture, call NewPage after each page,
 * and call EndDoc last.
 */
#include "platform/printer/paint_printer.h"
#include "support/pdf_text.h"

#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavlino::platform {

namespace {

// Three pages, one line each: "page 1" to "page 3", with a picture on page 2.
void printThreePages(PaintPrinter& printer)
{
    printer.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    for (int page = 1; page <= 3; ++page) {
        printer.printLine(QStringLiteral("page %1").arg(page));
        if (page == 2)
            printer.paintPicture(QRectF(600, 600, 1440, 1440),
                                 [](QPainter& p, const QRectF& r) { p.fillRect(r, Qt::black); });
        // NewPage also runs after the third page, yet the full-range case expects exactly three
        // pages, so that last call must not leave a blank page.
        printer.NewPage();
    }
    printer.EndDoc();
}

} // namespace

TEST(PaintPrinter, PrintsThePagesOfTheChosenRangesAndNoBlankPageAtTheEnd)
{
    QTemporaryDir folder;
    const struct
    {
        QString ranges;
        int pageCount;
        QStringList pages;
    } cases[] = {
        {QString(),
         3,
         {QStringLiteral("page 1"), QStringLiteral("page 2"), QStringLiteral("page 3")}},
        {QStringLiteral("2-3"), 2, {QStringLiteral("page 2"), QStringLiteral("page 3")}},
        {QStringLiteral("1,3"), 2, {QStringLiteral("page 1"), QStringLiteral("page 3")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ranges.toStdString());
        const QString file = folder.filePath(QStringLiteral("pages%1.pdf").arg(c.ranges.size()));
        {
            // The writer and printer live in this inner block so both are destroyed, and the PDF
            // finished, before pdfPages and pdfText read the file.
            QPdfWriter pdf(file);
            // An empty range string prints every page; "1,3" also drops page 2, the one with the
            // black picture.
            pdf.setPageRanges(QPageRanges::fromString(c.ranges));
            PaintPrinter printer(pdf);
            // 10000 twips is about 6.9 inches at 1440 twips an inch, so a real page's printable
            // width in twips passes this check.
            EXPECT_GT(printer.ScaleWidth(), 10000);
            printThreePages(printer);
        }
        EXPECT_EQ(test::pdfPages(file), c.pageCount);
        // pdfText separates pages with form feeds; empty pieces are dropped and each page trimmed
        // so only the printed line is compared.
        QStringList pages = test::pdfText(file).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        for (QString& page : pages)
            page = page.trimmed();
        EXPECT_EQ(pages, c.pages);
    }
}

TEST(PaintPrinter, MeasuresInTwipsOfTheDeviceWhateverItsResolution)
{
    QTemporaryDir folder;
    double widths[2] = {};
    // 300 and 1200 dots per inch: a fourfold change in device units that the twip measures must
    // absorb.
    const int resolutions[2] = {300, 1200};
    for (int i = 0; i < 2; ++i) {
        QPdfWriter pdf(folder.filePath(QStringLiteral("r%1.pdf").arg(i)));
        pdf.setResolution(resolutions[i]);
        PaintPrinter printer(pdf);
        printer.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        widths[i] = printer.TextWidth(QStringLiteral("Measured text"));
        // A line of a 10-point font is about 12 points: 240 twips.
        EXPECT_NEAR(printer.TextHeight(QStringLiteral("0")), 240, 40);
        // Visual-order marks take no room.
        printer.setVisualOrder(true);
        EXPECT_NEAR(printer.TextWidth(QStringLiteral("Measured text")), widths[i], 1);
    }
    // Widths within 2% at both resolutions show TextWidth converts device units to twips rather
    // than returning raw pixels.
    EXPECT_NEAR(widths[0], widths[1], widths[0] * 0.02);
}

} // namespace tavlino::platform
