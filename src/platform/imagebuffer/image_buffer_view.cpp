#include "platform/imagebuffer/image_buffer_view.h"

#include <QPainter>

namespace tavlino::platform {

ImageBufferView::ImageBufferView(QWidget* parent)
    : QWidget(parent)
{
    connect(&buffer_, &ImageBuffer::changed, this, [this] {
        // An empty box emptied again looks the same: the result windows empty it on every row
        // without a picture, and a repaint each time would slow their scrolling.
        if (buffer_.isEmpty() && !showsImage)
            return;
        showsImage = !buffer_.isEmpty();
        update();
    });
}

void ImageBufferView::paintEvent(QPaintEvent*)
{
    // An empty box shows its window's background, as a picture box without a picture does.
    if (buffer_.isEmpty())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    buffer_.paintPage(painter, buffer_.fittedRect(QRectF(rect())));
}

} // namespace tavlino::platform
