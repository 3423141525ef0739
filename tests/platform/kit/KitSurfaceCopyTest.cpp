/*
 * Covers the basics that other surface tests build on: creating and freeing pixels, filling with a
 * colour, and copying without effects. Sources are filled with a value that depends on the
 * position, so a copied pixel shows where it came from.
 */
#include <gtest/gtest.h>

#include "os/KitStatus.h"
#include "tests/platform/kit/KitTestSurfaces.h"

namespace {

struct KitSurfaceCopyTest : ::testing::Test {
    KitContext context;
    KitSurface dest{&context};
    KitSurface source{&context};
};

TEST_F(KitSurfaceCopyTest, NewSurfaceIsEmptyAndCreateGivesBlackPixelsOfThatSize)
{
    EXPECT_EQ(0u, dest.GetWidth());
    EXPECT_EQ(0u, dest.GetHeight());
    ASSERT_EQ(S_OK, dest.Create(0x101, 5, 3));
    EXPECT_EQ(5u, dest.GetWidth());
    EXPECT_EQ(3u, dest.GetHeight());
    // The pitch counts pixels and not bytes: a row of five 16-bit pixels gives 5.
    EXPECT_EQ(5, dest.Pitch());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(0, dest.Row(y)[x]);
    dest.FreePixels();
    EXPECT_EQ(0u, dest.GetWidth());
    EXPECT_EQ(0u, dest.GetHeight());
}

TEST_F(KitSurfaceCopyTest, FillRectPacksBgrColoursAndFillsOnlyTheRectangle)
{
    dest.Create(0x101, 4, 3);
    RECT r;
    SetRect(&r, 1, 1, 3, 2);
    // Fill colours hold red in the lowest byte, while the pixel holds it in the top five bits:
    // 0x0000FF becomes 0xF800 and 0xFF0000 becomes 0x001F. The right and bottom edges are
    // exclusive, so only columns 1 and 2 of row 1 change.
    ASSERT_EQ(S_OK, dest.FillRect(&r, 0x0000FF, 0, nullptr));
    EXPECT_EQ(0xF800, dest.Row(1)[1]);
    EXPECT_EQ(0xF800, dest.Row(1)[2]);
    EXPECT_EQ(0, dest.Row(1)[0]);
    EXPECT_EQ(0, dest.Row(1)[3]);
    EXPECT_EQ(0, dest.Row(0)[1]);
    ASSERT_EQ(S_OK, dest.FillRect(nullptr, 0xFF0000, 0, nullptr));
    EXPECT_EQ(0x001F, dest.Row(2)[3]);
    dest.FillRect(nullptr, 0x00FF00, 0, nullptr);
    EXPECT_EQ(0x07E0, dest.Row(0)[0]);
}

TEST_F(KitSurfaceCopyTest, PlainCopyPlacesEverySourcePixel)
{
    dest.Create(0x101, 6, 5);
    FillNumbered(&source, 3, 2);
    RECT d;
    // The rectangle is as large as the source, so nothing is scaled. Destination (4, 2) must show
    // source (2, 1), the last pixel.
    SetRect(&d, 2, 1, 5, 3);
    ASSERT_EQ(S_OK, dest.Blit(&d, &source, nullptr, 0, nullptr));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            EXPECT_EQ(inside ? Numbered(x - 2, y - 1) : 0, dest.Row(y)[x]) << x << "," << y;
        }
}

TEST_F(KitSurfaceCopyTest, CopyOfASourceRectangleTakesOnlyThatPart)
{
    dest.Create(0x101, 2, 2);
    FillNumbered(&source, 4, 4);
    // Columns 1 and 2 of rows 2 and 3 fill the 2x2 destination exactly. Neither starts at 0 and
    // the two differ, so swapped or ignored offsets would show.
    RECT s;
    SetRect(&s, 1, 2, 3, 4);
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &source, &s, 0, nullptr));
    EXPECT_EQ(Numbered(1, 2), dest.Row(0)[0]);
    EXPECT_EQ(Numbered(2, 2), dest.Row(0)[1]);
    EXPECT_EQ(Numbered(1, 3), dest.Row(1)[0]);
    EXPECT_EQ(Numbered(2, 3), dest.Row(1)[1]);
}

}  // namespace
