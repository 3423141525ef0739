#pragma once
// Puts the 640x480 5-6-5 frames on a window's own pixels of any size and format: scaled with the
// aspect kept and centred on black (see ScreenLayout), each pixel turned into the window's format
// through a table. It keeps the frame last shown and converts only what changed since: bands of
// rows, and within them stretches of columns.

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <vector>

// A window's pixels as the system lends them for one frame.
struct WindowPixels {
    uint8_t* pixels;
    int pitch;  // bytes
    int width;
    int height;
    int bytesPerPixel;  // 2, 3 or 4
};

class FrameScaler {
public:
    // The window's value of every 5-6-5 colour, for the format of the pixels to come.
    void UseColours(std::vector<uint32_t> colourOf565);
    // The next frame is drawn whole, the bars beside it included: a new or resized window, or
    // one whose picture the system lost.
    void Forget() { shown.clear(); }
    // Whether a frame is on a window of that size.
    bool Shows(int width, int height) const { return !shown.empty() && width == shownWidth && height == shownHeight; }

    // Draws what changed of the frame (pitch in pixels) and returns the window's rectangles that
    // changed, none when the frame is the one on the window already.
    std::vector<RECT> Show(const uint16_t* frame, int pitch, const WindowPixels& window);

private:
    // The first and last frame columns of a rectangle to draw.
    struct ColumnSpan {
        int first;
        int last;
    };

    // The stretches of 32 columns of frame row y that changed since it was shown (all of them
    // when whole), one bit each; the row is kept.
    uint32_t Changes(const uint16_t* row, int y, bool whole);
    // Rows first to last of the frame, within the columns, as they cover the window.
    RECT DrawRows(const uint16_t* frame, int pitch, const WindowPixels& window, int first, int last,
                  ColumnSpan columns);
    // Picture columns from to to (exclusive) of one window row.
    void DrawRow(const uint16_t* source, uint8_t* destination, int bytesPerPixel, int from, int to) const;
    void MapColumns(int width);

    std::vector<uint32_t> colours;
    std::vector<uint16_t> shown;  // the frame on the window; empty: none
    int shownWidth = 0;
    int shownHeight = 0;
    std::vector<int> sourceColumn;  // for each picture column, the frame column it shows
    RECT picture{0, 0, 0, 0};
};
