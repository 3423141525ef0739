#include "view/AnimFrame.h"

#include "os/KitStatus.h"

AnimFrame::AnimFrame(KitContext* context) : context(context), blitFlags(KIT_FX_OPACITY), image(context) {}

void AnimFrame::Load(ResourceArchive* archive, const WCHAR* path)
{
    // A failed load from the archive leaves the surface empty.
    image.LoadFromArchive(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, archive, path);
}

void AnimFrame::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
}

void AnimFrame::SetOpacity(int newOpacity)
{
    opacity = newOpacity;
    blitFlags = KIT_FX_OPACITY;
}
