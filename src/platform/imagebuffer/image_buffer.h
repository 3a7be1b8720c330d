#pragma once

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QString>

#include <cstdint>

class QPainter;

namespace tavlino::platform {

// Why a load gave no image. The buffer names the fault; the windows word it for the user.
enum class ImageLoadError {
    None,
    NoFileName, // load() before a file name was set
    CannotOpen, // the file is missing or may not be read
    NotAnImage, // not a TIFF file, or one without a single readable image
    NoSuchImage, // ImageNumber is outside 0 to imageCount() - 1
    UnreadableImage, // the image exists but its data are damaged or of a kind not supported
    TooLarge, // the image is larger than the buffer takes
};

struct ImageLoadResult
{
    ImageLoadError error = ImageLoadError::None;
    // libtiff's own words, for a developer; never shown as the user's message.
    QString detail;

    bool ok() const { return error == ImageLoadError::None; }
};

// One page of a multi-page TIFF file held in memory, the way the windows' picture boxes use it:
// set the file name, the load option and the image number, load, then read the number of
// images, the page's size and resolution, and draw it scaled into a rectangle. The page is
// decoded whole at load, so the file may be deleted as soon as load() returns (the result
// windows delete their temporary picture file right after the thumbnail is shown), and every
// load opens the file afresh.
//
// Load options: LoadPage loads page ImageNumber and keeps the display settings; LoadFirstPage
// starts over with a new file: ImageNumber back to 0 before the page is read.
//
// A file or page that cannot be read never throws and never crashes: load() returns the fault,
// the buffer is left empty (imageCount() still tells how many images the file has when that
// much could be read) and changed() is emitted so that a view shows the empty buffer.
class ImageBuffer : public QObject
{
    Q_OBJECT

public:
    static constexpr int32_t LoadPage = 1;
    static constexpr int32_t LoadFirstPage = 7;
    // Pages of more pixels than this are refused as TooLarge: decoding one takes four bytes a
    // pixel, and a scan at 600 dpi of a large folio stays well below it.
    static constexpr qint64 MaxPixels = qint64(1) << 26;
    // The count is a 16-bit value where the windows keep it.
    static constexpr int MaxImageCount = 32767;

    explicit ImageBuffer(QObject* parent = nullptr);
    ~ImageBuffer() override;

    QString fileName() const { return fileName_; }
    void setFileName(const QString& path) { fileName_ = path; }
    int32_t loadOption() const { return loadOption_; }
    // Only LoadPage and LoadFirstPage; anything else is a fault of the caller
    // (std::invalid_argument).
    void setLoadOption(int32_t option);
    int imageNumber() const { return imageNumber_; }
    void setImageNumber(int number) { imageNumber_ = number; }

    // Reads page imageNumber() of fileName() as the load option says.
    ImageLoadResult load();
    // Empties the buffer: no image, count 0. The file name and options stay.
    void clear();

    // What the last load found; empty and 0 after a failed load or clear().
    bool isEmpty() const { return image_.isNull(); }
    // The number of images in the file last loaded (kept when only its page failed).
    int imageCount() const { return imageCount_; }
    int imageWidth() const { return image_.width(); }
    int imageHeight() const { return image_.height(); }
    // Dots per inch as the page states them (centimetre units converted). A page that states
    // none, or only one, reports the other or 72 for both, so their ratio is always usable.
    double xResolution() const { return xResolution_; }
    double yResolution() const { return yResolution_; }
    const ImageLoadResult& lastResult() const { return lastResult_; }
    const QImage& image() const { return image_; }

    // Turns the page clockwise by degrees, a multiple of 90 (anything else is a fault of the
    // caller: std::invalid_argument). The resolutions turn with it. Lasts until the next load.
    void rotate(int degrees);
    // Shows the page inverted, black for white; a second call restores it. Lasts until the next
    // load.
    void negate();
    bool isNegated() const { return negated_; }

    // The largest rectangle with the page's proportions (as printed: pixels over resolution)
    // that fits centred in area; an empty rectangle for an empty buffer.
    QRectF fittedRect(const QRectF& area) const;
    // Paints the page stretched over target (in the painter's coordinates) on any paint device:
    // a widget, an image or a printer. Scaled down smoothly, from a copy kept for the last size
    // painted, so repainting at one size costs no scaling; scaled up, only the part inside the
    // painter's clip and device is drawn. Nothing for an empty buffer.
    void paintPage(QPainter& painter, const QRectF& target) const;

Q_SIGNALS:
    // The image was loaded or cleared.
    void changed();

private:
    void setEmpty(int imageCount, ImageLoadResult result);
    void paintEnlarged(QPainter& painter, const QRectF& target) const;

    QString fileName_;
    int32_t loadOption_ = LoadPage;
    int imageNumber_ = 0;
    int imageCount_ = 0;
    QImage image_;
    double xResolution_ = 72;
    double yResolution_ = 72;
    ImageLoadResult lastResult_;
    bool negated_ = false;
    // The page scaled for the last target size drawn, since views repaint at one size.
    mutable QImage scaled_;
};

} // namespace tavlino::platform
