#pragma once

#include "platform/imagebuffer/image_buffer.h"

#include <QAbstractScrollArea>
#include <QString>

namespace tavlino::platform {

// The picture viewer's image control: one page of a multi-page file shown at the scale
// ScaleScreen / ScaleImage, with or without scroll bars, inside a thin sunken border. A
// fitting control (the gallery's tiles) fits the page into itself instead and reports the
// scale it shows. The page is decoded once per load; scaled-down copies are kept for the size
// shown, so scrolling and repainting never decode or scale the page again.
class ImageBufferControl : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int NoScrollBars = 0;
    static constexpr int BothScrollBars = 3;
    // Pixels of border on each side: the control is the image's size plus twice this.
    static constexpr int BorderWidth = 2;

    explicit ImageBufferControl(QWidget* parent = nullptr);

    ImageBuffer& buffer() { return buffer_; }
    const ImageBuffer& buffer() const { return buffer_; }

    // The display scale is scaleScreen() / scaleImage(); each stays within 1 to 32767.
    int scaleScreen() const;
    int scaleImage() const;
    void setScale(int scaleScreen, int scaleImage);
    // The whole part of scaleScreen() * 100 / scaleImage().
    int zoomPercent() const;

    // 0 none, 3 horizontal and vertical (as needed by the page's size).
    int scrollBars() const { return scrollBars_; }
    void setScrollBars(int bars);

    // Fits the page into the control, keeping its proportions; the scale follows the size.
    bool fitsPage() const { return fits_; }
    void setFitsPage(bool fits);

    // Pixels the control keeps at its right edge for its vertical scroll bar and border.
    int edgeAllowance() const;
    // Scrolls so that the image pixel (imageX, imageY) shows at the control's pixel (displayX,
    // displayY), as far as the scroll bars reach.
    void showPoint(int imageX, int imageY, int displayX, int displayY);

    // What the control says in its middle while its buffer holds no page (a page that cannot be
    // read); empty shows nothing.
    void setMessage(const QString& text);
    QString message() const { return message_; }

    // The page's size as shown, in pixels.
    QSize shownSize() const;
    // The top-left of the page inside the viewport, scrolling included.
    QPoint pageOrigin() const;

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double fittedScale() const;
    double scale() const;
    void updateScrollRanges();

    ImageBuffer buffer_;
    int scaleScreen_ = 100;
    int scaleImage_ = 100;
    int scrollBars_ = NoScrollBars;
    bool fits_ = false;
    QString message_;
};

} // namespace tavlino::platform
