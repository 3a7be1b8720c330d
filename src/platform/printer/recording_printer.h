#pragma once

#include "platform/printer/printer_service.h"

#include <vector>

namespace tavlino::platform {

// A printer that keeps what is printed instead of painting it, with plain metrics, so that a
// test can check where the print routines put each text. A character is pointSize × 10 twips
// wide (the marks of visual order take no room) and a line is pointSize × 24 twips high.
class RecordingPrinter : public PrinterService
{
public:
    struct Output
    {
        int page = 1;
        // CurrentX and CurrentY when the text was printed (x as the routines gave it).
        double x = 0;
        double y = 0;
        // Where the text starts on the page, from the printable area's left edge.
        double left = 0;
        QString text;
        bool rightToLeft = false;
        bool visualOrder = false;
        bool underline = false;
        QString family;
        double pointSize = 0;
    };
    struct Picture
    {
        int page = 1;
        QRectF twips;
    };

    explicit RecordingPrinter(double scaleWidth = 11000, double scaleHeight = 15000);

    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }
    double TextWidth(const QString& text) const override;
    double TextHeight(const QString& text) const override;
    void paintPicture(const QRectF& twips,
                      const std::function<void(QPainter&, const QRectF&)>& paint) override;

    std::vector<Output> outputs;
    std::vector<Picture> pictures;
    // The page being laid out; pages ended by NewPage before it.
    int page = 1;
    bool ended = false;

    // The texts printed, in order.
    QStringList texts() const;

protected:
    void drawText(double left, double top, const QString& text) override;
    void endPage() override { ++page; }
    void endDocument() override { ended = true; }

private:
    double width_;
    double height_;
};

} // namespace tavlino::platform
