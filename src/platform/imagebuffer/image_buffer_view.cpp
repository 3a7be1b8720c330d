#include "platform/imagebuffer/image_buffer_view.h"

#include <QPainter>

namespace tavlino::platform {

ImageBufferView::ImageBufferView(QWidget* parent)
    : QWidget(parent)
{
    connect(&buffer_, &ImageBuffer::changed, this, qOverload<>(&QWidget::update));
}

void ImageBufferView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    buffer_.draw(painter, buffer_.fittedRect(QRectF(rect())));
}

} // namespace tavlino::platform
