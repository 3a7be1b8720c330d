#include "platform/display/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace tavlino::platform {

namespace {
constexpr double FallbackDpi = 96.0;

QScreen* primaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
}
} // namespace

double logicalDpiX()
{
    const QScreen* screen = primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : FallbackDpi;
}

double logicalDpiY()
{
    const QScreen* screen = primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : FallbackDpi;
}

int twipsToPixels(double twips, double dpi)
{
    return int(std::lround(twips * dpi / TwipsPerInch));
}

int pixelsToTwips(double pixels, double dpi)
{
    return int(std::lround(pixels * TwipsPerInch / dpi));
}

int twipsToPixelsX(double twips)
{
    return twipsToPixels(twips, logicalDpiX());
}

int twipsToPixelsY(double twips)
{
    return twipsToPixels(twips, logicalDpiY());
}

int pixelsToTwipsX(double pixels)
{
    return pixelsToTwips(pixels, logicalDpiX());
}

int pixelsToTwipsY(double pixels)
{
    return pixelsToTwips(pixels, logicalDpiY());
}

QRect twipsRect(double left, double top, double width, double height)
{
    // Edges are converted, not sizes, so that controls the design puts side by side stay
    // touching instead of drifting apart by rounding.
    const int x = twipsToPixelsX(left);
    const int y = twipsToPixelsY(top);
    return QRect(x, y, twipsToPixelsX(left + width) - x, twipsToPixelsY(top + height) - y);
}

void setGeometryTwips(QWidget* widget, double left, double top, double width, double height)
{
    const QRect r = twipsRect(left, top, width, height);
    if (widget->isWindow()) {
        // A window's design position is that of its frame. Its design size becomes the inner
        // size: the designs' sizes counted the old title bar and borders, so the controls get a
        // little room to spare rather than being cut.
        widget->move(r.topLeft());
        widget->resize(r.size());
    } else {
        widget->setGeometry(r);
    }
}

int leftTwips(const QWidget* widget)
{
    return pixelsToTwipsX(widget->isWindow() ? widget->frameGeometry().x() : widget->x());
}

int topTwips(const QWidget* widget)
{
    return pixelsToTwipsY(widget->isWindow() ? widget->frameGeometry().y() : widget->y());
}

int widthTwips(const QWidget* widget)
{
    return pixelsToTwipsX(widget->width());
}

int heightTwips(const QWidget* widget)
{
    return pixelsToTwipsY(widget->height());
}

int screenWidthTwips()
{
    const QScreen* screen = primaryScreen();
    return screen ? pixelsToTwipsX(screen->availableGeometry().width()) : 0;
}

int screenHeightTwips()
{
    const QScreen* screen = primaryScreen();
    return screen ? pixelsToTwipsY(screen->availableGeometry().height()) : 0;
}

} // namespace tavlino::platform
