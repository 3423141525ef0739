/*
 * Scales a frame of 16-bit pixels into a window's own pixel format and redraws only what differs
 * from the last frame shown. Show needs a colour table from UseColours first. It compares each row
 * with the copy in shown, gathers changed rows into bands, and has DrawRows scale each changed
 * block through the column map. The returned rectangles are the window areas to present.
 */
#include "platform/drivers/FrameScaler.h"

#include "platform/kit/DisplaySize.h"
#include "platform/kit/ScreenLayout.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kWidth = DISPLAY_WIDTH;
constexpr int kHeight = DISPLAY_HEIGHT;
// Changes are found in stretches of 32 columns, 20 to a row.
constexpr int kStretchWidth = 32;
constexpr int kStretches = kWidth / kStretchWidth;

// The frame's pitch counts 16-bit pixels, while the window's pitch counts bytes.
const uint16_t* FrameRow(const uint16_t* frame, int pitch, int y) { return frame + static_cast<size_t>(y) * pitch; }

}  // namespace

// New colours change the look of pixels whose 565 values stay the same, which a comparison with
// shown cannot detect, hence the Forget.
void FrameScaler::UseColours(std::vector<uint32_t> colourOf565)
{
    colours = std::move(colourOf565);
    Forget();
}

std::vector<RECT> FrameScaler::Show(const uint16_t* frame, int pitch, const WindowPixels& window)
{
    std::vector<RECT> changed;
    // The table is indexed by a raw 16-bit pixel, so it must hold exactly 65536 entries.
    if (colours.size() != 0x10000 || window.width <= 0 || window.height <= 0)
        return changed;
    const bool whole = shown.empty() || window.width != shownWidth || window.height != shownHeight;
    if (whole) {
        // Clears the border around the picture too; later partial draws stay inside the picture
        // and never touch it.
        for (int y = 0; y < window.height; ++y)
            std::memset(window.pixels + static_cast<size_t>(y) * window.pitch, 0,
                        static_cast<size_t>(window.width) * window.bytesPerPixel);
        shown.assign(static_cast<size_t>(kWidth) * kHeight, 0);
        shownWidth = window.width;
        shownHeight = window.height;
        picture = ScreenLayout(window.width, window.height).Picture();
        MapColumns(picture.right - picture.left);
        // This one rectangle covers border and picture, so the blocks drawn below are not reported
        // again.
        changed.push_back(RECT{0, 0, window.width, window.height});
    }
    // Runs of changed rows make a band; within it, each run of changed stretches of columns is
    // drawn and reported as one rectangle.
    for (int y = 0; y < kHeight;) {
        uint32_t stretches = Changes(FrameRow(frame, pitch, y), y, whole);
        if (stretches == 0) {
            ++y;
            continue;
        }
        const int first = y;
        // Stops with y on the first unchanged row or at the end. The band takes the union of its
        // rows' stretches: if row 10 changes in stretch 2 and row 11 in stretch 5, both rows are
        // drawn at columns 64-95 and 160-191.
        for (uint32_t next = stretches; next != 0 && ++y < kHeight; stretches |= next)
            next = Changes(FrameRow(frame, pitch, y), y, whole);
        for (int stretch = 0; stretch < kStretches;) {
            if ((stretches >> stretch & 1u) == 0) {
                ++stretch;
                continue;
            }
            const int from = stretch;
            while (stretch < kStretches && (stretches >> stretch & 1u) != 0)
                ++stretch;
            const ColumnSpan columns{from * kStretchWidth, stretch * kStretchWidth - 1};
            const RECT rect = DrawRows(frame, pitch, window, first, y - 1, columns);
            // In a shrunken picture a changed row or stretch may cover no window pixel, leaving an
            // empty rectangle.
            if (!whole && rect.bottom > rect.top && rect.right > rect.left)
                changed.push_back(rect);
        }
    }
    return changed;
}

