#pragma once
// The graphics bank's records of pictures found by code: a disc by its colour, an extra or a stone
// by its kind and colour, an obstacle block by its code.

#include "platform/kit/KitSurface.h"
#include "view/DiscSprite.h"
#include "view/Picture.h"

#include <memory>
#include <string>

struct DiscSpriteEntry {
    std::unique_ptr<DiscSprite> sprite;
    int colour = 0;  // set when the disc is loaded
};

// An extra (kind: ExtraKind, colour 0 for any colour) or a stone (kind: TrackPiece).
struct BankImage {
    int kind = 0;
    int colour = 0;
    std::unique_ptr<KitSurface> image;
    std::wstring path;
};

struct ObstacleBlockImage {
    int code = 0;
    std::unique_ptr<Picture> picture;
    std::wstring path;
};

// One drawer call as a drawing log holds it: the drawer's name and the cell's corner, or (-1, -1)
// for the drawers of lists and of the heads-up display.
struct DrawnLayer {
    const char* drawer;
    int x;
    int y;
};
