#pragma once
// Frames compared pixel by pixel, within a small tolerance as the golden frames are or exactly as
// the no-trails test compares two draws, with the cells where they differ for the failure's message.

#include "model/ElementCodes.h"
#include "platform/kit/KitPixel.h"
#include "platform/kit/KitSurface.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

// The largest difference of a colour channel (0 to 255) that two frames may show in a pixel: a step
// of the 5-6-5 format (8 or 9 in red and blue) and a little, so that the rounding of a blend
// passes and a changed picture does not.
constexpr int FRAME_TOLERANCE = 12;

struct FrameDifference {
    int pixels = 0;   // pixels beyond the tolerance
    int largest = 0;  // the largest channel difference seen
    int cellPixels[BOARD_COLUMNS][BOARD_ROWS] = {};

    bool Same() const { return pixels == 0; }

    // The board as one line a row: '.' for a cell that matches, else the cell's count of differing
    // pixels, in tens (9 for 90 or more).
    std::string CellMap() const
    {
        std::ostringstream map;
        for (int row = 0; row < BOARD_ROWS; ++row) {
            for (int column = 0; column < BOARD_COLUMNS; ++column) {
                const int count = cellPixels[column][row];
                map << (count == 0 ? '.' : static_cast<char>('0' + std::min(count / 10, 9)));
            }
            map << '\n';
        }
        return map.str();
    }
};

inline int ChannelDistance(Pixel a, Pixel b)
{
    const int red = std::abs(static_cast<int>(PixelRed(a)) - static_cast<int>(PixelRed(b)));
    const int green = std::abs(static_cast<int>(PixelGreen(a)) - static_cast<int>(PixelGreen(b)));
    const int blue = std::abs(static_cast<int>(PixelBlue(a)) - static_cast<int>(PixelBlue(b)));
    return std::max({red, green, blue});
}

// Frames of different sizes differ in every pixel of the larger one.
inline FrameDifference CompareFrames(const KitSurface& a, const KitSurface& b, int tolerance = FRAME_TOLERANCE)
{
    FrameDifference difference;
    const int width = static_cast<int>(a.GetWidth()), height = static_cast<int>(a.GetHeight());
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
        difference.pixels = std::max(width * height, static_cast<int>(b.GetWidth() * b.GetHeight()));
        difference.largest = 255;
        return difference;
    }
    for (int y = 0; y < height; ++y) {
        const Pixel* rowA = a.Row(y);
        const Pixel* rowB = b.Row(y);
        for (int x = 0; x < width; ++x) {
            const int distance = ChannelDistance(rowA[x], rowB[x]);
            difference.largest = std::max(difference.largest, distance);
            if (distance <= tolerance)
                continue;
            ++difference.pixels;
            const int column = x / CELL_SIZE, row = y / CELL_SIZE;
            if (column < BOARD_COLUMNS && row < BOARD_ROWS)
                ++difference.cellPixels[column][row];
        }
    }
    return difference;
}
