/*
 * A child widget that covers its parent, passes mouse events through, sits below its siblings and
 * paints the picture scaled to its whole rectangle. A filter on the parent resizes it with every
 * parent resize.
 */
#include "platform/windows/stretched_picture.h"

#include <QEvent>
#include <QPainter>

namespace tavlino::platform {

StretchedPicture::StretchedPicture(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The parent must not be null.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    lower();
}

bool StretchedPicture::load(const QString& path)
{
    const bool loaded = pixmap.load(path);
    // A failed load also drops the picture shown before.
    if (!loaded)
        pixmap = QPixmap();
    update();
    return loaded;
}

bool StretchedPicture::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void StretchedPicture::paintEvent(QPaintEvent*)
{
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), pixmap);
}

} // namespace tavlino::platform
