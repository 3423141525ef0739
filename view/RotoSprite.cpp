/*
 * Turns and zooms a picture and its weights alike into two scratch surfaces, then blends the
 * result at the sprite's place.
 */
#include "view/RotoSprite.h"

#include "os/KitStatus.h"

RotoSprite::RotoSprite(KitContext* context) : Sprite(context), scratchImage(context), scratchAlpha(context) {}

void RotoSprite::Load(ResourceArchive* archive, const WCHAR* path)
{
    LoadImageWithOwnAlpha(archive, path, Image(), Alpha());
    scratchImage.Create(KIT_CREATE_SYSMEM, Width(), Height());
    scratchAlpha.Create(KIT_CREATE_SYSMEM, SurfaceWidth(*Alpha()), SurfaceHeight(*Alpha()));
}

HRESULT RotoSprite::Draw(KitSurface* dest)
{
    KitBlitFx fx = OpacityFx(opacity);
    // Hundredths of a degree within one turn: 450 degrees become 90, passed as 9000.
    fx.value[2] = angle % 360 * 100;
    fx.value[3] = zoom;
    // Without clearing, pixels of the last draw would show where the turned image does not reach.
    scratchImage.FillRect(nullptr, 0, 0, nullptr);
    scratchAlpha.FillRect(nullptr, 0, 0, nullptr);
    scratchImage.Blit(nullptr, Image(), nullptr, KIT_FX_ROTATE | KIT_FX_ZOOM, &fx);
    scratchAlpha.Blit(nullptr, Alpha(), nullptr, KIT_FX_ROTATE | KIT_FX_ZOOM, &fx);
    blitFlags = KIT_FX_OPACITY;
    return DrawImages(dest, &scratchImage, &scratchAlpha);
}
