#pragma once
// Plain types the graphics kit's calls share beside RECT and POINT.

#include "os/WinTypes.h"

#include <cstdint>

// The effect block of a blit: [0] alpha-blit opacity, [1] opacity, [2] angle in hundredths of a
// degree, [3] zoom in percent. A blit reads only the words its flags select.
struct KitBlitFx {
    int value[4];
};

// The eight key codes {up, down, left, right, start, A, B, C}.
struct KitKeyList {
    uint16_t key[8];
};
