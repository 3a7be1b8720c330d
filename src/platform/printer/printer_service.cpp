/*
 * Keeps the print position and font state every printer shares, and turns printing and page ends
 * into drawText, endPage and endDocument calls on the concrete printer.
 */
#include "platform/printer/printer_service.h"

namespace tavlino::platform {

void PrinterService::setFont(const QFont& font)
{
    font_ = font;
    fontChanged();
}

void PrinterService::setFontUnderline(bool underline)
{
    font_.setUnderline(underline);
    fontChanged();
}

void PrinterService::printLine(const QString& text)
{
    printPart(text);
    lineEnd();
}

void PrinterService::printPart(const QString& text)
{
    const double width = TextWidth(text);
    // Empty text draws nothing, though CurrentX still moves on by its width.
    if (!text.isEmpty()) {
        // Mirrored: ScaleWidth 11000, CurrentX 600 and width 2000 give a left edge of 8400.
        const double left = rightToLeft_ ? ScaleWidth() - CurrentX - width : CurrentX;
        drawText(left, CurrentY, text);
    }
    CurrentX += width;
}

void PrinterService::lineEnd()
{
    CurrentY += TextHeight(QStringLiteral("0"));
    CurrentX = 0;
}

void PrinterService::NewPage()
{
    endPage();
    CurrentX = 0;
    CurrentY = 0;
}

void PrinterService::EndDoc()
{
    endDocument();
    CurrentX = 0;
    CurrentY = 0;
}

} // namespace tavlino::platform
