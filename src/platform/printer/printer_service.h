#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <stdexcept>

class QPainter;

namespace tavlino::platform {

// A failure of the printer: no printer, a page that cannot be started, a job the system refused.
class PrinterError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The system printer as the print routines see it: one document at a time, laid out in twips
// from the top left corner of the printable area. A line end moves CurrentY down by one line
// height of the current font and CurrentX back to 0.
//
// While RightToLeft is on, the horizontal axis is mirrored: x means x twips from the right edge
// of the printable area, and a text printed at x runs leftwards from there.
//
// While VisualOrder is on, texts are visual-order Hebrew and are drawn in their stored order,
// as the windows show them.
class PrinterService
{
public:
    virtual ~PrinterService() = default;

    // The printable area of a page.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;

    double CurrentX = 0;
    double CurrentY = 0;

    // Measured in the current font.
    virtual double TextWidth(const QString& text) const = 0;
    virtual double TextHeight(const QString& text) const = 0;

    void setFont(const QFont& font);
    const QFont& font() const { return font_; }
    void setFontUnderline(bool underline);
    bool fontUnderline() const { return font_.underline(); }
    void setRightToLeft(bool on) { rightToLeft_ = on; }
    bool rightToLeft() const { return rightToLeft_; }
    void setVisualOrder(bool on) { visualOrder_ = on; }
    bool visualOrder() const { return visualOrder_; }

    // text, then a line end.
    void printLine(const QString& text);
    // text without a line end: CurrentX moves on by its width.
    void printPart(const QString& text);
    void lineEnd();

    // Ends the page; the next output starts a new one. CurrentX and CurrentY return to 0.
    void NewPage();
    // Ends the document and hands it to the printer. A page ended just before adds no blank page.
    void EndDoc();

    // Paints into a rectangle of the current page given in twips from the printable area's top
    // left corner, never mirrored; paint gets the rectangle in the painter's own units.
    virtual void paintPicture(const QRectF& twips,
                              const std::function<void(QPainter&, const QRectF&)>& paint)
        = 0;

protected:
    // Draws text with its left edge at left and its top at top (twips, never mirrored).
    virtual void drawText(double left, double top, const QString& text) = 0;
    virtual void endPage() = 0;
    virtual void endDocument() = 0;
    virtual void fontChanged() { }

private:
    QFont font_;
    bool rightToLeft_ = false;
    bool visualOrder_ = false;
};

} // namespace tavlino::platform
