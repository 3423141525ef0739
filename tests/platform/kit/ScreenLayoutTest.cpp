/*
 * Checks with tables of window sizes that ScreenLayout centres a 4:3 picture in the window and
 * turns window points into stylus points from (0, 0) to (319, 239).
 */
#include "platform/kit/ScreenLayout.h"

#include <gtest/gtest.h>

TEST(ScreenLayout, ThePictureKeepsItsAspectCentredInTheWindow)
{
    // At 1920 x 1080 the height limits the picture: 1080 * 4 / 3 = 1440 wide, with (1920 - 1440) /
    // 2 = 240 left on either side. At 1280 x 1024 the width does: 960 high, 32 above and below.
    struct Case {
        int width, height;
        RECT picture;
    } cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1920, 1080, {240, 0, 1680, 1080}},
        {1280, 1024, {0, 32, 1280, 992}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        RECT picture = ScreenLayout(c.width, c.height).Picture();
        EXPECT_EQ(picture.left, c.picture.left) << c.width << "x" << c.height;
        EXPECT_EQ(picture.top, c.picture.top) << c.width << "x" << c.height;
        EXPECT_EQ(picture.right, c.picture.right) << c.width << "x" << c.height;
        EXPECT_EQ(picture.bottom, c.picture.bottom) << c.width << "x" << c.height;
    }
}

TEST(ScreenLayout, WindowPointsBecomeHalfResolutionStylusPoints)
{
    // Fractions are cut: 500 * 240 / 1080 = 111.1 gives 111. Points outside the picture go to its
    // nearest edge, and an empty window gives (0, 0) although its picture has no width to divide
    // by.
    struct Case {
        int width, height, x, y;
        POINT stylus;
    } cases[] = {
        {640, 480, 0, 0, {0, 0}},
        {640, 480, 639, 479, {319, 239}},
        {640, 480, 201, 121, {100, 60}},
        {1280, 960, 1279, 959, {319, 239}},
        {1280, 960, 640, 480, {160, 120}},
        {1920, 1080, 240, 0, {0, 0}},
        {1920, 1080, 100, 500, {0, 111}},      // left of the picture: its edge
        {1920, 1080, 1900, 1079, {319, 239}},  // right of the picture
        {1920, 1080, -50, -50, {0, 0}},
        {0, 0, 10, 10, {0, 0}},
    };
    for (const Case& c : cases) {
        POINT stylus = ScreenLayout(c.width, c.height).ToStylus(c.x, c.y);
        EXPECT_EQ(stylus.x, c.stylus.x) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        EXPECT_EQ(stylus.y, c.stylus.y) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
}
