#pragma once
// What the sections of the graphics bank share: the marble animations in colour
// order, and drawing a sprite or an animation frame at a place with an opacity.

#include "platform/kit/DisplaySize.h"
#include "view/GraphicsBank.h"
#include "view/Sprite.h"
#include "view/SpriteAnimation.h"

#include <memory>

namespace bank {

using MarbleMember = std::unique_ptr<BallAnimation> GraphicsBank::*;
using SpriteMember = std::unique_ptr<Sprite> GraphicsBank::*;

// C_RED to C_JOKER, in the order of the marble table.
constexpr MarbleMember SIDE_MARBLES[] = {&GraphicsBank::redSide,    &GraphicsBank::greenSide, &GraphicsBank::blueSide,
                                         &GraphicsBank::yellowSide, &GraphicsBank::pinkSide,  &GraphicsBank::silverSide,
                                         &GraphicsBank::jokerSide};
constexpr MarbleMember DOWN_MARBLES[] = {&GraphicsBank::redDown,    &GraphicsBank::greenDown, &GraphicsBank::blueDown,
                                         &GraphicsBank::yellowDown, &GraphicsBank::pinkDown,  &GraphicsBank::silverDown,
                                         &GraphicsBank::jokerDown};

inline void DrawSprite(KitSurface* dest, Sprite* sprite, int x, int y, int opacity)
{
    if (!sprite)
        return;
    sprite->SetPosition(x, y);
    sprite->SetOpacity(opacity);
    sprite->Draw(dest);
}

inline void DrawFrame(KitSurface* dest, SpriteAnimation* animation, int x, int y, int opacity, int frame)
{
    if (!animation)
        return;
    animation->SetPosition(x, y);
    animation->SetOpacity(opacity);
    animation->SetFrame(frame);
    animation->Draw(dest);
}

}  // namespace bank
