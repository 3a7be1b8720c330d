/*
 * Tests ImageBuffer, which reads one page of a TIFF file into memory, and ImageBufferView, which
 * paints it. The fixture writes bytes from makeTestTiff to a temporary file and loads one page by
 * number; every page carries the pattern that expectTestPattern checks. The tests cover each
 * compression in a multi-page file and missing resolutions. They also cover named errors that
 * leave the buffer empty, damaged and truncated files, fitting by printed proportions, drawing at
 * any scale and clip, and rotation and inversion that last until the next load.
 */
#include "platform/imagebuffer/image_buffer.h"
#include "platform/imagebuffer/image_buffer_view.h"
#include "support/tiff_fixtures.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

namespace tavlino::platform {
namespace {

using test::makeTestTiff;
using test::TestCompression;
using test::TestPage;

class ImageBufferTest : public ::testing::Test
{
protected:
    // Truncates so cases can reuse one name; the path is returned even if opening failed, which
    // the EXPECT has already recorded.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("p.tif"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    ImageLoadResult loadPage(const QString& path, int page)
    {
        buffer.setFileName(path);
        // Option and number are set on every call, so an earlier step cannot leave another option
        // in force.
        buffer.setLoadOption(ImageBuffer::LoadPage);
        buffer.setImageNumber(page);
        return buffer.load();
    }

