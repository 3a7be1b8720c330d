#include "platform/imagebuffer/image_buffer.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <tiffio.h>
#include <vector>

namespace tavlino::platform {

namespace {

// libtiff reports through handlers; these keep the first error of one open file instead of
// printing it, and drop warnings (damaged pages show as errors where they matter).
struct TiffMessages
{
    QString firstError;
    int errors = 0;
};

int keepError(TIFF*, void* userData, const char* module, const char* format, va_list args)
{
    auto* messages = static_cast<TiffMessages*>(userData);
    ++messages->errors;
    if (messages->firstError.isEmpty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        messages->firstError = module && *module
            ? QString::fromUtf8(module) + QStringLiteral(": ") + QString::fromUtf8(text)
            : QString::fromUtf8(text);
    }
    return 1;
}

int dropWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct TiffCloser
{
    void operator()(TIFF* tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

struct OptionsFreer
{
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

TiffHandle openTiff(const QString& path, TiffMessages& messages)
{
    std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keepError, &messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), dropWarning, nullptr);
    // A damaged header must not make libtiff allocate more than a real page needs.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), ImageBuffer::MaxPixels * 4);
    // "m": read, not map; a file that shrinks while mapped would fault.
    return TiffHandle(TIFFOpenExt(QFile::encodeName(path).constData(), "rm", options.get()));
}

enum class PageKind { Bilevel, Grey, Other };

// Black-and-white and grey pages, the bulk of scans, are read straight into the small formats
// Qt draws (a thirty-second and a quarter of the memory of 32-bit pixels); anything else goes
// through libtiff's general reader: JPEG pages (libjpeg's colour handling is only right there)
// and pages stored in another orientation, which that reader turns upright.
PageKind pageKind(TIFF* tif)
{
    uint16_t bits = 1;
    uint16_t samples = 1;
    uint16_t compression = COMPRESSION_NONE;
    uint16_t photometric = 0;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    if (TIFFIsTiled(tif) || orientation != ORIENTATION_TOPLEFT || samples != 1
        || compression == COMPRESSION_JPEG || compression == COMPRESSION_OJPEG
        || !TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)
        || (photometric != PHOTOMETRIC_MINISWHITE && photometric != PHOTOMETRIC_MINISBLACK))
        return PageKind::Other;
    return bits == 1 ? PageKind::Bilevel : bits == 8 ? PageKind::Grey : PageKind::Other;
}

bool readScanlines(TIFF* tif, QImage& image, qint64 rowBytes)
{
    if (TIFFScanlineSize64(tif) != uint64_t(rowBytes))
        return false;
    for (int y = 0; y < image.height(); ++y)
        if (TIFFReadScanline(tif, image.scanLine(y), uint32_t(y), 0) < 0)
            return false;
    return true;
}

// Reads the current page into image; false when its data cannot be read. A page too large for
// memory leaves image null and returns true.
bool readPage(TIFF* tif, int width, int height, QImage& image, TiffMessages& messages)
{
    uint16_t photometric = 0;
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    const bool whiteIsZero = photometric == PHOTOMETRIC_MINISWHITE;
    switch (pageKind(tif)) {
    case PageKind::Bilevel:
        image = QImage(width, height, QImage::Format_Mono);
        if (image.isNull())
            return true;
        image.setColorTable(whiteIsZero ? QList<QRgb> {qRgb(255, 255, 255), qRgb(0, 0, 0)}
                                        : QList<QRgb> {qRgb(0, 0, 0), qRgb(255, 255, 255)});
        return readScanlines(tif, image, (qint64(width) + 7) / 8);
    case PageKind::Grey:
        image = QImage(width, height, QImage::Format_Grayscale8);
        if (image.isNull())
            return true;
        if (!readScanlines(tif, image, width))
            return false;
        if (whiteIsZero)
            image.invertPixels();
        return true;
    case PageKind::Other:
        break;
    }

    char reason[1024] = {};
    if (!TIFFRGBAImageOK(tif, reason)) {
        if (messages.firstError.isEmpty())
            messages.firstError = QString::fromUtf8(reason);
        return false;
    }
    // libtiff packs each pixel as one 32-bit value with red in the low byte and alpha in the
    // high one: that is ARGB32 with red and blue exchanged, on either byte order.
    image = QImage(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return true;
    if (!TIFFReadRGBAImageOriented(tif, uint32_t(width), uint32_t(height),
                                   reinterpret_cast<uint32_t*>(image.bits()), ORIENTATION_TOPLEFT,
                                   1))
        return false;
    image.rgbSwap();
    // Scans carry no transparency worth keeping: the pixels are shown opaque as they are.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return true;
}

// A black-and-white page as 8-bit grey, eight pixels at a time.
QImage greyFromBilevel(const QImage& image)
{
    QImage grey(image.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        return image.convertToFormat(QImage::Format_Grayscale8);
    const uchar values[2] = {uchar(qGray(image.color(0))), uchar(qGray(image.color(1)))};
    uchar expanded[256][8];
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            expanded[byte][bit] = values[(byte >> (7 - bit)) & 1];
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const uchar* source = image.constScanLine(y);
        uchar* target = grey.scanLine(y);
        for (int x = 0; x < width; x += 8)
            std::memcpy(target + x, expanded[source[x / 8]], size_t(std::min(8, width - x)));
    }
    return grey;
}

// Adds each factor-wide run of pixels of one row (Channels bytes each) into sums.
template<int Channels> void addBlocks(const uchar* row, int factor, std::vector<uint32_t>& sums)
{
    const size_t blocks = sums.size() / Channels;
    for (size_t x = 0; x < blocks; ++x) {
        const uchar* block = row + x * size_t(factor) * Channels;
        uint32_t* sum = sums.data() + x * Channels;
        for (int i = 0; i < factor; ++i)
            for (int c = 0; c < Channels; ++c)
                sum[c] += block[i * Channels + c];
    }
}

// Each factor x factor block of a grey or 32-bit image averaged into one pixel (the last
// columns and rows that make no whole block are left out). Byte by byte, so the order of the
// channels does not matter.
QImage averagedBlocks(const QImage& image, int factor)
{
    const bool grey = image.format() == QImage::Format_Grayscale8;
    const int width = image.width() / factor;
    const int height = image.height() / factor;
    QImage reduced(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (reduced.isNull())
        return image;
    std::vector<uint32_t> sums(size_t(width) * (grey ? 1 : 4));
    const uint32_t count = uint32_t(factor) * uint32_t(factor);
    for (int y = 0; y < height; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int row = y * factor; row < (y + 1) * factor; ++row) {
            if (grey)
                addBlocks<1>(image.constScanLine(row), factor, sums);
            else
                addBlocks<4>(image.constScanLine(row), factor, sums);
        }
        uchar* target = reduced.scanLine(y);
        for (size_t i = 0; i < sums.size(); ++i)
            target[i] = uchar((sums[i] + count / 2) / count);
    }
    return reduced;
}

// Blocks of up to this many pixels a side are averaged; the counts of a black-and-white block's
// columns are kept in bytes.
constexpr int MaxBlockFactor = 255;

// Each factor x factor block of a black-and-white page averaged into one grey pixel, straight
// from its bits: eight columns' counts are added at once, so a 600 dpi page costs a few
// million additions and no page-sized grey copy.
QImage averagedBilevelBlocks(const QImage& image, int factor)
{
    const int width = image.width() / factor;
    const int height = image.height() / factor;
    QImage reduced(width, height, QImage::Format_Grayscale8);
    if (reduced.isNull())
        return greyFromBilevel(image);
    // One byte a pixel, left to right, in each 64-bit word: 1 where the bit is set.
    static const auto spread = [] {
        std::array<uint64_t, 256> table {};
        for (int byte = 0; byte < 256; ++byte)
            for (int bit = 0; bit < 8; ++bit)
                if ((byte >> (7 - bit)) & 1)
                    table[size_t(byte)] |= uint64_t(1) << (8 * bit);
        return table;
    }();
    const int usedColumns = width * factor;
    const size_t words = size_t(usedColumns + 7) / 8;
    std::vector<uint64_t> counts(words);
    const uint32_t area = uint32_t(factor) * uint32_t(factor);
    const uint32_t grey0 = uint32_t(qGray(image.color(0)));
    const uint32_t grey1 = uint32_t(qGray(image.color(1)));
    for (int y = 0; y < height; ++y) {
        std::fill(counts.begin(), counts.end(), 0);
        for (int row = y * factor; row < (y + 1) * factor; ++row) {
            const uchar* bits = image.constScanLine(row);
            for (size_t w = 0; w < words; ++w)
                counts[w] += spread[bits[w]];
        }
        uchar* target = reduced.scanLine(y);
        for (int x = 0; x < width; ++x) {
            uint32_t set = 0;
            for (int c = x * factor; c < (x + 1) * factor; ++c)
                set += uint32_t(counts[size_t(c) / 8] >> (8 * (c % 8))) & 0xff;
            target[x] = uchar((set * grey1 + (area - set) * grey0 + area / 2) / area);
        }
    }
    return reduced;
}

double dotsPerInch(float value, uint16_t unit)
{
    return unit == RESUNIT_CENTIMETER ? double(value) * 2.54 : double(value);
}

} // namespace

ImageBuffer::ImageBuffer(QObject* parent)
    : QObject(parent)
{ }

ImageBuffer::~ImageBuffer() = default;

void ImageBuffer::setLoadOption(int32_t option)
{
    if (option != LoadPage && option != LoadFirstPage)
        throw std::invalid_argument("image buffer load option must be 1 or 7");
    loadOption_ = option;
}

void ImageBuffer::clear()
{
    setEmpty(0, {});
}

void ImageBuffer::setEmpty(int imageCount, ImageLoadResult result)
{
    image_ = QImage();
    scaled_ = QImage();
    negated_ = false;
    imageCount_ = imageCount;
    xResolution_ = yResolution_ = 72;
    lastResult_ = std::move(result);
    Q_EMIT changed();
}

ImageLoadResult ImageBuffer::load()
{
    if (loadOption_ == LoadFirstPage)
        imageNumber_ = 0;
    if (fileName_.isEmpty()) {
        setEmpty(0, {ImageLoadError::NoFileName, {}});
        return lastResult_;
    }
    const QFileInfo info(fileName_);
    if (!info.isFile() || !info.isReadable()) {
        setEmpty(0, {ImageLoadError::CannotOpen, {}});
        return lastResult_;
    }

    TiffMessages messages;
    TiffHandle tif = openTiff(fileName_, messages);
    if (!tif) {
        setEmpty(0, {ImageLoadError::NotAnImage, messages.firstError});
        return lastResult_;
    }
    const tdir_t directories = TIFFNumberOfDirectories(tif.get());
    const int count = int(std::min<tdir_t>(directories, MaxImageCount));
    if (count == 0) {
        setEmpty(0, {ImageLoadError::NotAnImage, messages.firstError});
        return lastResult_;
    }
    if (imageNumber_ < 0 || imageNumber_ >= count) {
        setEmpty(count, {ImageLoadError::NoSuchImage, {}});
        return lastResult_;
    }
    auto unreadable = [&](ImageLoadError error) {
        setEmpty(count, {error, messages.firstError});
        return lastResult_;
    };
    if (!TIFFSetDirectory(tif.get(), tdir_t(imageNumber_)))
        return unreadable(ImageLoadError::UnreadableImage);

    uint32_t width = 0;
    uint32_t height = 0;
    if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width)
        || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height) || width == 0 || height == 0)
        return unreadable(ImageLoadError::UnreadableImage);
    if (qint64(width) * qint64(height) > MaxPixels)
        return unreadable(ImageLoadError::TooLarge);
    // Decoders that meet damaged data mostly fail the read, but some only report it (libjpeg's
    // "Not a JPEG file") and hand back a blank page: any error reported while decoding fails it.
    const int errorsBefore = messages.errors;
    QImage page;
    const bool read = readPage(tif.get(), int(width), int(height), page, messages);
    if (page.isNull() && read)
        return unreadable(ImageLoadError::TooLarge);
    if (!read || messages.errors != errorsBefore)
        return unreadable(ImageLoadError::UnreadableImage);

    float xres = 0;
    float yres = 0;
    uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_RESOLUTIONUNIT, &unit);
    const bool hasX = TIFFGetField(tif.get(), TIFFTAG_XRESOLUTION, &xres) && xres > 0;
    const bool hasY = TIFFGetField(tif.get(), TIFFTAG_YRESOLUTION, &yres) && yres > 0;
    tif.reset();

    image_ = std::move(page);
    scaled_ = QImage();
    negated_ = false;
    imageCount_ = count;
    xResolution_ = hasX ? dotsPerInch(xres, unit) : hasY ? dotsPerInch(yres, unit) : 72;
    yResolution_ = hasY ? dotsPerInch(yres, unit) : xResolution_;
    lastResult_ = {};
    Q_EMIT changed();
    return lastResult_;
}

