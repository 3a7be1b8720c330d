#pragma once

#include "platform/printer/printer_service.h"

#include <QPainter>

class QPagedPaintDevice;

namespace tavlino::platform {

// The printer service on a paged paint device: the system's printer (QPrinter), a PDF file or
// a print preview. Pages outside the device's page ranges (chosen in the print dialog) are laid
// out but not painted, so page numbers and breaks stay those of the whole document.
class PaintPrinter : public PrinterService
{
public:
    explicit PaintPrinter(QPagedPaintDevice& device);
    ~PaintPrinter() override;

    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double TextWidth(const QString& text) const override;
    double TextHeight(const QString& text) const override;
    void paintPicture(const QRectF& twips,
                      const std::function<void(QPainter&, const QRectF&)>& paint) override;

    // The pages of the document so far, the one being laid out included.
    int pageNumber() const { return page_; }

protected:
    void drawText(double left, double top, const QString& text) override;
    void endPage() override;
    void endDocument() override;

private:
    // Makes the current page the device's page; false when it is not to be painted.
    bool startPage();
    QString painted(const QString& text) const;
    double toPixelsX(double twips) const;
    double toPixelsY(double twips) const;

    QPagedPaintDevice& device_;
    QPainter painter_;
    int page_ = 1;
    // The page the device is painting, 0 before the first.
    int devicePage_ = 0;
};

} // namespace tavlino::platform
