#pragma once

#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>

#include <optional>

namespace tavlino {

// The picture viewer's rules, free of widgets: which picture each button shows, where the
// gallery's tiles go, how zooming steps and where the single view's picture is placed. Sizes
// and places are in twips, as the window's design gives them.

// The four navigation buttons by their names; which way each goes depends on PictureReversed.
enum class PictureButton { First, Last, Next, Prev };

// The single view's new ImageNumber after button, from n of count pictures; nullopt when the
// picture stays (Next and Prev at the ends).
std::optional<int> SingleViewTarget(PictureButton button, int n, int count, bool reversed);

// The gallery's new FirstPicture after button, with tiles tiles a page and count pictures.
int GalleryPageTarget(PictureButton button, int firstPicture, int tiles, int count, bool reversed);

// LastTile: the number of tiles less one.
int LastTileFor(int count);
// For each tile, the offset from FirstPicture of the picture it shows.
QList<int> TileSlotsFor(int tiles, bool reversed);
// The tiles' places in the area below the header: innerWidth and innerHeight are the window's
// inner size, headerHeight the header panel's height.
QList<QRect> GalleryTilePlaces(int tiles, bool reversed, int innerWidth, int innerHeight,
                               int headerHeight);

// The display scale ScaleScreen / ScaleImage.
struct PictureScale
{
    int screen = 100;
    int image = 100;
    friend bool operator==(const PictureScale&, const PictureScale&) = default;
};
// The whole part of screen * 100 / image.
int ZoomPercent(PictureScale scale);
// Twice the scale, or nullopt (a beep) beyond 1600%; the two values stay below 32768.
std::optional<PictureScale> ZoomedIn(PictureScale scale);
// Half the scale, or nullopt (a beep) below 6.25%.
std::optional<PictureScale> ZoomedOut(PictureScale scale);

// The zoom box's bounds, in percent; the range message names them.
inline constexpr int MinZoomPercent = 7;
inline constexpr int MaxZoomPercent = 1600;
// The percentage the zoom box's text asks for (its leading number, rounded), or nullopt when it
// is outside 7 to 1600.
std::optional<int> ZoomBoxPercent(const QString& text);

// What FitAndPlace needs of the window and the picture.
struct PictureArea
{
    int innerWidth = 0;
    int innerHeight = 0;
    int headerHeight = 0;
    // Twips per screen pixel, horizontally and vertically.
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
};
struct PicturePlacement
{
    PictureScale scale;
    bool scrollBars = false;
    // The image control's place, in twips.
    QRect control;
};
// The single view's scale and place for a picture of imageWidth x imageHeight pixels: fitted
// into the area, or at scale (with scroll bars) when not fitting.
PicturePlacement FitAndPlaceGeometry(const PictureArea& area, int imageWidth, int imageHeight,
                                     bool fitting, PictureScale scale);

// lblHeader: "Pictures Associated with the Concept" and its Hebrew form.
QString PictureHeaderText(int imageCount, const QString& entity);
// lblPicIndex: "Pictures 5-10 of 10" in the gallery without a selection, else "Picture 3 of 10"
// (imageNumber 0-based).
QString PictureIndexText(bool galleryRange, int firstPicture, int lastTile, int imageNumber,
                         int imageCount);
// lblSize: "Size = 150%", in Hebrew with the sign before the number.
QString SizeLabelText(int percent);

// Where a picture is printed, in printer pixels: 90% of the page's width, centred, from the
// current line down, at the picture's proportions as the screen shows them, shrunk (both ways
// alike) to at most 95% of the room left on the page. Sizes in twips except where named.
struct PrintedPictureArea
{
    double scaleWidth = 0;
    double scaleHeight = 0;
    double currentY = 0;
    // Twips per printer pixel and per screen pixel.
    double printerTwipsPerPixelX = 1;
    double printerTwipsPerPixelY = 1;
    double screenTwipsPerPixelX = 15;
    double screenTwipsPerPixelY = 15;
};
QRectF PrintedPictureRect(const PrintedPictureArea& area, double xResolution, double yResolution);

} // namespace tavlino
