#include "platform/display/twips.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace tavlino::platform {
namespace {

TEST(Twips, ConvertsAtTheGivenDpi)
{
    const struct
    {
        double twips;
        double dpi;
        int pixels;
    } cases[] = {
        {1440, 96, 96},   {15, 96, 1},      {7, 96, 0},    {8, 96, 1}, {6405, 96, 427},
        {1440, 120, 120}, {1440, 144, 144}, {-30, 96, -2}, {0, 96, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels);
    }
    EXPECT_EQ(pixelsToTwips(96, 96), 1440);
    EXPECT_EQ(pixelsToTwips(1, 120), 12);
}

TEST(Twips, ControlsSideBySideStayTouching)
{
    // At 96 DPI 1275 twips is 85 pixels; at 1849 the rounding of the left edge and of the size
    // would otherwise leave a gap or an overlap with a neighbour placed at 1849 + 1275.
    const QRect yes = twipsRect(1849, 1620, 1275, 315);
    const QRect no = twipsRect(1849 + 1275, 1620, 1275, 315);
    EXPECT_EQ(yes.right() + 1, no.left());
    EXPECT_EQ(yes.top(), no.top());
}

TEST(Twips, PlacesAndReadsBackAControl)
{
    QWidget window;
    QWidget child(&window);
    setGeometryTwips(&child, 120, 120, 6195, 1395);
    const double dpi = logicalDpiX();
    EXPECT_EQ(child.x(), twipsToPixels(120, dpi));
    EXPECT_EQ(child.width(), twipsToPixels(6315, dpi) - twipsToPixels(120, dpi));
    EXPECT_NEAR(leftTwips(&child), 120, 1440 / dpi);
    EXPECT_NEAR(widthTwips(&child), 6195, 1440 / dpi);
    EXPECT_GT(screenWidthTwips(), 0);
    EXPECT_GT(screenHeightTwips(), 0);
}

} // namespace
} // namespace tavlino::platform
