/*
 * Draws the viewer's button icons with QPainter instead of loading image files. viewerIcon paints
 * each icon on a transparent pixmap at 24 and 48 pixels, scaling the painter so that draw and its
 * helpers work on one 24-unit grid. It puts both pixmaps into one QIcon, from which Qt chooses the
 * size that suits the button.
 */
#include "media/viewer_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tavlino {

namespace {

// Drawn on a 24 x 24 grid.
void drawMagnifier(QPainter& p, bool plus)
{
    // A ring of radius 6.5 around (10, 10) with a handle to the lower right; the horizontal bar is
    // drawn for both icons, the vertical stroke only for the plus.
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.drawLine(QPointF(7, 10), QPointF(13, 10));
    if (plus)
        p.drawLine(QPointF(10, 7), QPointF(10, 13));
}

// x is the triangle's left edge; it is 8 units wide and 14 tall, points left or right, and is
// filled in the pen's colour.
void drawTriangle(QPainter& p, bool left, double x)
{
    QPainterPath path;
    if (left) {
        path.moveTo(x + 8, 5);
        path.lineTo(x, 12);
        path.lineTo(x + 8, 19);
    } else {
        path.moveTo(x, 5);
        path.lineTo(x + 8, 12);
        path.lineTo(x, 19);
    }
    path.closeSubpath();
    p.fillPath(path, p.pen().color());
}

void draw(QPainter& p, ViewerIcon icon)
{
    // Every stroke uses this dark grey 2-unit pen with round ends unless its case sets a pen of
    // its own.
    const QColor ink(40, 40, 40);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (icon) {
    case ViewerIcon::ZoomIn:
        drawMagnifier(p, true);
        break;
    case ViewerIcon::ZoomOut:
        drawMagnifier(p, false);
        break;
    case ViewerIcon::Single:
        p.drawRect(QRectF(6, 3, 12, 18));
        p.drawLine(QPointF(9, 8), QPointF(15, 8));
        p.drawLine(QPointF(9, 12), QPointF(15, 12));
        p.drawLine(QPointF(9, 16), QPointF(13, 16));
        break;
    case ViewerIcon::Gallery:
        p.setPen(QPen(ink, 1.5));
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(2.5 + col * 7, 4.5 + row * 8, 5, 7));
        break;
    case ViewerIcon::LeftEnd:
        // The end arrows add a bar beside the triangle, on the side they point to.
        p.drawLine(QPointF(6, 5), QPointF(6, 19));
        drawTriangle(p, true, 9);
        break;
    case ViewerIcon::Left:
        drawTriangle(p, true, 8);
        break;
    case ViewerIcon::Right:
        drawTriangle(p, false, 8);
        break;
    case ViewerIcon::RightEnd:
        drawTriangle(p, false, 7);
        p.drawLine(QPointF(18, 5), QPointF(18, 19));
        break;
    case ViewerIcon::Close:
        p.setPen(QPen(QColor(170, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case ViewerIcon::Rotate: {
        // Qt measures arc angles in sixteenths of a degree; the arc starts at the top and runs 270
        // degrees clockwise, and the arrowhead is filled where it starts.
        p.drawArc(QRectF(5, 5, 14, 14), 90 * 16, -270 * 16);
        QPainterPath head;
        head.moveTo(12, 1.5);
        head.lineTo(17, 5);
        head.lineTo(12, 8.5);
        head.closeSubpath();
        p.fillPath(head, ink);
        break;
    }
    case ViewerIcon::Print:
        p.drawRect(QRectF(7, 3, 10, 6));
        p.drawRoundedRect(QRectF(3, 9, 18, 8), 1.5, 1.5);
        // The sheet's lower part is filled white before its outline is drawn, so it covers the
        // printer body's line.
        p.fillRect(QRectF(7, 14, 10, 7), Qt::white);
        p.drawRect(QRectF(7, 14, 10, 7));
        break;
    }
}

} // namespace

QIcon viewerIcon(ViewerIcon icon)
{
    QIcon result;
    for (const int size : {24, 48}) {
        QPixmap pixmap(size, size);
        // Filled transparent first, since a new QPixmap's contents are undefined.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 24.0, size / 24.0);
        draw(p, icon);
        // The painter is ended before the pixmap goes into the icon.
        p.end();
        result.addPixmap(pixmap);
    }
    return result;
}

} // namespace tavlino
