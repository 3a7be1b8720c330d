#pragma once

#include <QRect>

class QWidget;

namespace tavlino::platform {

// The window designs give sizes and positions in twips, 1440 to the inch. A pixel here is Qt's
// device-independent pixel: Qt scales those itself on high-DPI screens, so the device pixel
// ratio never enters.
inline constexpr int TwipsPerInch = 1440;

// The primary screen's logical DPI, horizontally and vertically; 96 without a screen.
double logicalDpiX();
double logicalDpiY();

int twipsToPixels(double twips, double dpi);
int pixelsToTwips(double pixels, double dpi);

int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
int pixelsToTwipsX(double pixels);
int pixelsToTwipsY(double pixels);

// A rectangle given in twips, in pixels.
QRect twipsRect(double left, double top, double width, double height);
// Places widget at a position and size given in twips, as the design places its controls.
void setGeometryTwips(QWidget* widget, double left, double top, double width, double height);
// widget's position and size in twips (relative to its parent, or the screen for a window).
int leftTwips(const QWidget* widget);
int topTwips(const QWidget* widget);
int widthTwips(const QWidget* widget);
int heightTwips(const QWidget* widget);

// The available area of the primary screen (without panels and task bars), in twips.
int screenWidthTwips();
int screenHeightTwips();

} // namespace tavlino::platform
