/*
 * Tests ImageBufferControl, a scrolling view over an ImageBuffer, using a 400 x 300 G4 page whose
 * top-left quarter is black. One test sets an explicit scale and scrolls to page points. The other
 * lets the control fit the page to its size, then shows a message once the buffer fails to load.
 */
#include "platform/imagebuffer/image_buffer_control.h"
#include "support/tiff_fixtures.h"

#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavlino::platform {
namespace {

using test::makeTestTiff;
using test::TestCompression;

class ImageBufferControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString path = dir.filePath(QStringLiteral("p.tif"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(makeTestTiff({{400, 300, TestCompression::G4}}));
        file.close();
        control.buffer().setFileName(path);
        // Each test starts with the page loaded, so a failure here stops it.
        ASSERT_TRUE(control.buffer().load().ok());
    }

    QTemporaryDir dir;
    ImageBufferControl control;
};

TEST_F(ImageBufferControlTest, ShowsThePageAtItsScaleAndScrollsToAPoint)
{
    control.resize(204, 154);
    control.setScrollBars(ImageBufferControl::BothScrollBars);
    control.setScale(1, 2);
    control.show();
    EXPECT_EQ(control.zoomPercent(), 50);
    // At 1/2 the page shows as 200 x 150, which fits the 204 x 154 control, so there is nothing to
    // scroll.
    EXPECT_EQ(control.shownSize(), QSize(200, 150));
    EXPECT_EQ(control.horizontalScrollBar()->maximum(), 0);
    QImage shown = control.viewport()->grab().toImage();
    EXPECT_LT(qGray(shown.pixel(10, 10)), 64);
    EXPECT_GT(qGray(shown.pixel(190, 140)), 192);

    // At 400% the page is 1600 x 1200: the right edge is brought into view, as a right-to-left
    // book opens.
    control.setScale(400, 100);
    ASSERT_GT(control.horizontalScrollBar()->maximum(), 1000);
    const int right = control.width() - control.edgeAllowance() - 5;
    // Page point (399, 0), the last column, is brought to x = right, which takes the bar to its
    // maximum.
    control.showPoint(399, 0, right, 0);
    EXPECT_EQ(control.horizontalScrollBar()->value(), control.horizontalScrollBar()->maximum());
    shown = control.viewport()->grab().toImage();
    EXPECT_GT(qGray(shown.pixel(shown.width() / 2, 5)), 192);
    // And the black corner at the top left.
    control.showPoint(0, 0, 0, 0);
    shown = control.viewport()->grab().toImage();
    // Scrolling leaves the zoom as set.
    EXPECT_LT(qGray(shown.pixel(5, 5)), 64);
    EXPECT_EQ(control.zoomPercent(), 400);
}

TEST_F(ImageBufferControlTest, AFittingTileReportsTheScaleItShowsAndItsMessageWhenEmpty)
{
    control.setFitsPage(true);
    control.resize(104, 204);
    control.show();
    // Fitting 400 x 300 into a 100 x 200 area is limited by width: 100 / 400 is 25%, giving 100 x
    // 75, centred (200 - 75) / 2 = 62 down.
    EXPECT_EQ(control.shownSize(), QSize(100, 75));
    EXPECT_EQ(control.zoomPercent(), 25);
    EXPECT_EQ(control.pageOrigin(), QPoint(0, (200 - 75) / 2));

    // Image number 5 is past the single page, so the load fails and the buffer is empty.
    control.buffer().setImageNumber(5);
    EXPECT_FALSE(control.buffer().load().ok());
    control.setMessage(QStringLiteral("Picture 6 of 1 cannot be shown."));
    EXPECT_EQ(control.shownSize(), QSize());
    // The message is drawn: the middle is no longer plain background.
    const QImage shown = control.viewport()->grab().toImage();
    const QRgb ground = shown.pixel(2, 2);
    // Each pixel in rows 80..119 is compared with the corner pixel; any difference means the
    // message was drawn across the middle.
    bool drawn = false;
    for (int x = 0; x < shown.width() && !drawn; ++x)
        for (int y = 80; y < 120 && !drawn; ++y)
            drawn = shown.pixel(x, y) != ground;
    EXPECT_TRUE(drawn);
}

} // namespace
} // namespace tavlino::platform
