#pragma once

#include "platform/imagebuffer/image_buffer.h"

#include <QWidget>

namespace tavlino::platform {

// A picture box showing its own image buffer: the page fitted into the box with its
// proportions kept, centred on a white ground, repainted whenever the buffer loads or clears.
// The result windows' thumbnail is one of these.
class ImageBufferView : public QWidget
{
    Q_OBJECT

public:
    explicit ImageBufferView(QWidget* parent = nullptr);

    ImageBuffer& buffer() { return buffer_; }
    const ImageBuffer& buffer() const { return buffer_; }
    // Shows nothing: the buffer is emptied.
    void clear() { buffer_.clear(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ImageBuffer buffer_;
    bool showsImage = false;
};

} // namespace tavlino::platform
