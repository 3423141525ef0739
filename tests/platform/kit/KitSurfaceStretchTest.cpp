/*
 * Checks how KitSurface::Blit scales a whole source onto a whole destination, and how its opacity
 * value mixes the two. A test fills the source, creates the destination, blits and reads the
 * pixels back row by row. Numbered sources show which pixel was sampled, flat white ones how much
 * was mixed in.
 */
#include <gtest/gtest.h>

#include "os/KitStatus.h"
#include "tests/platform/kit/KitTestSurfaces.h"

namespace {

struct KitSurfaceStretchTest : ::testing::Test {
    KitContext context;
    KitSurface dest{&context};
    KitSurface source{&context};
};

TEST_F(KitSurfaceStretchTest, StretchUpRepeatsEachSourcePixel)
{
    FillNumbered(&source, 2, 2);
    dest.Create(0x101, 4, 4);
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &source, nullptr, 0, nullptr));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Numbered(x / 2, y / 2), dest.Row(y)[x]) << x << "," << y;
}

TEST_F(KitSurfaceStretchTest, StretchDownSamplesPixelCentres)
{
    FillNumbered(&source, 4, 6);
    dest.Create(0x101, 2, 3);
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &source, nullptr, 0, nullptr));
    // Destination x = 0 has its centre at 0.5 * 2 = 1.0 in the source, so column 1 is expected and
    // not 0; x = 1 gives 3.0, column 3.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(Numbered(2 * x + 1, 2 * y + 1), dest.Row(y)[x]) << x << "," << y;
}

TEST_F(KitSurfaceStretchTest, OnePixelWiderBarRepeatsOneColumn)
{
    // The time bar: a 3-pixel source drawn 4 wide.
    FillNumbered(&source, 3, 1);
    dest.Create(0x101, 4, 1);
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &source, nullptr, 0, nullptr));
    // The four centres fall at 0.375, 1.125, 1.875 and 2.625 in the source; cut to whole numbers
    // they give columns 0, 1, 1, 2.
    EXPECT_EQ(Numbered(0, 0), dest.Row(0)[0]);
    EXPECT_EQ(Numbered(1, 0), dest.Row(0)[1]);
    EXPECT_EQ(Numbered(1, 0), dest.Row(0)[2]);
    EXPECT_EQ(Numbered(2, 0), dest.Row(0)[3]);
}

TEST_F(KitSurfaceStretchTest, OpacityMovesEachPixelPartWayAndFullOpacityCopies)
{
    FillWith(&source, 2, 2, 0xFFFF);
    dest.Create(0x101, 2, 2);
    KitBlitFx fx{};
    fx.value[1] = 128;
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &source, nullptr, KIT_FX_ALPHA, &fx));
    EXPECT_EQ(0x7BEF, dest.Row(1)[1]);  // half of white over black, per field
    // The destination holds 0x7BEF by now, so 0xFFFF shows that 255 replaces what was there.
    fx.value[1] = 255;
    dest.Blit(nullptr, &source, nullptr, KIT_FX_ALPHA, &fx);
    EXPECT_EQ(0xFFFF, dest.Row(0)[0]);
}

TEST_F(KitSurfaceStretchTest, OpacityOfZeroOrOutOfRangeDrawsNothing)
{
    FillWith(&source, 2, 2, 0xFFFF);
    for (int opacity : {0, -40, 260}) {
        // Created anew for each value, so that pixels drawn at one opacity cannot pass for the
        // next one's.
        dest.Create(0x101, 2, 2);
        KitBlitFx fx{};
        fx.value[1] = opacity;
        dest.Blit(nullptr, &source, nullptr, KIT_FX_ALPHA, &fx);
        EXPECT_EQ(0, dest.Row(0)[0]) << opacity;
    }
}

TEST_F(KitSurfaceStretchTest, StretchedOpacityCopyCoversTheWholeDestination)
{
    FillWith(&source, 2, 3, 0xFFFF);
    dest.Create(0x101, 5, 4);
    KitBlitFx fx{};
    fx.value[1] = 128;
    dest.Blit(nullptr, &source, nullptr, KIT_FX_ALPHA, &fx);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(0x7BEF, dest.Row(y)[x]);
}

}  // namespace
