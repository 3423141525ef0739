#pragma once
// A small image archive for the sprite tests, packed in a folder of the test's own, and the
// destination surface they draw into: a back buffer clipped to itself, filled with a background.

#include "archive/ResourceArchive.h"
#include "harness/png/TestPngWriter.h"
#include "os/KitStatus.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitPixel.h"
#include "platform/kit/KitSurface.h"
#include "tests/archive/ArchiveTestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

constexpr Pixel kBackground = PackPixel(64, 64, 64);
constexpr Pixel kRed = PackPixel(255, 0, 0);
constexpr Pixel kGreen = PackPixel(0, 255, 0);
constexpr Pixel kBlue = PackPixel(0, 0, 255);
constexpr Pixel kWhite = PackPixel(255, 255, 255);
constexpr Pixel kBlack = 0;

struct Rgba {
    uint8_t r, g, b, a;
};

// A w x h RGBA PNG whose pixel (x, y) is paint(x, y).
inline std::vector<uint8_t> PaintedPng(int w, int h, const std::function<Rgba(int x, int y)>& paint)
{
    TestPng png;
    png.width = w;
    png.height = h;
    png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba p = paint(x, y);
            png.samples.insert(png.samples.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return WritePng(png);
}

// The images of the test archive.
constexpr int kPlainWidth = 6;
constexpr int kPlainHeight = 4;
constexpr int kTurnSize = 8;
constexpr int kDiscSize = 21;

// Red, opaque but for its clear last column.
inline Rgba PlainPixel(int x, int) { return x == kPlainWidth - 1 ? Rgba{255, 0, 0, 0} : Rgba{255, 0, 0, 255}; }
// Opaque blue with a green 2 x 2 marker in its top-left corner, to see which way it turns.
inline Rgba TurnPixel(int x, int y) { return x < 2 && y < 2 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255}; }
// Opaque black with a white bar at the top centre.
inline Rgba DiscPixel(int x, int y)
{
    return x >= 9 && x <= 11 && y >= 1 && y <= 6 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
}
// Grey levels that weigh the left half fully and the right half not at all, under an alpha
// channel that says the opposite.
inline Rgba WeightPixel(int x, int) { return x < 3 ? Rgba{255, 255, 255, 0} : Rgba{0, 0, 0, 255}; }

class SpriteFixture : public ::testing::Test {
protected:
    static constexpr int kDestWidth = 32;
    static constexpr int kDestHeight = 24;

    void SetUp() override
    {
        context.SetDisplayOpen(true);
        std::vector<uint8_t> damaged = PaintedPng(kPlainWidth, kPlainHeight, PlainPixel);
        damaged.resize(damaged.size() / 2);
        const std::vector<uint8_t> image = PackArchive({
            {"/plain.png", PaintedPng(kPlainWidth, kPlainHeight, PlainPixel), true},
            {"/turn.png", PaintedPng(kTurnSize, kTurnSize, TurnPixel), false},
            {"/disc.png", PaintedPng(kDiscSize, kDiscSize, DiscPixel), true},
            {"/weights.png", PaintedPng(kPlainWidth, kPlainHeight, WeightPixel), false},
            {"/green.png",
             PaintedPng(kPlainWidth, kPlainHeight,
                        [](int, int) {
                            return Rgba{0, 255, 0, 255};
                        }),
             true},
            {"/damaged.png", damaged, false},
        });
        ASSERT_EQ(S_OK, archive.Open(folder.Write("sprites.vfs", image).c_str()));
        ClearDest();
    }

    void ClearDest()
    {
        dest.Create(KIT_CREATE_CLEAR, kDestWidth, kDestHeight);
        dest.SetClipRect(nullptr);
        dest.FillRect(nullptr, 0x404040, 0, nullptr);
    }

    Pixel At(int x, int y) const { return dest.Row(y)[x]; }

    // Every destination pixel outside the w x h box at (left, top) still shows the background.
    void ExpectBackgroundOutside(int left, int top, int w, int h) const
    {
        for (int y = 0; y < kDestHeight; ++y) {
            for (int x = 0; x < kDestWidth; ++x) {
                const bool outside = x < left || x >= left + w || y < top || y >= top + h;
                ASSERT_TRUE(!outside || At(x, y) == kBackground) << "outside at " << x << "," << y;
            }
        }
    }

    void ExpectUntouched() const { ExpectBackgroundOutside(0, 0, 0, 0); }

    TempFolder folder;
    ResourceArchive archive;
    KitContext context;
    KitSurface dest{&context};
};
