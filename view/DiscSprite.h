#pragma once
// The coloured disc of a board cell, drawn at any angle; a disc at rest costs one blend.

#include "os/WinTypes.h"
#include "platform/kit/KitSurface.h"

class KitContext;
class ResourceArchive;

class DiscSprite {
public:
    explicit DiscSprite(KitContext* context);
    DiscSprite(const DiscSprite&) = delete;
    DiscSprite& operator=(const DiscSprite&) = delete;

    // Colour and weights from one PNG; a member that is missing or does not decode leaves the disc
    // empty.
    void Load(ResourceArchive* archive, const WCHAR* path);
    // At a multiple of 90 degrees the image is drawn unturned; otherwise it is turned clockwise by
    // the angle about its centre.
    HRESULT Draw(KitSurface* dest);

    void SetAngle(int degrees) { angle = degrees; }
    // 0 to 255 draw; other values are kept and draw nothing.
    void SetOpacity(int newOpacity);
    void SetPosition(int newX, int newY);

private:
    KitSurface image;
    KitSurface alpha;
    // The turned image and weights. They are not cleared between draws: what the turned square
    // leaves uncovered keeps an earlier draw's pixels.
    KitSurface scratchImage;
    KitSurface scratchAlpha;
    int x = 0;
    int y = 0;
    int angle = 0;
    int opacity = 255;
    unsigned blitFlags;
};