// Returns one bit for each changed stretch, bit 0 leftmost. It also updates the kept row, so the
// caller must draw what is reported: unless whole is set, asking again gives 0.
uint32_t FrameScaler::Changes(const uint16_t* row, int y, bool whole)
{
    uint16_t* kept = &shown[static_cast<size_t>(y) * kWidth];
    uint32_t stretches = whole ? (1u << kStretches) - 1 : 0;
    if (!whole && std::memcmp(row, kept, kWidth * sizeof(uint16_t)) != 0) {
        for (int stretch = 0; stretch < kStretches; ++stretch) {
            const size_t at = static_cast<size_t>(stretch) * kStretchWidth;
            if (std::memcmp(row + at, kept + at, kStretchWidth * sizeof(uint16_t)) != 0)
                stretches |= 1u << stretch;
        }
    }
    if (stretches != 0)
        std::memcpy(kept, row, kWidth * sizeof(uint16_t));
    return stretches;
}

RECT FrameScaler::DrawRows(const uint16_t* frame, int pitch, const WindowPixels& window, int first, int last,
                           ColumnSpan columns)
{
    const int width = picture.right - picture.left;
    const int height = picture.bottom - picture.top;
    // Window row y shows frame row (y - top) * 480 / height, window column x frame column
    // (x - left) * 640 / width: the frame's rows and columns cover the window's whose source
    // lies between them.
    const int top = picture.top + (first * height + kHeight - 1) / kHeight;
    // Both ends round up and the bottom is exclusive, so neighbouring bands meet without gap or
    // overlap. At height 720, frame row 1 gives top offset 2 and bottom offset 3, and window row 2
    // maps back to 2 * 480 / 720 = 1.
    const int bottom = picture.top + ((last + 1) * height + kHeight - 1) / kHeight;
    const int from = (columns.first * width + kWidth - 1) / kWidth;
    const int to = ((columns.last + 1) * width + kWidth - 1) / kWidth;
    const size_t spanBytes = static_cast<size_t>(to - from) * window.bytesPerPixel;
    // No frame row is -1, so the first window row is always converted.
    int drawnSource = -1;
    uint8_t* drawn = nullptr;
    for (int y = top; y < bottom; ++y) {
        const int source = (y - picture.top) * kHeight / height;
        uint8_t* destination = window.pixels + static_cast<size_t>(y) * window.pitch +
                               static_cast<size_t>(picture.left + from) * window.bytesPerPixel;
        // A frame row shown on several window rows is converted once.
        if (source == drawnSource)
            std::memcpy(destination, drawn, spanBytes);
        else
            DrawRow(FrameRow(frame, pitch, source), destination, window.bytesPerPixel, from, to);
        drawnSource = source;
        drawn = destination;
    }
    return RECT{picture.left + from, top, picture.left + to, bottom};
}

void FrameScaler::DrawRow(const uint16_t* source, uint8_t* destination, int bytesPerPixel, int from, int to) const
{
    const int* columns = sourceColumn.data();
    switch (bytesPerPixel) {
    case 4: {
        auto* out = reinterpret_cast<uint32_t*>(destination);
        for (int x = from; x < to; ++x)
            out[x - from] = colours[source[columns[x]]];
        break;
    }
    case 2: {
        auto* out = reinterpret_cast<uint16_t*>(destination);
        for (int x = from; x < to; ++x)
            out[x - from] = static_cast<uint16_t>(colours[source[columns[x]]]);
        break;
    }
    // Other sizes copy the leading bytes of the value as it lies in memory.
    default:
        for (int x = from; x < to; ++x) {
            const uint32_t value = colours[source[columns[x]]];
            std::memcpy(destination + static_cast<size_t>(x - from) * bytesPerPixel, &value,
                        static_cast<size_t>(bytesPerPixel));
        }
        break;
    }
}

// Rounds down, matching the rounded-up column bounds in DrawRows: at width 960, window columns 0
// to 3 show frame columns 0, 0, 1 and 2. A width of zero or less leaves the map empty and never
// reaches the division.
void FrameScaler::MapColumns(int width)
{
    sourceColumn.resize(static_cast<size_t>(width > 0 ? width : 0));
    for (int x = 0; x < width; ++x)
        sourceColumn[static_cast<size_t>(x)] = x * kWidth / width;
}
