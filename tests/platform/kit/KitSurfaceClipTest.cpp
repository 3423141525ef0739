/*
 * Checks what happens when a blit or fill reaches past its destination. With a clip rectangle set,
 * the part inside is drawn and the call succeeds, even if that part is empty. Without one, a
 * rectangle that leaves the surface is refused as a whole with KIT_E_BAD_RECT. Empty or inverted
 * rectangles and bad source rectangles are refused either way, and a refused call leaves every
 * pixel as it was.
 */
#include <gtest/gtest.h>

#include "os/KitStatus.h"
#include "tests/platform/kit/KitTestSurfaces.h"

namespace {

// The picture of a 4x4 destination still holding its fill value, row by row, for comparing the
// whole surface at once.
const std::vector<std::vector<Pixel>> Untouched(4, std::vector<Pixel>(4, 0x0841));

struct EdgeCase {
    const char* edge;
    RECT dest;
    // Where source pixel (0, 0) lands; the 2x2 source is drawn only where it overlaps.
    int left, top;
};

class KitSurfaceEdgeClipTest : public ::testing::TestWithParam<EdgeCase> {};

// In the "left" case the source starts at column -1, so destination column 0 shows source column 1
// (0 - -1 = 1). Column 1 would need source column 2, which does not exist, and keeps its fill.
TEST_P(KitSurfaceEdgeClipTest, BlitReachingPastAnEdgeIsDrawnInPart)
{
    KitContext context;
    KitSurface dest(&context), source(&context);
    FillNumbered(&source, 2, 2);
    FillWith(&dest, 4, 4, 0x0841);
    // A null clip means the whole surface. It still has to be set, because without it these
    // rectangles would be refused.
    dest.SetClipRect(nullptr);
    const EdgeCase& c = GetParam();
    ASSERT_EQ(S_OK, dest.Blit(&c.dest, &source, nullptr, 0, nullptr));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const int sx = x - c.left, sy = y - c.top;
            const bool covered = sx >= 0 && sx < 2 && sy >= 0 && sy < 2;
            EXPECT_EQ(covered ? Numbered(sx, sy) : 0x0841, dest.Row(y)[x]) << c.edge << " " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Edges, KitSurfaceEdgeClipTest,
                         ::testing::Values(EdgeCase{"left", {-1, 1, 1, 3}, -1, 1},
                                           EdgeCase{"top", {1, -1, 3, 1}, 1, -1}, EdgeCase{"right", {3, 1, 5, 3}, 3, 1},
                                           EdgeCase{"bottom", {1, 3, 3, 5}, 1, 3}));

struct KitSurfaceClipTest : ::testing::Test {
    KitContext context;
    KitSurface dest{&context};
    KitSurface source{&context};
};

TEST_F(KitSurfaceClipTest, StretchedBlitCutAtTheClipKeepsItsScale)
{
    FillNumbered(&source, 2, 2);
    FillWith(&dest, 4, 4, 0);
    dest.SetClipRect(nullptr);
    RECT d;
    // The 2x2 source covers 4x4 pixels, two for each source pixel, and only the lower right
    // quarter is visible. Destination (0, 0) is two pixels into the rectangle, so it shows source
    // pixel 2 / 2 = 1. Scaling to the visible part instead would show source pixel (0, 0) there.
    SetRect(&d, -2, -2, 2, 2);
    ASSERT_EQ(S_OK, dest.Blit(&d, &source, nullptr, 0, nullptr));
    EXPECT_EQ(Numbered(1, 1), dest.Row(0)[0]);
    EXPECT_EQ(Numbered(1, 1), dest.Row(1)[1]);
    EXPECT_EQ(0, dest.Row(2)[2]);
}

TEST_F(KitSurfaceClipTest, ClipRectangleInsideTheSurfaceLimitsBlitsAndFills)
{
    FillWith(&source, 4, 4, 0xFFFF);
    FillWith(&dest, 4, 4, 0);
    RECT clip;
    SetRect(&clip, 1, 1, 3, 3);
    dest.SetClipRect(&clip);
    dest.Blit(nullptr, &source, nullptr, 0, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(inside ? 0xFFFF : 0, dest.Row(y)[x]) << x << "," << y;
        }
    // A null rectangle asks for the whole surface, but the clip still limits it to columns and
    // rows 1 and 2.
    dest.FillRect(nullptr, 0x0000FF, 0, nullptr);
    EXPECT_EQ(0xF800, dest.Row(2)[2]);
    EXPECT_EQ(0, dest.Row(3)[3]);
}

TEST_F(KitSurfaceClipTest, BlitWhollyOutsideTheClipDrawsNothingAndSucceeds)
{
    FillNumbered(&source, 2, 2);
    FillWith(&dest, 4, 4, 0x0841);
    dest.SetClipRect(nullptr);
    RECT d;
    // Right and bottom edges are exclusive, so a rectangle starting at column 4 of a surface four
    // wide has no pixel in common with it.
    SetRect(&d, 4, 0, 6, 2);
    EXPECT_EQ(S_OK, dest.Blit(&d, &source, nullptr, 0, nullptr));
    EXPECT_EQ(Untouched, Picture(dest));
}

// One rectangle pair that must be refused. The flag tells whether the destination has a clip,
// since some rectangles are wrong only without one.
struct BadRectCase {
    const char* what;
    bool destClipped;
    RECT dest;
    RECT source;  // on a 2x2 source
};

class KitSurfaceBadRectTest : public ::testing::TestWithParam<BadRectCase> {};

// The same pair goes through the plain, the turned and zoomed, and the mask blit, so all three
// must apply the same checks before they draw.
TEST_P(KitSurfaceBadRectTest, BlitsDrawNothingAndReportABadRectangle)
{
    KitContext context;
    KitSurface dest(&context), source(&context), alpha(&context);
    FillNumbered(&source, 2, 2);
    FillWith(&alpha, 2, 2, 0xFFFF);
    FillWith(&dest, 4, 4, 0x0841);
    const BadRectCase& c = GetParam();
    if (c.destClipped)
        dest.SetClipRect(nullptr);
    EXPECT_EQ(KIT_E_BAD_RECT, dest.Blit(&c.dest, &source, &c.source, 0, nullptr)) << c.what;
    KitBlitFx fx{};
    // The angle is in hundredths of a degree, so this is 45 degrees, and value[3] is the zoom.
    // Both are valid, which leaves the rectangle as the reason for the refusal.
    fx.value[2] = 4500;
    fx.value[3] = 100;
    EXPECT_EQ(KIT_E_BAD_RECT, dest.Blit(&c.dest, &source, &c.source, KIT_FX_ROTATE | KIT_FX_ZOOM, &fx)) << c.what;
    EXPECT_EQ(KIT_E_BAD_RECT, dest.BlitAlpha(&c.dest, &source, &c.source, &alpha, &c.source, 0, nullptr)) << c.what;
    EXPECT_EQ(Untouched, Picture(dest)) << c.what;
}

// The destinations that reach outside are listed without a clip, because a clip would make them
// legal. The empty one is repeated with a clip, and most bad sources have one too, to show that
// clipping excuses neither. For example {3, 0, 5, 2} ends at column 5 of a surface four wide.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, KitSurfaceBadRectTest,
    ::testing::Values(BadRectCase{"empty destination", false, {1, 1, 1, 3}, {0, 0, 2, 2}},
                      BadRectCase{"inverted destination", false, {3, 3, 1, 1}, {0, 0, 2, 2}},
                      BadRectCase{"destination past the left", false, {-1, 0, 1, 2}, {0, 0, 2, 2}},
                      BadRectCase{"destination past the top", false, {0, -1, 2, 1}, {0, 0, 2, 2}},
                      BadRectCase{"destination past the right", false, {3, 0, 5, 2}, {0, 0, 2, 2}},
                      BadRectCase{"destination past the bottom", false, {0, 3, 2, 5}, {0, 0, 2, 2}},
                      BadRectCase{"destination wholly outside", false, {8, 8, 10, 10}, {0, 0, 2, 2}},
                      BadRectCase{"empty destination, clipped", true, {1, 1, 3, 1}, {0, 0, 2, 2}},
                      BadRectCase{"empty source", true, {0, 0, 2, 2}, {1, 0, 1, 2}},
                      BadRectCase{"inverted source", true, {0, 0, 2, 2}, {2, 2, 0, 0}},
                      BadRectCase{"source past its right", true, {0, 0, 2, 2}, {0, 0, 3, 2}},
                      BadRectCase{"source past its top", false, {0, 0, 2, 2}, {0, -1, 2, 2}}));

