/*
 * Implements the printer service on a Qt paged paint device, converting twips to device pixels
 * through the device's logical DPI. Measuring and drawing both use the same unhinted font, so the
 * widths the layout relies on match what is painted. The painter is begun only by startPage, on
 * the first page that is to be painted. endPage only advances the page counter, and startPage then
 * catches the device up by starting one device page for each wanted page in between. endDocument
 * ends the painter and turns a QPrinter left in error state into a PrinterError.
 */
#include "platform/printer/paint_printer.h"

#include "platform/display/visual_text.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPrinter>

namespace tavlino::platform {

namespace {

// Every twips/pixel conversion goes through this and the logical DPI: a 600 dpi device 4800 pixels
// wide gives ScaleWidth 4800 × 1440 / 600 = 11520 twips.
constexpr double TwipsPerInch = 1440.0;

// Paper takes the font's own widths: hinting fitted to a printer's pixels would move glyphs
// off the widths the PDF file records for them.
QFont unhinted(QFont font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace

PaintPrinter::PaintPrinter(QPagedPaintDevice& device)
    : device_(device)
{ }

PaintPrinter::~PaintPrinter()
{
    // A document still open when the object dies is ended here without the error check endDocument
    // makes, so the painter is never destroyed while active.
    if (painter_.isActive())
        painter_.end();
}

double PaintPrinter::ScaleWidth() const
{
    return device_.width() * TwipsPerInch / device_.logicalDpiX();
}

double PaintPrinter::ScaleHeight() const
{
    return device_.height() * TwipsPerInch / device_.logicalDpiY();
}

QString PaintPrinter::painted(const QString& text) const
{
    // TextWidth measures this same prefixed string, so the width the layout computed is the width
    // that is drawn.
    return visualOrder() ? visualPrefix() + text : text;
}

double PaintPrinter::TextWidth(const QString& text) const
{
    const QFontMetricsF metrics(unhinted(font()), &device_);
    return metrics.horizontalAdvance(painted(text)) * TwipsPerInch / device_.logicalDpiX();
}

double PaintPrinter::TextHeight(const QString& text) const
{
    const QFontMetricsF metrics(unhinted(font()), &device_);
    // Lines are counted by newlines: "a\nb" is two lines, an empty string one.
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    return lines * metrics.lineSpacing() * TwipsPerInch / device_.logicalDpiY();
}

double PaintPrinter::toPixelsX(double twips) const
{
    return twips * device_.logicalDpiX() / TwipsPerInch;
}

double PaintPrinter::toPixelsY(double twips) const
{
    return twips * device_.logicalDpiY() / TwipsPerInch;
}

bool PaintPrinter::startPage()
{
    const QPageRanges ranges = device_.pageRanges();
    // An empty range set means every page is wanted.
    const auto wanted = [&ranges](int page) {
        return ranges.isEmpty() || ranges.contains(page);
    };
    if (!wanted(page_))
        return false;
    // A wanted page that got no output before this one is still a page of the document.
    for (int page = devicePage_ + 1; page <= page_; ++page) {
        if (!wanted(page))
            continue;
        // With ranges {2, 4}, devicePage_ 0 and page_ 4, page 2 begins the painter (the device's
        // first page), page 3 is skipped and page 4 calls newPage.
        if (!painter_.isActive()) {
            if (!painter_.begin(&device_))
                throw PrinterError("the printer cannot start a document");
        } else if (!device_.newPage()) {
            throw PrinterError("the printer cannot start a new page");
        }
    }
    // A second drawText on the same page then finds the loop empty and starts no further page.
    devicePage_ = page_;
    return true;
}

void PaintPrinter::drawText(double left, double top, const QString& text)
{
    if (!startPage())
        return;
    const QFont drawn = unhinted(font());
    painter_.setFont(drawn);
    painter_.setLayoutDirection(rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    const QFontMetricsF metrics(drawn, &device_);
    // top is the top of the text box, while QPainter draws at the baseline, so the ascent is
    // added.
    painter_.drawText(QPointF(toPixelsX(left), toPixelsY(top) + metrics.ascent()), painted(text));
}

void PaintPrinter::paintPicture(const QRectF& twips,
                                const std::function<void(QPainter&, const QRectF&)>& paint)
{
    if (!startPage())
        return;
    const QRectF target(toPixelsX(twips.left()), toPixelsY(twips.top()), toPixelsX(twips.width()),
                        toPixelsY(twips.height()));
    // save and restore keep whatever state the callback sets on the painter from reaching later
    // text.
    painter_.save();
    paint(painter_, target);
    painter_.restore();
}

void PaintPrinter::endPage()
{
    // A page that gets no output never reaches the device, so a NewPage just before EndDoc adds no
    // blank page.
    ++page_;
}

void PaintPrinter::endDocument()
{
    if (!painter_.isActive())
        return;
    painter_.end();
    // Only a QPrinter reports a state; a PDF writer or other paged device is ended without this
    // check.
    if (auto* printer = dynamic_cast<QPrinter*>(&device_);
        printer && printer->printerState() == QPrinter::Error)
        throw PrinterError("the printer refused the document");
}

} // namespace tavlino::platform
