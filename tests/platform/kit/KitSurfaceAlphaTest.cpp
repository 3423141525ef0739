/*
 * Checks blending a colour surface onto a destination through a second surface that holds a weight
 * for each pixel. The weight is read from the mask's green bits, may be scaled by an opacity from
 * the effect block, and decides how far a destination pixel moves towards the colour. Small
 * one-row surfaces make each outcome readable by hand. A last test compares blits of whole
 * surfaces with the same blits done one pixel at a time.
 */
#include <gtest/gtest.h>

#include "os/KitStatus.h"
#include "tests/platform/kit/KitTestSurfaces.h"

namespace {

// Every test starts with white colour, mask greys of 0, 128 and 255, and a destination of 0x0841,
// which is red 1, green 2 and blue 1. That value is neither black nor white, so an untouched pixel
// can be told from a drawn one.
struct KitSurfaceAlphaTest : ::testing::Test {
    KitContext context;
    KitSurface dest{&context};
    KitSurface colour{&context};
    KitSurface alpha{&context};

    void SetUp() override
    {
        FillWith(&colour, 3, 1, 0xFFFF);
        alpha.Create(0x101, 3, 1);
        alpha.Row(0)[0] = GreyPixel(0);
        alpha.Row(0)[1] = GreyPixel(128);
        alpha.Row(0)[2] = GreyPixel(255);
        FillWith(&dest, 3, 1, 0x0841);
    }
};

TEST_F(KitSurfaceAlphaTest, WeightZeroLeavesFullWeightCopiesMiddleWeightBlends)
{
    ASSERT_EQ(S_OK, dest.BlitAlpha(nullptr, &colour, nullptr, &alpha, nullptr, 0, nullptr));
    EXPECT_EQ(0x0841, dest.Row(0)[0]);
    EXPECT_EQ(0xFFFF, dest.Row(0)[2]);
    // Grey 128 gives a weight of 16 out of 31. The three fields are unpacked as five, six and five
    // bits because each is blended in its own range.
    const Pixel middle = dest.Row(0)[1];
    EXPECT_EQ(16u, (middle >> 11) & 0x1Fu);  // about half way from 1 to 31
    EXPECT_EQ(34u, (middle >> 5) & 0x3Fu);   // and from 2 to 63
    EXPECT_EQ(16u, middle & 0x1Fu);
}

TEST_F(KitSurfaceAlphaTest, WeightComesFromTheTopFiveBitsOfGreenOnly)
{
    alpha.Row(0)[0] = 0xF83F;  // red, blue and the lowest green bit set: weight 0
    alpha.Row(0)[1] = 0x07C0;  // green's top five bits only: full weight
    ASSERT_EQ(S_OK, dest.BlitAlpha(nullptr, &colour, nullptr, &alpha, nullptr, 0, nullptr));
    EXPECT_EQ(0x0841, dest.Row(0)[0]);
    EXPECT_EQ(0xFFFF, dest.Row(0)[1]);
}

TEST_F(KitSurfaceAlphaTest, OpacityScalesTheWeight)
{
    KitBlitFx fx{};
    // The opacity is read from value[0] when KIT_FX_OPACITY is given. Over a black destination the
    // result is simply the scaled colour: 0x7BEF is red 15, green 31 and blue 15, about half of
    // white.
    fx.value[0] = 128;
    FillWith(&dest, 3, 1, 0);
    ASSERT_EQ(S_OK, dest.BlitAlpha(nullptr, &colour, nullptr, &alpha, nullptr, KIT_FX_OPACITY, &fx));
    EXPECT_EQ(0, dest.Row(0)[0]);
    EXPECT_EQ(0x7BEF, dest.Row(0)[2]);  // full weight at half opacity
    EXPECT_LT(dest.Row(0)[1], 0x7BEF);
    EXPECT_GT(dest.Row(0)[1], 0);
}

TEST_F(KitSurfaceAlphaTest, OpacityOfZeroOrOutsideTheRangeDrawsNothing)
{
    // Values above 255 are not clamped: 256 taken as 255 would turn pixel 2 white, as its mask
    // weight is full. Nothing is drawn in any round, so the destination needs no refill.
    for (int opacity : {0, -40, 256, 260}) {
        KitBlitFx fx{};
        fx.value[0] = opacity;
        dest.BlitAlpha(nullptr, &colour, nullptr, &alpha, nullptr, KIT_FX_OPACITY, &fx);
        EXPECT_EQ(0x0841, dest.Row(0)[2]) << opacity;
    }
}

TEST_F(KitSurfaceAlphaTest, ColourAndAlphaAreStretchedEachOnItsOwn)
{
    // Two colour pixels stretch over four columns as 0, 0, 1, 1, while the four mask pixels map
    // one to one as 0, 255, 255, 0. Only columns 1 and 2 are drawn, with one source pixel each.
    // The outer mask columns rely on Create giving black.
    FillNumbered(&colour, 2, 1);
    KitSurface wideAlpha(&context);
    wideAlpha.Create(0x101, 4, 1);
    wideAlpha.Row(0)[1] = GreyPixel(255);
    wideAlpha.Row(0)[2] = GreyPixel(255);
    FillWith(&dest, 4, 1, 0x0841);
    ASSERT_EQ(S_OK, dest.BlitAlpha(nullptr, &colour, nullptr, &wideAlpha, nullptr, 0, nullptr));
    EXPECT_EQ(0x0841, dest.Row(0)[0]);
    EXPECT_EQ(Numbered(0, 0), dest.Row(0)[1]);
    EXPECT_EQ(Numbered(1, 0), dest.Row(0)[2]);
    EXPECT_EQ(0x0841, dest.Row(0)[3]);
}

TEST_F(KitSurfaceAlphaTest, GlyphRectanglesPickTheSameColumnsFromBothStrips)
{
    FillNumbered(&colour, 4, 1);
    FillWith(&alpha, 4, 1, GreyPixel(255));
    FillWith(&dest, 3, 1, 0);
    RECT d, s;
    // Destination columns 1 and 2 take source columns 2 and 3, and the same source rectangle is
    // used for colour and mask. Column 0 must stay black.
    SetRect(&d, 1, 0, 3, 1);
    SetRect(&s, 2, 0, 4, 1);
    KitBlitFx fx{};
    fx.value[0] = 255;
    ASSERT_EQ(S_OK, dest.BlitAlpha(&d, &colour, &s, &alpha, &s, KIT_FX_OPACITY, &fx));
    EXPECT_EQ(0, dest.Row(0)[0]);
    EXPECT_EQ(Numbered(2, 0), dest.Row(0)[1]);
    EXPECT_EQ(Numbered(3, 0), dest.Row(0)[2]);
}

}  // namespace