void ImageBuffer::rotate(int degrees)
{
    if (degrees % 90 != 0)
        throw std::invalid_argument("image buffer rotates by multiples of 90 degrees only");
    const int quarters = ((degrees / 90) % 4 + 4) % 4;
    if (image_.isNull() || quarters == 0)
        return;
    // Qt turns 1-bit pages bit by bit and the others with its blocked rotation; both keep the
    // format, so a black-and-white page stays an eighth of a grey one.
    image_ = image_.transformed(QTransform().rotate(90.0 * quarters));
    if (quarters % 2 == 1)
        std::swap(xResolution_, yResolution_);
    scaled_ = QImage();
    Q_EMIT changed();
}

void ImageBuffer::negate()
{
    if (image_.isNull())
        return;
    image_.invertPixels();
    // The copy for the screen inverts as it is: no need to scale the page again.
    if (!scaled_.isNull())
        scaled_.invertPixels();
    negated_ = !negated_;
    Q_EMIT changed();
}

QRectF ImageBuffer::fittedRect(const QRectF& area) const
{
    if (image_.isNull() || area.isEmpty())
        return {};
    const double width = image_.width() / xResolution_;
    const double height = image_.height() / yResolution_;
    const double scale = std::min(area.width() / width, area.height() / height);
    QRectF fitted(0, 0, width * scale, height * scale);
    fitted.moveCenter(area.center());
    return fitted;
}

