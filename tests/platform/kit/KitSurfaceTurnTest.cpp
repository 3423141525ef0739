/*
 * Checks the turning and zooming blits of KitSurface pixel by pixel. The angle goes in fx.value[2]
 * in hundredths of a degree and the zoom in fx.value[3] in percent, each with its own flag.
 * Quarter turns run as a table of angles and expected mappings; the other tests cover stretching,
 * clipping, both effects together and pixels that must stay untouched. Expected values are worked
 * out backwards, from a destination pixel to the source pixel that lands on it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "os/KitStatus.h"
#include "tests/platform/kit/KitTestSurfaces.h"

namespace {

constexpr int N = 4;

struct QuarterTurn {
    int hundredths;
    // The source pixel that lands on destination (x, y).
    std::function<Pixel(int x, int y)> expected;
};

class KitSurfaceQuarterTurnTest : public ::testing::TestWithParam<QuarterTurn> {};

TEST_P(KitSurfaceQuarterTurnTest, QuarterTurnsMoveEveryPixelExactly)
{
    KitContext context;
    KitSurface source(&context), dest(&context);
    FillNumbered(&source, N, N);
    dest.Create(0x101, N, N);
    KitBlitFx fx{};
    fx.value[2] = GetParam().hundredths;
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &source, nullptr, KIT_FX_ROTATE, &fx));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            EXPECT_EQ(GetParam().expected(x, y), dest.Row(y)[x]) << x << "," << y;
}

// A growing angle turns clockwise on the screen: the top-left corner goes to the top right.
Pixel Turned90(int x, int y) { return Numbered(y, N - 1 - x); }
Pixel Turned180(int x, int y) { return Numbered(N - 1 - x, N - 1 - y); }
// Destination (0, 0) reads source (3, 0), so the top-right corner goes to the top left.
Pixel Turned270(int x, int y) { return Numbered(N - 1 - y, x); }
Pixel Unturned(int x, int y) { return Numbered(x, y); }

// Angles outside one turn must act as their remainder: 45000 - 36000 = 9000, -9000 + 36000 =
// 27000, and both -36000 and 72000 come to 0.
INSTANTIATE_TEST_SUITE_P(Angles, KitSurfaceQuarterTurnTest,
                         ::testing::Values(QuarterTurn{9000, Turned90}, QuarterTurn{18000, Turned180},
                                           QuarterTurn{27000, Turned270}, QuarterTurn{-9000, Turned270},
                                           QuarterTurn{45000, Turned90}, QuarterTurn{-36000, Unturned},
                                           QuarterTurn{72000, Unturned}));

struct KitSurfaceTurnTest : ::testing::Test {
    KitContext context;
    KitSurface dest{&context};
    KitSurface source{&context};
};

TEST_F(KitSurfaceTurnTest, EighthTurnLeavesTheCornersItDoesNotCover)
{
    FillWith(&source, 8, 8, 0xFFFF);
    // A background that is neither black nor white tells an untouched pixel from one drawn in
    // either colour.
    FillWith(&dest, 8, 8, 0x0841);
    KitBlitFx fx{};
    fx.value[2] = 4500;
    dest.Blit(nullptr, &source, nullptr, KIT_FX_ROTATE, &fx);
    // The corner pixel's centre lies 3.5 * 1.414 = 4.95 from the middle; turned back by 45 degrees
    // that falls on a source axis, past the half width of 4, so nothing is drawn there.
    EXPECT_EQ(0x0841, dest.Row(0)[0]);
    EXPECT_EQ(0x0841, dest.Row(0)[7]);
    EXPECT_EQ(0x0841, dest.Row(7)[0]);
    EXPECT_EQ(0x0841, dest.Row(7)[7]);
    EXPECT_EQ(0xFFFF, dest.Row(3)[3]);
    EXPECT_EQ(0xFFFF, dest.Row(0)[3]);
}

TEST_F(KitSurfaceTurnTest, UnreducedAndNegativeAnglesTurnAsTheirRemainder)
{
    FillNumbered(&source, 9, 9);
    KitSurface reduced(&context);
    dest.Create(0x101, 9, 9);
    reduced.Create(0x101, 9, 9);
    KitBlitFx fx{};
    fx.value[2] = 34200;  // 342 degrees
    reduced.Blit(nullptr, &source, nullptr, KIT_FX_ROTATE, &fx);
    // Comes to -73800. The % operator keeps the sign and gives -1800, so -18 degrees has to end up
    // as the same turn as 342.
    fx.value[2] = 34200 - 3 * 36000;
    dest.Blit(nullptr, &source, nullptr, KIT_FX_ROTATE, &fx);
    // The two pictures only have to agree, so no expected pixels need listing for an angle that is
    // not a quarter turn.
    EXPECT_EQ(Picture(reduced), Picture(dest));
}

TEST_F(KitSurfaceTurnTest, TurnIsAboutTheDestinationRectanglesCentreAndStretched)
{
    FillNumbered(&source, 2, 2);
    FillWith(&dest, 6, 6, 0);
    RECT d;
    // Right and bottom are exclusive: the rectangle covers pixels 1 to 4, which doubles the 2 x 2
    // source.
    SetRect(&d, 1, 1, 5, 5);
    KitBlitFx fx{};
    fx.value[2] = 9000;
    ASSERT_EQ(S_OK, dest.Blit(&d, &source, nullptr, KIT_FX_ROTATE, &fx));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 5;
            // Destination (1, 1) reads source (0, 1), the bottom-left pixel that a clockwise
            // quarter turn brings to the top left. The divisions by 2 spread each source pixel
            // over a 2 x 2 block.
            const Pixel want = inside ? Numbered((y - 1) / 2, 1 - (x - 1) / 2) : 0;
            EXPECT_EQ(want, dest.Row(y)[x]) << x << "," << y;
        }
}

TEST_F(KitSurfaceTurnTest, ZoomOfZeroOrBelowDrawsNothing)
{
    FillWith(&source, 4, 4, 0xFFFF);
    for (int zoom : {0, -50}) {
        for (unsigned flags : {KIT_FX_ZOOM, KIT_FX_ROTATE | KIT_FX_ZOOM}) {
            FillWith(&dest, 4, 4, 0x0841);
            KitBlitFx fx{};
            fx.value[2] = 4500;
            fx.value[3] = zoom;
            // Having nothing to draw is no error: the blit gives S_OK and the background stays,
            // with or without a turn.
            EXPECT_EQ(S_OK, dest.Blit(nullptr, &source, nullptr, flags, &fx));
            EXPECT_EQ(Picture(dest), std::vector<std::vector<Pixel>>(4, std::vector<Pixel>(4, 0x0841)));
        }
    }
}

TEST_F(KitSurfaceTurnTest, HalfZoomShrinksAboutTheCentreAndLeavesTheRest)
{
    FillNumbered(&source, 4, 4);
    FillWith(&dest, 4, 4, 0);
    KitBlitFx fx{};
    fx.value[3] = 50;
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &source, nullptr, KIT_FX_ZOOM, &fx));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // At half size the picture covers only pixels 1 and 2 each way. The centre of pixel 1
            // is 0.5 before the middle, which is 1 in the source, so it reads 2 - 1 = column 1;
            // pixel 2 reads column 3.
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(inside ? Numbered(2 * x - 1, 2 * y - 1) : 0, dest.Row(y)[x]) << x << "," << y;
        }
}

TEST_F(KitSurfaceTurnTest, DoubleZoomShowsTheMiddleCutToTheRectangle)
{
    FillNumbered(&source, 4, 4);
    dest.Create(0x101, 4, 4);
    KitBlitFx fx{};
    fx.value[3] = 200;
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &source, nullptr, KIT_FX_ZOOM, &fx));
    // The picture would be 8 x 8, so only its middle fits: x = 0 lies 1.5 before the centre, 0.75
    // in the source, and reads 2 - 0.75 = 1.25, column 1.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Numbered(1 + x / 2, 1 + y / 2), dest.Row(y)[x]) << x << "," << y;
}

TEST_F(KitSurfaceTurnTest, TurnedAndZoomedTogetherMatchesZoomThenTurn)
{
    FillNumbered(&source, 4, 4);
    dest.Create(0x101, 4, 4);
    KitBlitFx fx{};
    fx.value[2] = 9000;
    fx.value[3] = 200;
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &source, nullptr, KIT_FX_ROTATE | KIT_FX_ZOOM, &fx));
    // Only the middle 2 x 2 source pixels show, turned clockwise: destination (0, 0) reads source
    // (1, 2), the lower left of those four.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Numbered(1 + y / 2, 2 - x / 2), dest.Row(y)[x]) << x << "," << y;
}

TEST_F(KitSurfaceTurnTest, TurnedBlitIsClippedAtTheClipRectangle)
{
    FillNumbered(&source, N, N);
    FillWith(&dest, N, N, 0);
    RECT clip;
    SetRect(&clip, 0, 0, 2, N);
    dest.SetClipRect(&clip);
    RECT d;
    // Half of the rectangle lies left of the surface. The turn keeps the centre of the whole
    // rectangle, so columns 0 and 1 show columns 2 and 3 of the turned picture.
    SetRect(&d, -2, 0, 2, N);
    KitBlitFx fx{};
    fx.value[2] = 9000;
    ASSERT_EQ(S_OK, dest.Blit(&d, &source, nullptr, KIT_FX_ROTATE, &fx));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            EXPECT_EQ(x < 2 ? Turned90(x + 2, y) : 0, dest.Row(y)[x]) << x << "," << y;
}

}  // namespace
