/*
 * Loads a picture with its blend weights and draws the two in one blend. Load fills both surfaces
 * or empties both, so a picture without its weights is not kept. Position, opacity and flags last
 * between draws, and derived sprites call DrawImages to blend other surfaces with the same state.
 */
#include "view/Sprite.h"

#include "archive/ArchiveMemberStream.h"
#include "os/KitStatus.h"

Sprite::Sprite(KitContext* context) : context(context), blitFlags(KIT_FX_OPACITY), image(context), alpha(context) {}

void Sprite::Load(ResourceArchive* archive, const WCHAR* path, const WCHAR* alphaPath)
{
    image.FreePixels();
    alpha.FreePixels();
    if (!alphaPath) {
        LoadImageWithOwnAlpha(archive, path, &image, &alpha);
        return;
    }
    ArchiveMemberStream member;
    HRESULT hr = member.Open(archive, path);
    if (SUCCEEDED(hr))
        hr = image.LoadFromMember(KIT_CREATE_SYSMEM, &member);
    // The same stream is opened again on the second member; each step runs only if those before it
    // succeeded.
    if (SUCCEEDED(hr))
        hr = member.Open(archive, alphaPath);
    if (SUCCEEDED(hr))
        hr = alpha.LoadFromMember(KIT_CREATE_SYSMEM, &member);
    member.Close();
    if (FAILED(hr)) {
        image.FreePixels();
        alpha.FreePixels();
    }
}

HRESULT Sprite::Draw(KitSurface* dest) { return DrawImages(dest, &image, &alpha); }

void Sprite::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
}

void Sprite::SetOpacity(int newOpacity)
{
    opacity = newOpacity;
    blitFlags = KIT_FX_OPACITY;
}

HRESULT Sprite::DrawImages(KitSurface* dest, KitSurface* colour, KitSurface* weights)
{
    const RECT rect = PlacedRect(x, y, *colour);
    const KitBlitFx fx = OpacityFx(opacity);
    return dest->BlitAlpha(&rect, colour, nullptr, weights, nullptr, blitFlags, &fx);
}
