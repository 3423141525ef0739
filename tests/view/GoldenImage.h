#pragma once
// Compares a frame with a reviewed PNG under tests/view/golden/, pixel by pixel within a small
// tolerance on each 8-bit channel. A frame that differs is written beside the test executables
// (golden-actual/<name>.png) to be looked at.
//
// To refresh the golden frames after the art or a drawer changed, run
//     QUORALITH_UPDATE_GOLDEN=1 ctest --test-dir build -R Golden
// then open every rewritten PNG and check it before committing it.

#include "platform/kit/FrameDump.h"
#include "platform/kit/KitSurface.h"
#include "platform/kit/PngImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline constexpr int GOLDEN_TOLERANCE = 6;

inline bool UpdatingGoldenFrames()
{
    const char* update = std::getenv("QUORALITH_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

// A 5-6-5 pixel as the frame dump writes it.
inline void ExpandPixel(Pixel pixel, int rgb[3])
{
    const unsigned red = pixel >> 11;
    const unsigned green = (pixel >> 5) & 0x3F;
    const unsigned blue = pixel & 0x1F;
    rgb[0] = static_cast<int>((red << 3) | (red >> 2));
    rgb[1] = static_cast<int>((green << 2) | (green >> 4));
    rgb[2] = static_cast<int>((blue << 3) | (blue >> 2));
}

inline ::testing::AssertionResult MatchesGolden(const KitSurface& frame, const std::string& name)
{
    const std::string golden = std::string(QUORALITH_SOURCE_DIR) + "/tests/view/golden/" + name + ".png";
    if (UpdatingGoldenFrames()) {
        if (!WriteSurfacePng(golden, frame))
            return ::testing::AssertionFailure() << "cannot write " << golden;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(golden, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    PngImage expected;
    if (!DecodePng(bytes.data(), bytes.size(), &expected))
        return ::testing::AssertionFailure() << "no golden frame " << golden;
    const int width = static_cast<int>(frame.GetWidth());
    const int height = static_cast<int>(frame.GetHeight());
    if (expected.width != width || expected.height != height)
        return ::testing::AssertionFailure()
               << name << ": golden frame is " << expected.width << "x" << expected.height;
    int differing = 0;
    int worst = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int rgb[3];
            ExpandPixel(frame.Row(y)[x], rgb);
            const uint8_t* want = &expected.rgba[(static_cast<size_t>(y) * width + x) * 4];
            int difference = 0;
            for (int c = 0; c < 3; ++c)
                difference = std::max(difference, std::abs(rgb[c] - want[c]));
            if (difference <= GOLDEN_TOLERANCE)
                continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
            worst = std::max(worst, difference);
        }
    }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    const std::string actualFolder = std::string(QUORALITH_TEST_DIR) + "/golden-actual";
    std::filesystem::create_directories(actualFolder);
    WriteSurfacePng(actualFolder + "/" + name + ".png", frame);
    return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ, first at (" << firstX << ", "
                                         << firstY << "), by up to " << worst << "; the frame is in " << actualFolder;
}
