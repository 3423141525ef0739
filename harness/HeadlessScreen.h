#pragma once
// A screen of its own: the display open, a black back buffer of the display's size clipped to itself.

#include "os/KitStatus.h"
#include "platform/kit/DisplaySize.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitSurface.h"

class HeadlessScreen {
public:
    HeadlessScreen() : surface(&context)
    {
        context.SetDisplayOpen(true);
        surface.Create(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, DISPLAY_WIDTH, DISPLAY_HEIGHT);
        surface.SetClipRect(nullptr);
    }

    KitContext* Context() { return &context; }
    KitSurface& Surface() { return surface; }

private:
    KitContext context;
    KitSurface surface;
};
