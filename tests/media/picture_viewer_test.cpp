#include "core/app_state.h"
#include "media/picture_viewer.h"
#include "support/fresh_program.h"

#include <gtest/gtest.h>

namespace tavlino {
namespace {

using B = PictureButton;
constexpr std::nullopt_t stays = std::nullopt;

TEST(PictureViewerRules, SingleViewButtonsReadRightToLeftOnlyInAReversedBook)
{
    const struct
    {
        bool reversed;
        PictureButton button;
        int n;
        std::optional<int> target;
    } cases[] = {
        // Without the mark the leftmost button (Last by name) goes to picture 1.
        {false, B::First, 3, 9}, {false, B::Last, 3, 0},     {false, B::Next, 3, 2},
        {false, B::Prev, 3, 4},  {false, B::Next, 0, stays}, {false, B::Prev, 9, stays},
        {true, B::First, 3, 0},  {true, B::Last, 3, 9},      {true, B::Next, 3, 4},
        {true, B::Prev, 3, 2},   {true, B::Next, 9, stays},  {true, B::Prev, 0, stays},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reversed << " " << int(c.button) << " " << c.n);
        EXPECT_EQ(SingleViewTarget(c.button, c.n, 10, c.reversed), c.target);
    }
}

TEST(PictureViewerRules, GalleryPagesStopAtAFullLastPage)
{
    const struct
    {
        bool reversed;
        PictureButton button;
        int first;
        int count;
        int target;
    } cases[] = {
        // Ten pictures: forward from the first page shows 5 to 10, not 7 to 12.
        {false, B::Prev, 0, 10, 4}, {false, B::Next, 4, 10, 0},  {false, B::First, 0, 10, 4},
        {false, B::Last, 4, 10, 0}, {false, B::Next, 0, 10, 0},  {false, B::Prev, 4, 10, 4},
        {true, B::Next, 0, 10, 4},  {true, B::Prev, 4, 10, 0},   {true, B::First, 4, 10, 0},
        {true, B::Last, 0, 10, 4},  {true, B::Next, 0, 20, 6},   {true, B::Next, 12, 20, 14},
        {true, B::Prev, 14, 20, 8}, {false, B::Prev, 6, 20, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.reversed << " " << int(c.button) << " " << c.first << " of " << c.count);
        EXPECT_EQ(GalleryPageTarget(c.button, c.first, 6, c.count, c.reversed), c.target);
    }
}

TEST(PictureViewerRules, GalleryTilesFillTheirRowsFromTheBooksSide)
{
    // A window of 9000 x 7335 twips under a 1335-twip header: the area is 8880 x 5880 from
    // (60, 1395); three tiles a row are 2920 wide, two 4410; two rows are 2910 high.
    const int top = 1395, lower = 1395 + 5880 - 2910;
    const struct
    {
        int tiles;
        bool reversed;
        QList<int> slots;
        QList<QPoint> places;
    } cases[] = {
        {2, false, {0, 1}, {{60, top}, {4530, top}}},
        {2, true, {1, 0}, {{60, top}, {4530, top}}},
        {3, true, {2, 1, 0}, {{60, top}, {3040, top}, {6020, top}}},
        {4, false, {0, 1, 2, 3}, {{60, top}, {4530, top}, {60, lower}, {4530, lower}}},
        {4, true, {1, 0, 3, 2}, {{60, top}, {4530, top}, {60, lower}, {4530, lower}}},
        // Five in a right-to-left book: 3 2 1 on top, 5 4 under the two right-hand tiles.
        {5,
         true,
         {2, 1, 0, 4, 3},
         {{60, top}, {3040, top}, {6020, top}, {3040, lower}, {6020, lower}}},
        {5,
         false,
         {0, 1, 2, 3, 4},
         {{60, top}, {3040, top}, {6020, top}, {60, lower}, {3040, lower}}},
        {6,
         true,
         {2, 1, 0, 5, 4, 3},
         {{60, top}, {3040, top}, {6020, top}, {60, lower}, {3040, lower}, {6020, lower}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tiles << " reversed " << c.reversed);
        EXPECT_EQ(TileSlotsFor(c.tiles, c.reversed), c.slots);
        const QList<QRect> places = GalleryTilePlaces(c.tiles, c.reversed, 9000, 7335, 1335);
        ASSERT_EQ(places.size(), c.tiles);
        for (int i = 0; i < c.tiles; ++i) {
            EXPECT_EQ(places[i].topLeft(), c.places[i]) << "tile " << i;
            EXPECT_EQ(places[i].size(),
                      c.tiles <= 3 ? QSize(c.tiles == 2 ? 4410 : 2920, 5880)
                                   : QSize(c.tiles == 4 ? 4410 : 2920, 2910));
        }
    }
    EXPECT_EQ(LastTileFor(1), 0);
    EXPECT_EQ(LastTileFor(4), 3);
    EXPECT_EQ(LastTileFor(40), 5);
}

TEST(PictureViewerRules, ZoomDoublesAndHalvesWithinItsLimits)
{
    QList<int> shown;
    std::optional<PictureScale> scale = PictureScale {100, 100};
    while (const auto next = ZoomedIn(*scale)) {
        scale = next;
        shown << ZoomPercent(*scale);
    }
    EXPECT_EQ(shown, (QList<int> {200, 400, 800, 1600}));
    shown.clear();
    scale = PictureScale {100, 100};
    while (const auto next = ZoomedOut(*scale)) {
        scale = next;
        shown << ZoomPercent(*scale);
    }
    // The label shows the whole part of 12.5 and 6.25.
    EXPECT_EQ(shown, (QList<int> {50, 25, 12, 6}));

    // Large values halve the other one, so neither passes 32767.
    EXPECT_EQ(ZoomedIn({20000, 4000}), (PictureScale {20000, 2000}));
    EXPECT_EQ(ZoomedOut({4000, 20000}), (PictureScale {2000, 20000}));
    EXPECT_EQ(ZoomedIn({16384, 1}), std::nullopt);
}

TEST(PictureViewerRules, ZoomBoxTakesSevenToSixteenHundredPercent)
{
    const struct
    {
        const char* text;
        std::optional<int> percent;
    } cases[] = {
        {"7%", 7},        {"1600%", 1600}, {"150%", 150},    {"6.5", 7},
        {"1600.4", 1600}, {"5%", stays},   {"2000%", stays}, {"1600.6", stays},
        {"abc", stays},   {"", stays},     {"-100%", stays},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomBoxPercent(QString::fromUtf8(c.text)), c.percent) << c.text;
}

TEST(PictureViewerRules, FitAndPlaceCentresThePictureOrFillsTheArea)
{
    // 15 twips a pixel; a window of 15000 x 12000 twips with a 1335 header.
    const PictureArea area {15000, 12000, 1335, 15, 15};
    const struct
    {
        const char* name;
        int width;
        int height;
        bool fitting;
        PictureScale scale;
        PicturePlacement expected;
    } cases[] = {
        // Height rules: s = (12000 - 1335 - 120) / (1000 * 15) = 0.703, so 70%: a picture of
        // 490 x 700 pixels, a control of 494 x 704 centred across and filling the height.
        {"fitted tall", 700, 1000, true, {}, {{70, 100}, false, {3795, 1395, 7410, 10545}}},
        // Width rules: s = 14880 / (2000 * 15) = 0.496, 49%: 980 x 245 pixels, centred both ways.
        {"fitted wide", 2000, 500, true, {}, {{49, 100}, false, {120, 4800, 14760, 3735}}},
        // Zoomed past the window: the control fills the area, with scroll bars.
        {"zoomed", 700, 1000, false, {200, 100}, {{200, 100}, true, {60, 1395, 14880, 10545}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PicturePlacement p = FitAndPlaceGeometry(area, c.width, c.height, c.fitting, c.scale);
        EXPECT_EQ(p.scale, c.expected.scale);
        EXPECT_EQ(p.scrollBars, c.expected.scrollBars);
        EXPECT_EQ(p.control, c.expected.control);
    }
}

TEST(PictureViewerRules, LabelsInBothLanguages)
{
    test::FreshProgram program;
    appState().HebrewInterface = false;
    EXPECT_EQ(PictureHeaderText(3, QStringLiteral("Concept")),
              QStringLiteral("Pictures Associated with the Concept"));
    EXPECT_EQ(PictureHeaderText(1, QStringLiteral("Reference")),
              QStringLiteral("Picture Associated with the Reference"));
    EXPECT_EQ(PictureIndexText(true, 4, 5, 0, 10), QStringLiteral("Pictures 5-10 of 10"));
    EXPECT_EQ(PictureIndexText(true, 0, 3, 0, 4), QStringLiteral("Pictures 1-4 of 4"));
    EXPECT_EQ(PictureIndexText(false, 4, 5, 6, 10), QStringLiteral("Picture 7 of 10"));
    EXPECT_EQ(SizeLabelText(150), QStringLiteral("Size = 150%"));

    appState().HebrewInterface = true;
    EXPECT_EQ(PictureHeaderText(3, QStringLiteral("מושג")),
              QStringLiteral("תמונות משוייכות למושג"));
    EXPECT_EQ(PictureHeaderText(1, QStringLiteral("מיקום")),
              QStringLiteral("תמונה משוייכת למיקום"));
    EXPECT_EQ(PictureIndexText(true, 4, 5, 0, 10), QStringLiteral("תמונות 5-10 מתוך 10"));
    EXPECT_EQ(SizeLabelText(150), QStringLiteral("גודל = %150"));
}

TEST(PictureViewerRules, PrintedPictureShrinksToTheRoomLeftOnThePage)
{
    // A printer of 600 dpi (2.4 twips a pixel) and a screen of 96 dpi; a page 11520 twips
    // wide. 90% of the width is 10368 twips = 4320 printer pixels.
    PrintedPictureArea area {11520, 15840, 1440, 2.4, 2.4, 15, 15};
    QRectF r = PrintedPictureRect(area, 300, 300);
    EXPECT_DOUBLE_EQ(r.width(), 4320);
    EXPECT_DOUBLE_EQ(r.height(), 4320);
    EXPECT_DOUBLE_EQ(r.left(), (4800 - 4320) / 2.0);
    EXPECT_DOUBLE_EQ(r.top(), 600);

    // Little room left: 95% of (15840 - 12000) twips = 1520 pixels; both sides shrink alike.
    area.currentY = 12000;
    r = PrintedPictureRect(area, 200, 100);
    EXPECT_NEAR(r.height(), 1520, 1e-9);
    EXPECT_NEAR(r.width(), 4320 * 1520 / 2160.0, 1e-9);
    EXPECT_NEAR(r.left(), (4800 - r.width()) / 2, 1e-9);
}

} // namespace
} // namespace tavlino
