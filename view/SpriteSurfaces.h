#pragma once
// What the sprite classes share: placing an image, the opacity effect block, and loading an image
// together with its own alpha channel.

#include "os/WinTypes.h"
#include "platform/kit/KitSurface.h"
#include "platform/kit/KitTypes.h"

class ResourceArchive;

// Sizes in int: the kit counts them unsigned, and positions may be negative.
inline int SurfaceWidth(const KitSurface& surface) { return static_cast<int>(surface.GetWidth()); }
inline int SurfaceHeight(const KitSurface& surface) { return static_cast<int>(surface.GetHeight()); }

// The rectangle an image covers with its top-left corner at (x, y); empty for an empty image.
inline RECT PlacedRect(int x, int y, const KitSurface& image)
{
    return RECT{x, y, x + SurfaceWidth(image), y + SurfaceHeight(image)};
}

// The effect block of an alpha blend: the opacity in its first word.
inline KitBlitFx OpacityFx(int opacity) { return KitBlitFx{{opacity, 0, 0, 0}}; }

// Decodes one member twice: its colours into image, its alpha channel as grey into alpha. A member
// that is missing or does not decode leaves both empty.
void LoadImageWithOwnAlpha(ResourceArchive* archive, const WCHAR* path, KitSurface* image, KitSurface* alpha);
