#pragma once
// Plain types the graphics kit's calls share. The system's window calls take RECT and POINT too;
// the file sits with the kit, which uses them most.

#include <cstdint>

// left, top, right (exclusive), bottom (exclusive)
struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};

inline void SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    *rect = RECT{left, top, right, bottom};
}

struct POINT {
    int x;
    int y;
};

// The effect block of a blit: [0] alpha-blit opacity, [1] opacity, [2] angle in hundredths of a
// degree, [3] zoom in percent. A blit reads only the words its flags select.
struct KitBlitFx {
    int value[4];
};

// The eight key codes {up, down, left, right, start, A, B, C}.
struct KitKeyList {
    uint16_t key[8];
};