namespace {

// Wide rows are blended several pixels at a time; each pixel must come out as it does alone.
TEST(KitSurfaceWideBlendTest, WideRowsBlendEachPixelAsANarrowBlitDoes)
{
    KitContext context;
    KitSurface colour(&context), alpha(&context), wide(&context), narrow(&context);
    // An odd width is no multiple of any even group size, so a row also has leftover pixels at its
    // end to be blended.
    const int w = 37;
    colour.Create(0x101, w, 2);
    alpha.Create(0x101, w, 2);
    wide.Create(0x101, w, 2);
    narrow.Create(0x101, w, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x) {
            colour.Row(y)[x] = static_cast<Pixel>(0x9E37 * (x + 1) + y);
            // Row 0 has weights that rise steadily from 0 to 252. Row 1 has 16 full weights
            // followed by zeros, which covers long runs where pixels are simply copied or left
            // alone.
            alpha.Row(y)[x] = GreyPixel(y == 0 ? (x * 7) % 256 : (x < 16 ? 255 : 0));
            wide.Row(y)[x] = narrow.Row(y)[x] = static_cast<Pixel>(0x5A5A ^ (x * 0x0421));
        }
    // The surfaces are not reset between rounds. Each blend builds on the last result, and both
    // sides must match at every step for the next comparison to mean anything.
    for (int opacity : {255, 200, 77}) {
        KitBlitFx fx{};
        fx.value[0] = opacity;
        wide.BlitAlpha(nullptr, &colour, nullptr, &alpha, nullptr, KIT_FX_OPACITY, &fx);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x) {
                RECT one;
                SetRect(&one, x, y, x + 1, y + 1);
                narrow.BlitAlpha(&one, &colour, &one, &alpha, &one, KIT_FX_OPACITY, &fx);
            }
        EXPECT_EQ(Picture(narrow), Picture(wide)) << opacity;

        // A plain blit with KIT_FX_ALPHA takes one opacity for the whole image from value[1], not
        // value[0], and needs no mask surface.
        fx.value[1] = opacity;
        wide.Blit(nullptr, &colour, nullptr, KIT_FX_ALPHA, &fx);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x) {
                RECT one;
                SetRect(&one, x, y, x + 1, y + 1);
                narrow.Blit(&one, &colour, &one, KIT_FX_ALPHA, &fx);
            }
        EXPECT_EQ(Picture(narrow), Picture(wide)) << opacity;
    }
}

}  // namespace
