#pragma once
// A colour-only image with a position and an opacity: one frame of a marble animation, and the
// part of a BallAnimation that carries its position and opacity. Never drawn by itself.

#include "os/WinTypes.h"
#include "platform/kit/KitSurface.h"

class KitContext;
class ResourceArchive;

class AnimFrame {
public:
    explicit AnimFrame(KitContext* context);
    AnimFrame(const AnimFrame&) = delete;
    AnimFrame& operator=(const AnimFrame&) = delete;

    // A member that is missing or does not decode leaves the frame empty.
    void Load(ResourceArchive* archive, const WCHAR* path);
    void SetPosition(int newX, int newY);
    // 0 to 255 draw; other values are kept and draw nothing.
    void SetOpacity(int newOpacity);

    KitSurface* Image() { return &image; }

protected:
    KitContext* context;
    int x = 0;
    int y = 0;
    int opacity = 255;
    unsigned blitFlags;

private:
    KitSurface image;
};
