/*
 * Records each drawn text and picture with the page, position and font state of that moment, using
 * fixed metrics so that a test can predict every position.
 */
#include "platform/printer/recording_printer.h"

#include "platform/display/visual_text.h"

#include <QStringList>

namespace tavlino::platform {

RecordingPrinter::RecordingPrinter(double scaleWidth, double scaleHeight)
    : width_(scaleWidth)
    , height_(scaleHeight)
{ }

double RecordingPrinter::TextWidth(const QString& text) const
{
    qsizetype characters = 0;
    for (const QChar c : text)
        characters += (c != LeftToRightMark && c != LeftToRightOverride) ? 1 : 0;
    // A 12-point "abc" is 3 × 12 × 10 = 360 twips wide.
    return double(characters) * font().pointSizeF() * 10;
}

double RecordingPrinter::TextHeight(const QString&) const
{
    return font().pointSizeF() * 24;
}

void RecordingPrinter::paintPicture(const QRectF& twips,
                                    const std::function<void(QPainter&, const QRectF&)>&)
{
    pictures.push_back({page, twips});
}

void RecordingPrinter::drawText(double left, double top, const QString& text)
{
    // x keeps CurrentX as the routines gave it, possibly mirrored, while left is the unmirrored
    // edge printPart worked out.
    outputs.push_back({page, CurrentX, top, left, text, rightToLeft(), visualOrder(),
                       font().underline(), font().family(), font().pointSizeF()});
}

QStringList RecordingPrinter::texts() const
{
    QStringList result;
    for (const Output& o : outputs)
        result << o.text;
    return result;
}

} // namespace tavlino::platform
