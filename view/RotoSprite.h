#pragma once
// A sprite drawn turned and zoomed about its centre, on every draw: the marble shadow and the
// finished piece on a completed disc.

#include "view/Sprite.h"

class RotoSprite final : public Sprite {
public:
    explicit RotoSprite(KitContext* context);

    // Colour and weights from one PNG; a member that is missing or does not decode leaves the
    // sprite empty.
    virtual void Load(ResourceArchive* archive, const WCHAR* path);
    // Turned clockwise by the angle and scaled by the zoom, in the image's own rectangle.
    virtual HRESULT Draw(KitSurface* dest);

    void SetAngle(int degrees) { angle = degrees; }
    void SetZoom(int percent) { zoom = percent; }

private:
    // Cleared and filled anew by every draw.
    KitSurface scratchImage;
    KitSurface scratchAlpha;
    int zoom = 100;
    int angle = 0;
};