void ImageBuffer::paintPage(QPainter& painter, const QRectF& target) const
{
    if (image_.isNull() || target.isEmpty())
        return;
    // Scaling down in one smooth step averages a page's thin print lines into grey instead of
    // dropping them, as a painter's transform would.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize size
        = (painter.transform().mapRect(target).size() * ratio).toSize().expandedTo({1, 1});
    if (size.width() >= image_.width() && size.height() >= image_.height()) {
        paintEnlarged(painter, target);
        return;
    }
    if (scaled_.size() != size) {
        // Qt scales 1-bit images by picking pixels whatever the mode, and its smooth scaling of
        // a whole page is slow: blocks of the page are averaged first, Qt smooths the rest.
        const int factor = std::min(
            {image_.width() / size.width(), image_.height() / size.height(), MaxBlockFactor});
        QImage source;
        if (image_.depth() == 1)
            source = factor >= 2 ? averagedBilevelBlocks(image_, factor) : greyFromBilevel(image_);
        else
            source = factor >= 2 ? averagedBlocks(image_, factor) : image_;
        scaled_ = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    painter.drawImage(target, scaled_);
}

void ImageBuffer::paintEnlarged(QPainter& painter, const QRectF& target) const
{
    // A page zoomed far beyond the screen is drawn only where it can be seen: the painter
    // would otherwise turn the whole page into 32-bit pixels on every paint.
    QRectF visible = painter.combinedTransform().inverted().mapRect(QRectF(painter.viewport()));
    if (painter.hasClipping())
        visible &= painter.clipBoundingRect();
    visible &= target;
    if (visible.isEmpty())
        return;
    const double sx = image_.width() / target.width();
    const double sy = image_.height() / target.height();
    const int left = std::max(0, int(std::floor((visible.left() - target.left()) * sx)));
    const int top = std::max(0, int(std::floor((visible.top() - target.top()) * sy)));
    const int right
        = std::min(image_.width(), int(std::ceil((visible.right() - target.left()) * sx)));
    const int bottom
        = std::min(image_.height(), int(std::ceil((visible.bottom() - target.top()) * sy)));
    if (right <= left || bottom <= top)
        return;
    const QRect piece(left, top, right - left, bottom - top);
    const QRectF pieceTarget(target.left() + left / sx, target.top() + top / sy, piece.width() / sx,
                             piece.height() / sy);
    painter.save();
    // Zoomed in twice or more, pixels are shown as sharp squares: smoothing would blur the
    // edges of the print over many screen pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, sx > 0.5 && sy > 0.5);
    painter.drawImage(pieceTarget, piece == image_.rect() ? image_ : image_.copy(piece));
    painter.restore();
}

} // namespace tavlino::platform
