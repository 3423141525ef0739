#pragma once
// What the menu's pages share: the text size, the slider bar's drop below its
// button, the frames of a hand's ball, and the hit test of a button.

#include "view/MenuButton.h"
#include "view/MenuCodes.h"
#include "view/Sprite.h"

#include <cmath>

namespace menu {

constexpr int TEXT_SIZE = 21;
constexpr int SLIDER_BAR_DROP = 10;  // the bar lies this far below its button
constexpr int BALL_FRAMES = 25;

inline int WidthOf(const Sprite* sprite) { return sprite ? sprite->Width() : 0; }
inline int HeightOf(const Sprite* sprite) { return sprite ? sprite->Height() : 0; }

// The hit test on image A; every bound is exclusive, and an empty image is never hit.
inline bool HitsShape(const MenuButton& button, int x, int y)
{
    const int w = WidthOf(button.imageA.get());
    const int h = HeightOf(button.imageA.get());
    if (w <= 0 || h <= 0)
        return false;
    if (button.shape == SHAPE_CIRCLE) {
        const int r = w / 2;
        const float dx = static_cast<float>(x - (button.x + r));
        const float dy = static_cast<float>(y - (button.y + r));
        return static_cast<double>(std::sqrt(dx * dx + dy * dy)) <= w / 2.0;
    }
    return button.x < x && x < button.x + w && button.y < y && y < button.y + h;
}

}  // namespace menu