// The source was never created and is 0 by 0. A null source rectangle stands for the whole image,
// which is empty here and so counts as a bad rectangle.
TEST_F(KitSurfaceClipTest, EmptyImageDrawsNothing)
{
    FillWith(&dest, 4, 4, 0x0841);
    dest.SetClipRect(nullptr);
    RECT d;
    SetRect(&d, 0, 0, 2, 2);
    EXPECT_EQ(KIT_E_BAD_RECT, dest.Blit(&d, &source, nullptr, 0, nullptr));
    EXPECT_EQ(KIT_E_BAD_RECT, dest.BlitAlpha(&d, &source, nullptr, &source, nullptr, 0, nullptr));
    EXPECT_EQ(Untouched, Picture(dest));
}

TEST_F(KitSurfaceClipTest, ClipToTheWholeSurfaceFollowsItsSize)
{
    // The clip is set while the surface still has no size. If it were stored as the size of that
    // moment, the later fill would draw nothing.
    dest.SetClipRect(nullptr);
    FillWith(&dest, 4, 4, 0x0841);
    RECT r;
    SetRect(&r, -2, -2, 8, 8);
    ASSERT_EQ(S_OK, dest.FillRect(&r, 0xFFFFFF, 0, nullptr));
    EXPECT_EQ(Picture(dest), std::vector<std::vector<Pixel>>(4, std::vector<Pixel>(4, 0xFFFF)));
}

// The effect block may be null only when no flag reads from it. A missing one is reported before
// any pixel is written.
TEST_F(KitSurfaceClipTest, BlitsWhoseFlagsNeedAnEffectBlockRefuseAMissingOne)
{
    FillNumbered(&source, 4, 4);
    FillWith(&dest, 4, 4, 0x0841);
    for (unsigned flags : {KIT_FX_ALPHA, KIT_FX_ROTATE, KIT_FX_ZOOM})
        EXPECT_EQ(E_INVALIDARG, dest.Blit(nullptr, &source, nullptr, flags, nullptr)) << flags;
    EXPECT_EQ(E_INVALIDARG, dest.BlitAlpha(nullptr, &source, nullptr, &source, nullptr, KIT_FX_OPACITY, nullptr));
    EXPECT_EQ(Untouched, Picture(dest));
}

TEST_F(KitSurfaceClipTest, FillOutsideAnUnclippedSurfaceIsABadRectangle)
{
    FillWith(&dest, 4, 4, 0x0841);
    RECT r;
    // Columns 2 and 3 would fit, but without a clip the fill is refused whole and not cut to size.
    SetRect(&r, 2, 2, 6, 3);
    EXPECT_EQ(KIT_E_BAD_RECT, dest.FillRect(&r, 0, 0, nullptr));
    EXPECT_EQ(Untouched, Picture(dest));
}

}  // namespace
