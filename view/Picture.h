#pragma once
// A colour image copied without blending: the obstacle blocks of the board.

#include "os/WinTypes.h"
#include "platform/kit/KitSurface.h"

class KitContext;
class ResourceArchive;

class Picture {
public:
    explicit Picture(KitContext* context);
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // A member that is missing or does not decode leaves the picture empty.
    void Load(ResourceArchive* archive, const WCHAR* path);
    // A plain copy at the image's own size.
    HRESULT Draw(KitSurface* dest);
    void SetPosition(int newX, int newY);

    KitSurface* Image() { return &image; }

private:
    KitSurface image;
    int x = 0;
    int y = 0;
};
