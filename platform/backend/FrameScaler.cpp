/*
 * Scales the game's 565 frame into a window's pixels, converting colours through a table and
 * redrawing only what differs from the last frame. Show compares each row with a kept copy,
 * gathers neighbouring changed rows into bands and returns the window rectangles it touched. A new
 * window size starts over with a cleared window and a new column map. UseColours has to supply the
 * full table before anything is drawn.
 */
#include "platform/backend/FrameScaler.h"

#include "platform/kit/ScreenLayout.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kWidth = ScreenLayout::kDisplayWidth;
constexpr int kHeight = ScreenLayout::kDisplayHeight;

// The frame's pitch counts pixels, while the window's pitch counts bytes.
const uint16_t* FrameRow(const uint16_t* frame, int pitch, int y) { return frame + static_cast<size_t>(y) * pitch; }

}  // namespace

void FrameScaler::UseColours(std::vector<uint32_t> colourOf565)
{
    colours = std::move(colourOf565);
    // Rows are compared by their 565 values, so a new table alone would not show up as a change.
    Forget();
}

std::vector<RECT> FrameScaler::Show(const uint16_t* frame, int pitch, const WindowPixels& window)
{
    std::vector<RECT> changed;
    // The table needs an entry for every 16-bit value, because DrawRow indexes it with frame
    // pixels unchecked.
    if (colours.size() != 0x10000 || window.width <= 0 || window.height <= 0)
        return changed;
    const bool whole = shown.empty() || window.width != shownWidth || window.height != shownHeight;
    if (whole) {
        for (int y = 0; y < window.height; ++y)
            std::memset(window.pixels + static_cast<size_t>(y) * window.pitch, 0,
                        static_cast<size_t>(window.width) * window.bytesPerPixel);
        shown.assign(static_cast<size_t>(kWidth) * kHeight, 0);
        shownWidth = window.width;
        shownHeight = window.height;
        picture = ScreenLayout(window.width, window.height).Picture();
        MapColumns(picture.right - picture.left);
        changed.push_back(RECT{0, 0, window.width, window.height});
    }
    // Runs of changed rows, each drawn and reported as one band as wide as its changes.
    for (int y = 0; y < kHeight;) {
        ColumnSpan span = Changes(FrameRow(frame, pitch, y), y, whole);
        if (span.first > span.last) {
            ++y;
            continue;
        }
        const int first = y;
        // The run ends at an unchanged row or the frame's end, so the band is first to y - 1. An
        // unchanged row reports 640 and -1, which leave the minimum and maximum alone. Changes
        // stores a row as it reports it, so a changed row must be drawn from that first report;
        // asked again, it would count as unchanged.
        for (ColumnSpan next = span; next.first <= next.last && ++y < kHeight;) {
            next = Changes(FrameRow(frame, pitch, y), y, whole);
            span.first = std::min(span.first, next.first);
            span.last = std::max(span.last, next.last);
        }
        const RECT band = DrawRows(frame, pitch, window, first, y - 1, span);
        // On a full redraw the whole window is already in the list.
        if (!whole && band.bottom > band.top && band.right > band.left)
            changed.push_back(band);
    }
    return changed;
}

FrameScaler::ColumnSpan FrameScaler::Changes(const uint16_t* row, int y, bool whole)
{
    uint16_t* kept = &shown[static_cast<size_t>(y) * kWidth];
    ColumnSpan span{0, kWidth - 1};
    if (!whole) {
        if (std::memcmp(row, kept, kWidth * sizeof(uint16_t)) == 0)
            return ColumnSpan{kWidth, -1};
        // The comparison above has found a difference, so both scans stop inside the row without a
        // bounds test.
        while (row[span.first] == kept[span.first])
            ++span.first;
        while (row[span.last] == kept[span.last])
            --span.last;
    }
    std::memcpy(kept, row, kWidth * sizeof(uint16_t));
    return span;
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
    // Both ends round up, so neighbouring bands meet without gap or overlap. At a height of 960,
    // frame row 10 covers window rows 20 and 21. At 240, row 2 covers window row 1, while row 3
    // gets top and bottom 2 and is not drawn.
    const int bottom = picture.top + ((last + 1) * height + kHeight - 1) / kHeight;
    const int from = (columns.first * width + kWidth - 1) / kWidth;
    const int to = ((columns.last + 1) * width + kWidth - 1) / kWidth;
    const size_t spanBytes = static_cast<size_t>(to - from) * window.bytesPerPixel;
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
        // destination already points at column from, while the map is indexed by the column within
        // the picture, hence x - from on one side only.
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
    default:
        for (int x = from; x < to; ++x) {
            const uint32_t value = colours[source[columns[x]]];
            // Other sizes, such as three bytes, take the leading bytes of the value as it lies in
            // memory.
            std::memcpy(destination + static_cast<size_t>(x - from) * bytesPerPixel, &value,
                        static_cast<size_t>(bytesPerPixel));
        }
        break;
    }
}

void FrameScaler::MapColumns(int width)
{
    sourceColumn.resize(static_cast<size_t>(width > 0 ? width : 0));
    // This rounds down just as DrawRows' limits expect: at width 1280, columns 10 and 11 both show
    // frame column 5.
    for (int x = 0; x < width; ++x)
        sourceColumn[static_cast<size_t>(x)] = x * kWidth / width;
}
