#pragma once
// Drawing a sprite fully opaque at a place, as the menus and screens do with their pictures.

#include "view/Sprite.h"

// A null sprite draws nothing.
inline void DrawSpriteAt(KitSurface* dest, Sprite* sprite, int x, int y)
{
    if (!sprite)
        return;
    sprite->SetPosition(x, y);
    sprite->SetOpacity(255);
    sprite->Draw(dest);
}
