#pragma once
// Small surfaces for pixel-by-pixel blit checks.

#include <string>
#include <vector>

#include "os/KitStatus.h"
#include "platform/kit/KitSurface.h"

// A w x h surface whose pixel (x, y) is x + 16 * y + 1, so every pixel names where it came from.
inline void FillNumbered(KitSurface* surface, int w, int h)
{
    surface->Create(KIT_CREATE_CLEAR, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            surface->Row(y)[x] = static_cast<Pixel>(x + 16 * y + 1);
}

inline void FillWith(KitSurface* surface, int w, int h, Pixel value)
{
    surface->Create(KIT_CREATE_CLEAR, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            surface->Row(y)[x] = value;
}

inline Pixel Numbered(int x, int y) { return static_cast<Pixel>(x + 16 * y + 1); }

// The surface's pixels, row by row, for comparing whole pictures.
inline std::vector<std::vector<Pixel>> Picture(const KitSurface& surface)
{
    std::vector<std::vector<Pixel>> rows;
    for (int y = 0; y < static_cast<int>(surface.GetHeight()); ++y)
        rows.emplace_back(surface.Row(y), surface.Row(y) + surface.GetWidth());
    return rows;
}
