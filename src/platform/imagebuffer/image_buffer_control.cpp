/*
 * Shows one page of its own ImageBuffer in a scroll area, either at the ratio scaleScreen_ /
 * scaleImage_ or fitted to the viewport. Each change of scale, fit, scroll bars, size or buffer
 * recomputes the scroll ranges from shownSize(). Painting places the page at pageOrigin(): centred
 * on an axis where it fits, moved back by the scroll value where it does not. The buffer scales
 * and draws the page; the control only chooses the target rectangle.
 */
#include "platform/imagebuffer/image_buffer_control.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace tavlino::platform {

namespace {

// Upper bound for both scale terms, and for the fitted scale as a percentage.
constexpr int MaxScaleValue = 32767;

} // namespace

ImageBufferControl::ImageBufferControl(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(BorderWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page keeps its place on the screen whatever the window's direction.
    setLayoutDirection(Qt::LeftToRight);
    // A load or clear may change the page's size, so the scroll ranges are reset before the
    // repaint.
    connect(&buffer_, &ImageBuffer::changed, this, [this] {
        updateScrollRanges();
        viewport()->update();
    });
}

double ImageBufferControl::fittedScale() const
{
    // An empty buffer has width and height 0, which would otherwise be divided by.
    if (buffer_.isEmpty())
        return 1.0;
    const QSize area = viewport()->size();
    // The smaller ratio keeps the proportions: a 300 by 200 viewport and a 600 by 800 page give
    // min(0.5, 0.25) = 0.25.
    return std::max(0.0,
                    std::min(double(area.width()) / buffer_.imageWidth(),
                             double(area.height()) / buffer_.imageHeight()));
}

double ImageBufferControl::scale() const
{
    return fits_ ? fittedScale() : double(scaleScreen_) / scaleImage_;
}

int ImageBufferControl::scaleScreen() const
{
    // A fitted scale is reported over 100: 0.25 gives 25 / 100; a very small viewport still
    // reports at least 1.
    return fits_ ? std::clamp(int(fittedScale() * 100), 1, MaxScaleValue) : scaleScreen_;
}

int ImageBufferControl::scaleImage() const
{
    return fits_ ? 100 : scaleImage_;
}

int ImageBufferControl::zoomPercent() const
{
    // With scaleScreen 150 and scaleImage 200 this gives 75.
    return int(qint64(scaleScreen()) * 100 / scaleImage());
}

void ImageBufferControl::setScale(int scaleScreen, int scaleImage)
{
    scaleScreen_ = std::clamp(scaleScreen, 1, MaxScaleValue);
    scaleImage_ = std::clamp(scaleImage, 1, MaxScaleValue);
    updateScrollRanges();
    viewport()->update();
}

void ImageBufferControl::setScrollBars(int bars)
{
    // Any value other than BothScrollBars means no bars.
    scrollBars_ = bars == BothScrollBars ? BothScrollBars : NoScrollBars;
    const Qt::ScrollBarPolicy policy
        = scrollBars_ == BothScrollBars ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    updateScrollRanges();
}

void ImageBufferControl::setFitsPage(bool fits)
{
    fits_ = fits;
    updateScrollRanges();
    viewport()->update();
}

int ImageBufferControl::edgeAllowance() const
{
    // A hidden vertical bar takes no room.
    const int bar = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    return bar + 2 * frameWidth();
}

QSize ImageBufferControl::shownSize() const
{
    if (buffer_.isEmpty())
        return {};
    const double r = scale();
    // At least one pixel each way, however small the scale.
    return {std::max(1, int(std::lround(buffer_.imageWidth() * r))),
            std::max(1, int(std::lround(buffer_.imageHeight() * r)))};
}

QPoint ImageBufferControl::pageOrigin() const
{
    const QSize shown = shownSize();
    const QSize area = viewport()->size();
    // Example: a page shown 1000 wide in a 400-wide viewport, scrolled to 250, starts at x = -250.
    const int x = shown.width() <= area.width() ? (area.width() - shown.width()) / 2
                                                : -horizontalScrollBar()->value();
    const int y = shown.height() <= area.height() ? (area.height() - shown.height()) / 2
                                                  : -verticalScrollBar()->value();
    return {x, y};
}

void ImageBufferControl::showPoint(int imageX, int imageY, int displayX, int displayY)
{
    // Ranges first, so the values below are not clamped to a stale maximum; imageX 500 at scale
    // 0.5, frame 2 and displayX 100 gives 152, then clamped to the bar's range.
    updateScrollRanges();
    const double r = scale();
    horizontalScrollBar()->setValue(int(std::lround(imageX * r)) + frameWidth() - displayX);
    verticalScrollBar()->setValue(int(std::lround(imageY * r)) + frameWidth() - displayY);
}

void ImageBufferControl::setMessage(const QString& text)
{
    message_ = text;
    viewport()->update();
}

void ImageBufferControl::updateScrollRanges()
{
    const QSize shown = shownSize();
    const QSize area = viewport()->size();
    // The range is how far the page overhangs the viewport: 0 when it fits, so an as-needed bar
    // hides.
    horizontalScrollBar()->setRange(0, std::max(0, shown.width() - area.width()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setSingleStep(std::max(1, area.width() / 20));
    verticalScrollBar()->setRange(0, std::max(0, shown.height() - area.height()));
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setSingleStep(std::max(1, area.height() / 20));
}

void ImageBufferControl::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    if (buffer_.isEmpty()) {
        if (!message_.isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8),
                             Qt::AlignCenter | Qt::TextWordWrap, message_);
        }
        return;
    }
    buffer_.paintPage(painter, QRectF(pageOrigin(), shownSize()));
}

void ImageBufferControl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

void ImageBufferControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QAbstractScrollArea::mousePressEvent(event);
}

void ImageBufferControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

// Paint recomputes the page's place from the scroll values, so the whole viewport is repainted
// rather than shifted by dx and dy.
void ImageBufferControl::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace tavlino::platform
