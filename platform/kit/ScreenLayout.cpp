/*
 * Fits the 4:3 display into a window once, on construction, and maps window points back through
 * that rectangle.
 */
#include "platform/kit/ScreenLayout.h"

#include <algorithm>
#include <cstdint>

ScreenLayout::ScreenLayout(int windowWidth, int windowHeight)
{
    windowWidth = std::max(windowWidth, 0);
    windowHeight = std::max(windowHeight, 0);
    // The larger scale that fits both ways, in whole pixels.
    int width = windowWidth;
    int height = static_cast<int>(int64_t{windowWidth} * DISPLAY_HEIGHT / DISPLAY_WIDTH);
    // A 1920x1080 window would need height 1440, so height becomes 1080 and width 1440, leaving
    // 240 pixels at each side.
    if (height > windowHeight) {
        height = windowHeight;
        width = static_cast<int>(int64_t{windowHeight} * DISPLAY_WIDTH / DISPLAY_HEIGHT);
    }
    int left = (windowWidth - width) / 2;
    int top = (windowHeight - height) / 2;
    picture = RECT{left, top, left + width, top + height};
}

POINT ScreenLayout::ToStylus(int windowX, int windowY) const
{
    int width = picture.right - picture.left;
    int height = picture.bottom - picture.top;
    if (width <= 0 || height <= 0)
        return POINT{0, 0};
    // Stopping at width - 1 keeps the result in range: with width 1440, 1439 gives display column
    // 639 and stylus column 319.
    int x = std::clamp(windowX - picture.left, 0, width - 1);
    int y = std::clamp(windowY - picture.top, 0, height - 1);
    int displayX = static_cast<int>(int64_t{x} * DISPLAY_WIDTH / width);
    int displayY = static_cast<int>(int64_t{y} * DISPLAY_HEIGHT / height);
    return POINT{displayX / 2, displayY / 2};
}
