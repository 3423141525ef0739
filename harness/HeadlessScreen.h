#pragma once
// A screen of its own: the display open, a black 640 x 480 back buffer clipped to itself.

#include "os/KitStatus.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitSurface.h"

class HeadlessScreen {
public:
    HeadlessScreen() : surface(&context)
    {
        context.SetDisplayOpen(true);
        surface.Create(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, 640, 480);
        surface.SetClipRect(nullptr);
    }

    KitContext* Context() { return &context; }
    KitSurface& Surface() { return surface; }

private:
    KitContext context;
    KitSurface surface;
};
