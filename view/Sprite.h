#pragma once
// A colour image blended through a grey alpha image at a position and an opacity: the menus,
// messages, hints, logos and the still images of the board.

#include "os/WinTypes.h"
#include "platform/kit/KitSurface.h"
#include "view/SpriteSurfaces.h"

class KitContext;
class ResourceArchive;

class Sprite {
public:
    explicit Sprite(KitContext* context);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Without alphaPath the weights are path's own alpha channel; with it, the grey levels of the
    // second file. A member that is missing or does not decode leaves the sprite empty.
    void Load(ResourceArchive* archive, const WCHAR* path, const WCHAR* alphaPath = nullptr);
    // One blend at the image's own size; an empty sprite draws nothing.
    HRESULT Draw(KitSurface* dest);

    void SetPosition(int newX, int newY);
    // 0 to 255 draw; other values are kept and draw nothing.
    void SetOpacity(int newOpacity);

    KitSurface* Image() { return &image; }
    KitSurface* Alpha() { return &alpha; }
    int Width() const { return SurfaceWidth(image); }
    int Height() const { return SurfaceHeight(image); }
    int X() const { return x; }
    int Y() const { return y; }

protected:
    // Blends colour through alpha at the sprite's position, opacity and flags.
    HRESULT DrawImages(KitSurface* dest, KitSurface* colour, KitSurface* weights);

    KitContext* context;
    int x = 0;
    int y = 0;
    int opacity = 255;
    unsigned blitFlags;

private:
    KitSurface image;
    KitSurface alpha;
};
