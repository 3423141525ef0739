/*
 * Draws a disc from separate colour and weight surfaces loaded from the same file. Load must come
 * before Draw, as it also sizes the scratch pair that a turned disc is built in. Position, opacity
 * and angle are only stored by the setters and take effect at the next Draw.
 */
#include "view/DiscSprite.h"

#include "os/KitStatus.h"
#include "view/SpriteSurfaces.h"

DiscSprite::DiscSprite(KitContext* context)
    : image(context), alpha(context), scratchImage(context), scratchAlpha(context), blitFlags(KIT_FX_OPACITY)
{}

void DiscSprite::Load(ResourceArchive* archive, const WCHAR* path)
{
    LoadImageWithOwnAlpha(archive, path, &image, &alpha);
    scratchImage.Create(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, SurfaceWidth(image), SurfaceHeight(image));
    scratchAlpha.Create(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, SurfaceWidth(image), SurfaceHeight(image));
}

HRESULT DiscSprite::Draw(KitSurface* dest)
{
    const RECT rect = PlacedRect(x, y, image);
    KitBlitFx fx = OpacityFx(opacity);
    if (angle % 90 == 0)
        return dest->BlitAlpha(&rect, &image, nullptr, &alpha, nullptr, blitFlags, &fx);
    // The turn is in hundredths of a degree: 30 degrees becomes 3000.
    fx.value[2] = angle * 100;
    // Cleared first: the corners the turned disc leaves uncovered would keep an earlier turn.
    scratchImage.FillRect(nullptr, 0, 0, nullptr);
    scratchAlpha.FillRect(nullptr, 0, 0, nullptr);
    // Colours and weights are turned by the same fx, so each weight stays over its own pixel.
    scratchImage.Blit(nullptr, &image, nullptr, KIT_FX_ROTATE, &fx);
    scratchAlpha.Blit(nullptr, &alpha, nullptr, KIT_FX_ROTATE, &fx);
    return dest->BlitAlpha(&rect, &scratchImage, nullptr, &scratchAlpha, nullptr, blitFlags, &fx);
}

void DiscSprite::SetOpacity(int newOpacity)
{
    opacity = newOpacity;
    blitFlags = KIT_FX_OPACITY;
}

void DiscSprite::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
}