    QTemporaryDir dir;
    ImageBuffer buffer;
};

// Black block over the top-left quarter, white elsewhere: right side up and not inverted.
void expectTestPattern(const QImage& image)
{
    ASSERT_FALSE(image.isNull());
    // One pixel in from each corner, one sample for each quarter.
    EXPECT_LT(qGray(image.pixel(1, 1)), 64);
    EXPECT_GT(qGray(image.pixel(image.width() - 2, image.height() - 2)), 192);
    EXPECT_GT(qGray(image.pixel(image.width() - 2, 1)), 192);
    EXPECT_GT(qGray(image.pixel(1, image.height() - 2)), 192);
}

TEST_F(ImageBufferTest, PagesThroughEveryCompressionOfAMultiPageFile)
{
    // Width, height, compression, then x and y resolution; the last two entries repeat the first
    // two compressions with the sixth field set.
    const std::vector<TestPage> pages = {
        {40, 30, TestCompression::G4, 200, 200},
        {48, 36, TestCompression::Lzw, 100, 100},
        {64, 32, TestCompression::Jpeg, 150, 75},
        {24, 50, TestCompression::None, 300, 300},
        {40, 30, TestCompression::G4, 200, 200, true},
        {36, 28, TestCompression::Lzw, 100, 100, true},
    };
    const QString path = write(makeTestTiff(pages));
    // Backwards, so that a reader stuck on one page or stepping forward only gets it wrong.
    for (int i = int(pages.size()) - 1; i >= 0; --i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(loadPage(path, i).ok()) << buffer.lastResult().detail.toStdString();
        // The count is the whole file's, whichever page was read.
        EXPECT_EQ(buffer.imageCount(), int(pages.size()));
        EXPECT_EQ(buffer.imageNumber(), i);
        EXPECT_EQ(buffer.imageWidth(), pages[size_t(i)].width);
        EXPECT_EQ(buffer.imageHeight(), pages[size_t(i)].height);
        EXPECT_DOUBLE_EQ(buffer.xResolution(), pages[size_t(i)].xResolution);
        EXPECT_DOUBLE_EQ(buffer.yResolution(), pages[size_t(i)].yResolution);
        expectTestPattern(buffer.image());
    }
}

TEST_F(ImageBufferTest, FirstPageOptionStartsAgainAtPageZero)
{
    const QString path = write(makeTestTiff({{40, 30}, {50, 20}}));
    ASSERT_TRUE(loadPage(path, 1).ok());
    // LoadFirstPage reads page 0 although the image number is still 1.
    buffer.setLoadOption(ImageBuffer::LoadFirstPage);
    ASSERT_TRUE(buffer.load().ok());
    EXPECT_EQ(buffer.imageNumber(), 0);
    EXPECT_EQ(buffer.imageWidth(), 40);
    // 3 is not one of the load options and is rejected with an exception.
    EXPECT_THROW(buffer.setLoadOption(3), std::invalid_argument);
}

TEST_F(ImageBufferTest, KeepsThePageWhenTheFileIsGone)
{
    const QString path = write(makeTestTiff({{40, 30}}));
    ASSERT_TRUE(loadPage(path, 0).ok());
    // The page is already decoded in memory, so removing the file keeps both the image and the
    // count.
    QFile::remove(path);
    expectTestPattern(buffer.image());
    EXPECT_EQ(buffer.imageCount(), 1);
}

TEST_F(ImageBufferTest, ResolutionThatIsMissingKeepsARatio)
{
    const struct
    {
        float x, y;
        double expectX, expectY;
    } cases[] = {{0, 0, 72, 72}, {0, 150, 150, 150}, {120, 0, 120, 120}, {204, 98, 204, 98}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " x " << c.y);
        const QString path = write(makeTestTiff({{40, 30, TestCompression::None, c.x, c.y}}));
        ASSERT_TRUE(loadPage(path, 0).ok());
        EXPECT_DOUBLE_EQ(buffer.xResolution(), c.expectX);
        EXPECT_DOUBLE_EQ(buffer.yResolution(), c.expectY);
    }
}

TEST_F(ImageBufferTest, FaultsComeBackNamedAndLeaveTheBufferEmpty)
{
    const QByteArray good = makeTestTiff({{40, 30}, {40, 30, TestCompression::Lzw}});
    // Files that are not a TIFF leave a count of 0, while a readable file whose page fails keeps
    // its 2. A TIFF header is 8 bytes, so "header only" holds nothing more, and the offset case
    // points page 1's data 4096 bytes past the end.
    const struct
    {
        const char* name;
        QByteArray bytes; // empty name below: no file at all
        int page;
        ImageLoadError error;
        int count;
    } cases[] = {
        {"not a TIFF", QByteArrayLiteral("GIF89a, not what the name says"), 0,
         ImageLoadError::NotAnImage, 0},
        {"empty file", QByteArray(), 0, ImageLoadError::NotAnImage, 0},
        {"header only", good.left(8), 0, ImageLoadError::NotAnImage, 0},
        {"page past the end", good, 2, ImageLoadError::NoSuchImage, 2},
        {"negative page", good, -1, ImageLoadError::NoSuchImage, 2},
        {"page data outside the file",
         test::withTagValue(good, 1, TIFFTAG_STRIPOFFSETS, uint32_t(good.size()) + 4096), 1,
         ImageLoadError::UnreadableImage, 2},
        {"page too large",
         test::withTagValue(test::withTagValue(good, 0, TIFFTAG_IMAGEWIDTH, 60000), 0,
                            TIFFTAG_IMAGELENGTH, 60000),
         0, ImageLoadError::TooLarge, 2},
        {"zero width", test::withTagValue(good, 1, TIFFTAG_IMAGEWIDTH, 0), 1,
         ImageLoadError::UnreadableImage, 2},
    };
    const QString goodPath = write(good, QStringLiteral("good.tif"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The good file is loaded first, so each case also shows that a failed load clears the
        // page that was there.
        ASSERT_TRUE(loadPage(goodPath, 0).ok());
        int changed = 0;
        // Only the failing load is counted, and the connection is dropped before the next good
        // load; each failure must emit changed once.
        const QMetaObject::Connection counting
            = QObject::connect(&buffer, &ImageBuffer::changed, [&changed] { ++changed; });
        const ImageLoadResult result = loadPage(write(c.bytes), c.page);
        QObject::disconnect(counting);
        EXPECT_EQ(result.error, c.error);
        EXPECT_TRUE(buffer.isEmpty());
        EXPECT_EQ(buffer.imageCount(), c.count);
        EXPECT_EQ(changed, 1);
    }
}

TEST_F(ImageBufferTest, MissingFileOrNameCannotBeOpened)
{
    // An empty name, a missing file and a directory each fail before any page is read.
    EXPECT_EQ(loadPage(QString(), 0).error, ImageLoadError::NoFileName);
    EXPECT_EQ(loadPage(dir.filePath(QStringLiteral("none.tif")), 0).error,
              ImageLoadError::CannotOpen);
    EXPECT_EQ(loadPage(dir.path(), 0).error, ImageLoadError::CannotOpen);
}

TEST_F(ImageBufferTest, DamagedPageDataIsAnErrorNotAPartialPage)
{
    // Garbage in a compressed page's data: the decoder must fail, not hand back half a page.
    for (TestCompression compression :
         {TestCompression::G4, TestCompression::Lzw, TestCompression::Jpeg}) {
        SCOPED_TRACE(int(compression));
        QByteArray bytes = makeTestTiff({{40, 30}, {64, 48, compression}});
        const test::StripPlace strip = test::stripPlace(bytes, 1);
        for (uint32_t i = 0; i < strip.length; ++i)
            bytes[strip.offset + i] = char((i * 37 + 11) & 0xff);
        const QString path = write(bytes);
        EXPECT_EQ(loadPage(path, 1).error, ImageLoadError::UnreadableImage);
        // Page 0 is untouched, so it still loads from the same file.
        EXPECT_TRUE(loadPage(path, 0).ok());
    }
}

TEST_F(ImageBufferTest, TruncatedOrBitFlippedFilesNeverCrash)
{
    const QByteArray good = makeTestTiff({{40, 30, TestCompression::G4},
                                          {48, 36, TestCompression::Lzw},
                                          {32, 32, TestCompression::Jpeg}});
    std::vector<QByteArray> damaged;
    // Prefixes every 29 bytes from 0, so the empty file is among them.
    for (qint64 cut = 0; cut < good.size(); cut += 29)
        damaged.push_back(good.left(cut));
    for (qint64 at = 0; at < good.size(); at += 13) {
        QByteArray flipped = good;
        // One bit flipped every 13 bytes, the bit chosen by the offset modulo 8, so the flipped
        // position moves through the byte.
        flipped[at] = char(flipped[at] ^ (1 << (at % 8)));
        damaged.push_back(flipped);
    }
    for (const QByteArray& bytes : damaged) {
        const QString path = write(bytes);
        for (int page = 0; page < 3; ++page) {
            const ImageLoadResult result = loadPage(path, page);
            // Whatever the damage, the count stays within MaxImageCount and a load reports success
            // exactly when it left a page in the buffer.
            EXPECT_LE(buffer.imageCount(), ImageBuffer::MaxImageCount);
            EXPECT_EQ(result.ok(), !buffer.isEmpty());
        }
    }
}

TEST_F(ImageBufferTest, TruncatedMultiPageFileStillShowsItsWholePages)
{
    const QByteArray good = makeTestTiff({{40, 30}, {40, 30}, {40, 30}});
    // libtiff writes each page's data before its directory: cut inside the third page's data.
    const QString path = write(good.left(test::stripPlace(good, 2).offset + 10));
    ASSERT_TRUE(loadPage(path, 0).ok());
    // The cut third page drops out of the count; pages 0 and 1 are whole and load.
    EXPECT_EQ(buffer.imageCount(), 2);
    ASSERT_TRUE(loadPage(path, 1).ok());
    expectTestPattern(buffer.image());
}

TEST_F(ImageBufferTest, FitsThePageByItsPrintedProportions)
{
    // Case one doubles 40 x 30 to 80 x 60, 10 down in 80 x 80; case two stays at scale 1, y = 10 +
    // (300 - 30) / 2 = 145; case three prints as 40 by 60, so 120 high makes it 80 wide, 20 in
    // from the left.
    const struct
    {
        TestPage page;
        QRectF area;
        QRectF fitted;
    } cases[] = {
        {{40, 30}, {0, 0, 80, 80}, {0, 10, 80, 60}},
        {{40, 30}, {10, 10, 40, 300}, {10, 145, 40, 30}},
        // A fax page of 200 by 100 dpi is twice as high as its pixels.
        {{40, 30, TestCompression::None, 200, 100}, {0, 0, 120, 120}, {20, 0, 80, 120}},
    };
    for (const auto& c : cases) {
        const QString path = write(makeTestTiff({c.page}));
        ASSERT_TRUE(loadPage(path, 0).ok());
        EXPECT_EQ(buffer.fittedRect(c.area), c.fitted);
    }
    buffer.clear();
    // With no page there is nothing to fit, so the rectangle is empty.
    EXPECT_TRUE(buffer.fittedRect({0, 0, 10, 10}).isEmpty());
}

TEST_F(ImageBufferTest, DrawsThePageScaledIntoTheRectangle)
{
    // Down by whole and broken factors and up, from each kind of page the buffer keeps.
    for (const TestCompression compression :
         {TestCompression::G4, TestCompression::Lzw, TestCompression::Jpeg}) {
        ASSERT_TRUE(loadPage(write(makeTestTiff({{403, 297, compression}})), 0).ok());
        for (const QSize size : {QSize(40, 30), QSize(150, 110), QSize(800, 600)}) {
            SCOPED_TRACE(testing::Message() << int(compression) << " " << size.width());
            // A 10-pixel red margin shows whether painting strays outside the rectangle; its
            // corners must stay red.
            QImage target(size.width() + 20, size.height() + 20, QImage::Format_RGB32);
            target.fill(Qt::red);
            QPainter painter(&target);
            buffer.paintPage(painter, QRectF(QPointF(10, 10), QSizeF(size)));
            painter.end();
            EXPECT_EQ(target.pixel(5, 5), QColor(Qt::red).rgb());
            EXPECT_EQ(target.pixel(target.width() - 5, target.height() - 5), QColor(Qt::red).rgb());
            expectTestPattern(target.copy(10, 10, size.width(), size.height()));
        }
    }
}

TEST_F(ImageBufferTest, BlackAndWhitePagesScaleDownToTheGreysOfTheSamePageInGrey)
{
    // The same pixels as 1-bit G4 and as 8-bit grey, reduced by whole and broken factors: the
    // shortcut for 1-bit pages gives the greys the general path gives.
    for (const QSize size : {QSize(40, 29), QSize(57, 41), QSize(201, 148)}) {
        SCOPED_TRACE(size.width());
        QImage shown[2];
        int i = 0;
        for (const TestCompression compression : {TestCompression::G4, TestCompression::Lzw}) {
            ASSERT_TRUE(loadPage(write(makeTestTiff({{403, 297, compression}})), 0).ok());
            shown[i] = QImage(size, QImage::Format_RGB32);
            // Each painter ends with its loop pass, so both images are finished before they are
            // compared.
            QPainter painter(&shown[i++]);
            buffer.paintPage(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        }
        int worst = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                worst = std::max(
                    worst, std::abs(qGray(shown[0].pixel(x, y)) - qGray(shown[1].pixel(x, y))));
        // The two paths may differ by at most 2 grey levels.
        EXPECT_LE(worst, 2);
    }
}

TEST_F(ImageBufferTest, PaintsOnlyTheVisiblePartOfAPageZoomedFarBeyondTheDevice)
{
    // At 100 times, the black quarter's corner falls at (100, 100) of the device; the clip
    // keeps the right half of the device untouched.
    for (const TestCompression compression : {TestCompression::G4, TestCompression::Lzw}) {
        SCOPED_TRACE(int(compression));
        ASSERT_TRUE(loadPage(write(makeTestTiff({{40, 30, compression}})), 0).ok());
        QImage target(200, 200, QImage::Format_RGB32);
        target.fill(Qt::red);
        QPainter painter(&target);
        painter.setClipRect(0, 0, 150, 200);
        // Drawn at 4000 x 3000, the 40 x 30 page is 100 times its size, so its 20 x 15 black
        // quarter covers x -1900..100 and y -1400..100.
        buffer.paintPage(painter, QRectF(-1900, -1400, 4000, 3000));
        painter.end();
        const struct
        {
            QPoint at;
            QRgb colour;
        } expected[] = {{{50, 50}, qRgb(0, 0, 0)},         {{98, 98}, qRgb(0, 0, 0)},
                        {{102, 50}, qRgb(255, 255, 255)},  {{50, 102}, qRgb(255, 255, 255)},
                        {{140, 140}, qRgb(255, 255, 255)}, {{160, 50}, QColor(Qt::red).rgb()}};
        // (160, 50) lies right of the 150-wide clip, so it keeps the red fill.
        for (const auto& e : expected)
            EXPECT_EQ(target.pixel(e.at), e.colour) << e.at.x() << "," << e.at.y();
    }
}

TEST_F(ImageBufferTest, RotatesAndInvertsThePageUntilTheNextLoad)
{
    // A 200 x 100 dpi page: turned a quarter, its black quarter moves to the top right and its
    // resolutions change places.
    for (const TestCompression compression :
         {TestCompression::G4, TestCompression::Lzw, TestCompression::Jpeg}) {
        SCOPED_TRACE(int(compression));
        const QString path = write(makeTestTiff({{40, 30, compression, 200, 100}}));
        ASSERT_TRUE(loadPage(path, 0).ok());
        // The page's format must survive the rotation.
        const QImage::Format format = buffer.image().format();
        // A turn of 90 takes the top-left black quarter to the top right, makes the page 30 x 40
        // and swaps the resolutions to 100 and 200.
        buffer.rotate(90);
        EXPECT_EQ(buffer.image().format(), format);
        ASSERT_EQ(QSize(buffer.imageWidth(), buffer.imageHeight()), QSize(30, 40));
        EXPECT_EQ(buffer.xResolution(), 100);
        EXPECT_EQ(buffer.yResolution(), 200);
        const QPoint topLeft(1, 1), topRight(28, 1), bottomLeft(1, 38);
        EXPECT_LT(qGray(buffer.image().pixel(topRight)), 64);
        EXPECT_GT(qGray(buffer.image().pixel(topLeft)), 192);
        EXPECT_GT(qGray(buffer.image().pixel(bottomLeft)), 192);

        // negate flips the colours and sets isNegated; a second negate restores the colours.
        buffer.negate();
        EXPECT_TRUE(buffer.isNegated());
        EXPECT_GT(qGray(buffer.image().pixel(topRight)), 192);
        EXPECT_LT(qGray(buffer.image().pixel(topLeft)), 64);
        buffer.negate();
        EXPECT_LT(qGray(buffer.image().pixel(topRight)), 64);

        // Three more quarters bring it back upright; a load undoes both.
        buffer.rotate(270);
        expectTestPattern(buffer.image());
        buffer.rotate(-90);
        buffer.negate();
        // After another turn and an inversion, reloading undoes both.
        ASSERT_TRUE(loadPage(path, 0).ok());
        EXPECT_FALSE(buffer.isNegated());
        expectTestPattern(buffer.image());
    }
    // Only quarter turns are accepted; 45 throws.
    EXPECT_THROW(buffer.rotate(45), std::invalid_argument);
}

TEST_F(ImageBufferTest, InvertingKeepsTheScaledCopyInStep)
{
    // The screen's copy is inverted with the page, not left showing the old colours.
    ASSERT_TRUE(loadPage(write(makeTestTiff({{400, 300, TestCompression::G4}})), 0).ok());
    QImage target(40, 30, QImage::Format_RGB32);
    QPainter painter(&target);
    // The page is painted at 40 x 30 before and after negate; the second paint must show the
    // inverted page, white at the top left and black at the bottom right.
    buffer.paintPage(painter, QRectF(0, 0, 40, 30));
    buffer.negate();
    buffer.paintPage(painter, QRectF(0, 0, 40, 30));
    painter.end();
    EXPECT_GT(qGray(target.pixel(2, 2)), 192);
    EXPECT_LT(qGray(target.pixel(37, 27)), 64);
}

TEST(ImageBufferView, ShowsTheLoadedPageAndNothingWhenCleared)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.tif"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(makeTestTiff({{40, 40, TestCompression::Lzw}}));
    file.close();

    ImageBufferView view;
    view.resize(60, 40);
    view.buffer().setFileName(path);
    ASSERT_TRUE(view.buffer().load().ok());
    QImage shown = view.grab().toImage();
    // The square page is fitted into the middle 40 x 40 with white at the sides.
    EXPECT_LT(qGray(shown.pixel(12, 2)), 64);
    EXPECT_GT(qGray(shown.pixel(48, 38)), 192);
    EXPECT_EQ(shown.pixel(2, 2), QColor(Qt::white).rgb());

    // Cleared, the box shows the window's background like an empty picture box.
    view.clear();
    shown = view.grab().toImage();
    // After clear no page is painted, so the pixel is the palette's window colour.
    EXPECT_EQ(shown.pixel(12, 2), view.palette().color(QPalette::Window).rgb());
}

} // namespace
} // namespace tavlino::platform
