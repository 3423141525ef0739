// The frames on a window's pixels: the first fills the window, black beside the picture, each
// frame pixel on the window pixels that show it; an unchanged frame writes nothing; a change is
// drawn and reported as the window rectangle of the stretches of 32 columns and the rows it
// touches; a new window size or a forgotten picture draws everything again.

#include "platform/drivers/FrameScaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

constexpr uint32_t kPoison = 0xDEADBEEF;

class FrameScaling : public ::testing::Test {
protected:
    FrameScaling() : frame(640 * 480)
    {
        // Every frame pixel its own value: its row in the top bits, its column in the bottom.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                frame[static_cast<size_t>(y) * 640 + x] = static_cast<uint16_t>((y << 7) ^ x);
        std::vector<uint32_t> colours(0x10000);
        std::iota(colours.begin(), colours.end(), 0x01000000u);
        scaler.UseColours(colours);
    }

    std::vector<RECT> Show(int width, int height)
    {
        if (window.size() != static_cast<size_t>(width) * height || width != windowWidth) {
            window.assign(static_cast<size_t>(width) * height, kPoison);
            windowWidth = width;
            windowHeight = height;
        }
        return scaler.Show(frame.data(), 640, Pixels());
    }
    WindowPixels Pixels()
    {
        return WindowPixels{reinterpret_cast<uint8_t*>(window.data()), windowWidth * 4, windowWidth, windowHeight, 4};
    }
    uint32_t At(int x, int y) const { return window[static_cast<size_t>(y) * windowWidth + x]; }
    static uint32_t ColourOf(uint16_t pixel) { return 0x01000000u + pixel; }
    uint16_t FramePixel(int x, int y) const { return frame[static_cast<size_t>(y) * 640 + x]; }
    void Poison() { window.assign(window.size(), kPoison); }

    std::vector<uint16_t> frame;
    std::vector<uint32_t> window;
    int windowWidth = 0;
    int windowHeight = 0;
    FrameScaler scaler;
};

TEST_F(FrameScaling, TheFirstFrameFillsTheWindowWithThePictureScaledAndBlackBars)
{
    const std::vector<RECT> changed = Show(1920, 1080);

    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].left, 0);
    EXPECT_EQ(changed[0].right, 1920);
    EXPECT_EQ(changed[0].bottom, 1080);
    // 2.25 window pixels a frame pixel, the picture 1440 wide in the middle.
    for (int y : {0, 539, 1079}) {
        EXPECT_EQ(At(0, y), 0u);
        EXPECT_EQ(At(239, y), 0u);
        EXPECT_EQ(At(1680, y), 0u);
        EXPECT_EQ(At(1919, y), 0u);
    }
    EXPECT_EQ(At(240, 0), ColourOf(FramePixel(0, 0)));
    EXPECT_EQ(At(1679, 1079), ColourOf(FramePixel(639, 479)));
    EXPECT_EQ(At(240 + 9, 9), ColourOf(FramePixel(4, 4)));
    EXPECT_EQ(At(240 + 10, 10), ColourOf(FramePixel(4, 4)));
}

TEST_F(FrameScaling, AnUnchangedFrameWritesNothingAndReportsNothing)
{
    Show(1280, 960);
    Poison();
    EXPECT_TRUE(Show(1280, 960).empty());
    for (uint32_t pixel : window)
        ASSERT_EQ(pixel, kPoison);
}

TEST_F(FrameScaling, AChangeIsDrawnAndReportedAsTheWindowPixelsOfItsStretchesOfColumns)
{
    Show(1280, 960);
    Poison();
    frame[static_cast<size_t>(100) * 640 + 200] = 7;
    frame[static_cast<size_t>(101) * 640 + 203] = 9;
    frame[static_cast<size_t>(300) * 640 + 0] = 11;

    const std::vector<RECT> changed = Show(1280, 960);

    // Frame columns 192 to 223 of rows 100 and 101, and 0 to 31 of row 300, twice as large.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].left, 384);
    EXPECT_EQ(changed[0].top, 200);
    EXPECT_EQ(changed[0].right, 448);
    EXPECT_EQ(changed[0].bottom, 204);
    EXPECT_EQ(changed[1].left, 0);
    EXPECT_EQ(changed[1].top, 600);
    EXPECT_EQ(changed[1].right, 64);
    EXPECT_EQ(changed[1].bottom, 602);
    EXPECT_EQ(At(400, 200), ColourOf(7));
    EXPECT_EQ(At(401, 201), ColourOf(7));
    EXPECT_EQ(At(407, 203), ColourOf(9));
    EXPECT_EQ(At(1, 601), ColourOf(11));
    EXPECT_EQ(At(384, 200), ColourOf(FramePixel(192, 100)));
    size_t written = 0;
    for (uint32_t pixel : window)
        written += pixel != kPoison;
    EXPECT_EQ(written, 64u * 4 + 64 * 2);
}

TEST_F(FrameScaling, ChangesFarApartOnTheSameRowsAreSentApart)
{
    Show(640, 480);
    for (int y = 270; y <= 280; ++y) {
        frame[static_cast<size_t>(y) * 640 + 120] = 1;
        frame[static_cast<size_t>(y) * 640 + 500] = 2;
    }

    const std::vector<RECT> changed = Show(640, 480);

    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].left, 96);
    EXPECT_EQ(changed[0].right, 128);
    EXPECT_EQ(changed[1].left, 480);
    EXPECT_EQ(changed[1].right, 512);
    for (const RECT& rect : changed) {
        EXPECT_EQ(rect.top, 270);
        EXPECT_EQ(rect.bottom, 281);
    }
}

TEST_F(FrameScaling, ANewWindowSizeOrAForgottenPictureDrawsEverythingAgain)
{
    Show(640, 480);
    EXPECT_EQ(Show(800, 600).size(), 1u);
    EXPECT_EQ(At(799, 599), ColourOf(FramePixel(639, 479)));
    scaler.Forget();
    Poison();
    const std::vector<RECT> changed = Show(800, 600);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].right, 800);
    EXPECT_EQ(At(0, 0), ColourOf(FramePixel(0, 0)));
}

TEST_F(FrameScaling, TwoBytePixelsTakeTheLowHalfOfTheirColour)
{
    std::vector<uint16_t> small(640 * 480, 0xFFFF);
    scaler.Show(frame.data(), 640, WindowPixels{reinterpret_cast<uint8_t*>(small.data()), 640 * 2, 640, 480, 2});
    EXPECT_EQ(small[0], static_cast<uint16_t>(ColourOf(FramePixel(0, 0))));
    EXPECT_EQ(small[479 * 640 + 639], static_cast<uint16_t>(ColourOf(FramePixel(639, 479))));
}

}  // namespace
