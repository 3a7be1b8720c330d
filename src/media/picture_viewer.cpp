/*
 * Implements the viewer's rules without widgets: where each navigation button goes in the single
 * view and the gallery, the order and places of the tiles, the zoom steps and the zoom box's
 * check, fitting and centring the single picture, the label texts, and the printed picture's
 * rectangle. Each function works only on its arguments, taking the window's sizes in twips and
 * returning values for the window to apply. asInReversedBook mirrors the buttons when the book
 * reads left to right. LastTileFor, TileSlotsFor and GalleryTilePlaces work together, their lists
 * indexed by the same tile number.
 */
#include "media/picture_viewer.h"

#include "core/texts.h"
#include "core/utilities.h"

#include <algorithm>
#include <cmath>

namespace tavlino {

namespace {

// The gap in twips between neighbouring tiles; the margins around the tile area in
// GalleryTilePlaces also use 60 and 120 as literals.
constexpr int TileGap = 60;
// At most six tiles a page, laid out as two rows of three.
constexpr int MaxTiles = 6;
// From this value up, zooming halves the other value instead of doubling this one, so neither
// passes 32767 (16384 * 2 would be 32768).
constexpr int LargeScaleValue = 16384;

// The buttons' names are those of a right-to-left book; without PictureReversed they read left
// to right, so each acts as its mirror does.
PictureButton asInReversedBook(PictureButton button, bool reversed)
{
    if (reversed)
        return button;
    switch (button) {
    case PictureButton::First:
        return PictureButton::Last;
    case PictureButton::Last:
        return PictureButton::First;
    case PictureButton::Next:
        return PictureButton::Prev;
    case PictureButton::Prev:
        return PictureButton::Next;
    }
    return button;
}

} // namespace

std::optional<int> SingleViewTarget(PictureButton button, int n, int count, bool reversed)
{
    // With count 0, last is -1: First still gives 0 and Last gives -1.
    const int last = count - 1;
    button = asInReversedBook(button, reversed);
    switch (button) {
    case PictureButton::First:
        return 0;
    case PictureButton::Last:
        return last;
    case PictureButton::Next:
        // Example: n 4 of 5 pictures gives a last of 4, so Next returns nullopt and the picture
        // stays.
        return n < last ? std::optional<int>(n + 1) : std::nullopt;
    case PictureButton::Prev:
        return n > 0 ? std::optional<int>(n - 1) : std::nullopt;
    }
    return std::nullopt;
}

int GalleryPageTarget(PictureButton button, int firstPicture, int tiles, int count, bool reversed)
{
    // The last page starts where it can still be full: 10 pictures with 6 tiles gives 4, showing
    // pictures 4 to 9; with fewer pictures than tiles it is 0.
    const int lastPage = std::max(0, count - tiles);
    button = asInReversedBook(button, reversed);
    switch (button) {
    case PictureButton::First:
        return 0;
    case PictureButton::Last:
        return lastPage;
    case PictureButton::Next:
        // Next from 0 with 6 tiles and 10 pictures gives min(6, 4) = 4, so the last page overlaps
        // the one before it.
        return std::min(firstPicture + tiles, lastPage);
    case PictureButton::Prev:
        return std::max(0, firstPicture - tiles);
    }
    return firstPicture;
}

int LastTileFor(int count)
{
    // Count 10 gives 5 (six tiles), count 3 gives 2, and count 0 or 1 gives 0.
    return std::clamp(count - 1, 0, MaxTiles - 1);
}

QList<int> TileSlotsFor(int tiles, bool reversed)
{
    QList<int> slots;
    for (int i = 0; i < tiles; ++i)
        slots << i;
    if (!reversed || tiles < 2)
        return slots;
    // Rows are filled from the right: the top row holds up to three pictures, the rest below.
    const int top = tiles == 4 ? 2 : std::min(tiles, 3);
    // For 5 tiles top is 3 and the slots become 2, 1, 0, 4, 3; for 4 tiles top is 2, giving 1, 0,
    // 3, 2; for 6 tiles they become 2, 1, 0, 5, 4, 3.
    std::reverse(slots.begin(), slots.begin() + top);
    std::reverse(slots.begin() + top, slots.end());
    return slots;
}

QList<QRect> GalleryTilePlaces(int tiles, bool reversed, int innerWidth, int innerHeight,
                               int headerHeight)
{
    // A 60-twip margin sits below the header and on each side; width and height are the room left
    // inside it.
    const int top = headerHeight + 60;
    const int width = innerWidth - 120;
    const int height = innerHeight - top - 60;
    const int left = 60;
    const int right = width + 60;
    const int bottom = top + height;
    // Up to three tiles share one row at full height; more split the height into two rows, each
    // half less 30, leaving a 60-twip gap between them.
    const int tileHeight = tiles <= 3 ? height : height / 2 - 30;
    // One tile takes the whole width and two or four take half less 30 each; three, five or six
    // share what is left after two gaps. Example: width 9000 gives (9000 - 120) / 3 = 2960.
    const int tileWidth = tiles == 1 ? width
        : tiles == 2 || tiles == 4   ? width / 2 - 30
                                     : (width - 2 * TileGap) / 3;
    const int second = left + tileWidth + TileGap;
    const int third = second + tileWidth + TileGap;
    // Two-column layouts set the second column flush against the right edge.
    const int atRight = right - tileWidth;
    const int lower = bottom - tileHeight;
    auto tile = [&](int x, int y) {
        return QRect(x, y, tileWidth, tileHeight);
    };
    switch (tiles) {
    case 1:
        return {tile(left, top)};
    case 2:
        return {tile(left, top), tile(atRight, top)};
    case 3:
        return {tile(left, top), tile(second, top), tile(third, top)};
    case 4:
        return {tile(left, top), tile(atRight, top), tile(left, lower), tile(atRight, lower)};
    case 5:
        // Reversed, the lower row of five sits under the second and third columns, so it fills
        // from the right; otherwise it sits under the first and second.
        if (reversed)
            return {tile(left, top), tile(second, top), tile(third, top), tile(second, lower),
                    tile(third, lower)};
        return {tile(left, top), tile(second, top), tile(third, top), tile(left, lower),
                tile(second, lower)};
    // Six tiles, and any count outside 1 to 5, get the full two rows of three.
    default:
        return {tile(left, top),   tile(second, top),   tile(third, top),
                tile(left, lower), tile(second, lower), tile(third, lower)};
    }
}

int ZoomPercent(PictureScale scale)
{
    // Widened to 64 bits so that screen * 100 cannot overflow, and an image value of 0 counts as
    // 1. Example: screen 150 and image 100 give 150.
    return int(qint64(scale.screen) * 100 / std::max(1, scale.image));
}

std::optional<PictureScale> ZoomedIn(PictureScale scale)
{
    // Refuses only above a ratio of 8, so doubling stops at 1600%: 800/100 doubles to 1600/100,
    // whose ratio of 16 is then refused.
    if (double(scale.screen) / scale.image > 8)
        return std::nullopt;
    if (scale.screen >= LargeScaleValue)
        scale.image = std::max(1, scale.image / 2);
    else
        scale.screen *= 2;
    return scale;
}

std::optional<PictureScale> ZoomedOut(PictureScale scale)
{
    // Mirrors ZoomedIn: a ratio of 1/8 (12.5%) still halves to 6.25%, and 1/16 is refused.
    if (double(scale.image) / scale.screen > 8)
        return std::nullopt;
    if (scale.image >= LargeScaleValue)
        scale.screen = std::max(1, scale.screen / 2);
    else
        scale.image *= 2;
    return scale;
}

std::optional<int> ZoomBoxPercent(const QString& text)
{
    // Example: "1600.4" rounds to 1600 and passes; "6.4" rounds to 6 and is refused.
    const double value = std::round(LeadingValue(text));
    // Written as a negated range test so that a NaN value fails too.
    if (!(value >= MinZoomPercent && value <= MaxZoomPercent))
        return std::nullopt;
    return int(value);
}

PicturePlacement FitAndPlaceGeometry(const PictureArea& area, int imageWidth, int imageHeight,
                                     bool fitting, PictureScale scale)
{
    const int iw = area.innerWidth;
    const int ih = area.innerHeight;
    const int hh = area.headerHeight;
    const double tx = area.twipsPerPixelX;
    const double ty = area.twipsPerPixelY;
    // A zero or negative image size counts as one pixel, which keeps the divisions below finite.
    const int w = std::max(1, imageWidth);
    const int h = std::max(1, imageHeight);
    PicturePlacement placement;
    placement.scale = scale;
    placement.scrollBars = !fitting;
    if (fitting) {
        // Takes the smaller of the width and height ratios of the room (less 120 twips of margin)
        // to the picture's size in twips. Example: area 9120 x 7120, header 1000, 15 twips a
        // pixel, picture 600 x 400: 9000/9000 and 6000/6000 give a scale of 100/100.
        const double s = std::min((iw - 120) / (w * tx), (ih - hh - 120) / (h * ty));
        // Cut, never rounded up: a picture a pixel too large would need scroll bars it has not.
        placement.scale = {std::clamp(int(std::floor(s * 100)), 1, 32767), 100};
    }
    const double r = double(placement.scale.screen) / placement.scale.image;
    // fx and fy are the room left once the picture plus 4 pixels is taken away; half goes on each
    // side. In the example above, 604 pixels times 15 is 9060 twips, so fx is 60.
    const long fx = std::lround(iw - (w * r + 4) * tx);
    const long fy = std::lround((ih - hh) - (h * r + 4) * ty);
    QRect& c = placement.control;
    // With 120 twips or less to spare, the control keeps a 60-twip margin and fills the rest, so
    // in the example it sits at 60 with a width of 9000.
    if (fx <= 120)
        c.setRect(60, 0, iw - 120, 0);
    else
        c.setRect(int(fx / 2), 0, int(iw - fx), 0);
    // The vertical placement follows the same rule, measured below the header.
    if (fy <= 120) {
        c.moveTop(hh + 60);
        c.setHeight(ih - hh - 120);
    } else {
        c.moveTop(hh + int(fy / 2));
        c.setHeight(int(ih - hh - fy));
    }
    return placement;
}

QString PictureHeaderText(int imageCount, const QString& entity)
{
    // More than one picture takes the plural noun; one or none takes the singular.
    const QString noun = imageCount > 1 ? PickByLanguage("Pictures", "תמונות משוייכות")
                                        : PickByLanguage("Picture", "תמונה משוייכת");
    return noun + PickByLanguage(" Associated with the ", " ל") + entity;
}

QString PictureIndexText(bool galleryRange, int firstPicture, int lastTile, int imageNumber,
                         int imageCount)
{
    const QString of = PickByLanguage(" of ", " מתוך ");
    // The range stops at the last picture: firstPicture 4, lastTile 5 and 10 pictures give
    // "Pictures 5-10 of 10".
    if (galleryRange)
        return PickByLanguage("Pictures ", "תמונות ") + QString::number(firstPicture + 1)
            + QLatin1Char('-') + QString::number(std::min(imageCount, firstPicture + lastTile + 1))
            + of + QString::number(imageCount);
    return PickByLanguage("Picture ", "תמונה ") + QString::number(imageNumber + 1) + of
        + QString::number(imageCount);
}

QString SizeLabelText(int percent)
{
    // The Hebrew form puts the percent sign before the number and adds no suffix.
    return PickByLanguage("Size = ", "גודל = %") + QString::number(percent)
        + PickByLanguage("%", "");
}

QRectF PrintedPictureRect(const PrintedPictureArea& area, double xResolution, double yResolution)
{
    const double px = area.printerTwipsPerPixelX;
    const double py = area.printerTwipsPerPixelY;
    // The width is 90% of the page's width in whole twips; the height follows the image's
    // resolutions and the screen's pixel shape, so the print keeps the proportions shown on
    // screen.
    const double pw = std::round(0.9 * area.scaleWidth);
    double width = pw / px;
    double height = pw * (yResolution / xResolution)
        * (area.screenTwipsPerPixelY / area.screenTwipsPerPixelX) / py;
    // The room is 95% of the page below the current line. Example: height 12000 and room 8000 give
    // q 1.5, so 9000 x 12000 shrinks to 6000 x 8000. When no room is left, q is 0 and the size
    // stays.
    const double room = 0.95 * (area.scaleHeight - area.currentY) / py;
    const double q = room > 0 ? height / room : 0;
    if (q > 1) {
        width /= q;
        height /= q;
    }
    // The picture is centred across the page, with its top at the current line.
    const double left = (area.scaleWidth / px - width) * 0.5;
    return {left, area.currentY / py, width, height};
}

} // namespace tavlino
