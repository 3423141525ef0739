/*
 * Prepares marble frames ahead of time so that most of the turning is done at load, not at each
 * draw. AddFrame fills four parallel lists, so one index names the same frame in each. SetFrame
 * picks a copy by the current angle and keeps a pointer to it in shown, which Draw blends through
 * the mask. A change of angle therefore needs a new SetFrame before Draw.
 */
#include "view/BallAnimation.h"

#include "os/KitStatus.h"
#include "view/SpriteSurfaces.h"

// The base class is built first, so shown can point at its still empty image and is never null.
BallAnimation::BallAnimation(KitContext* context)
    : AnimFrame(context), scratchImage(context), mask(context), scratchMask(context), shown(Image())
{}

void BallAnimation::LoadMask(ResourceArchive* archive, const WCHAR* path)
{
    // A failed load from the archive leaves the surface empty.
    mask.LoadFromArchive(KIT_LOAD_ALPHA, archive, path);
}

void BallAnimation::AddFrame(ResourceArchive* archive, const WCHAR* path)
{
    auto frame = std::make_unique<AnimFrame>(context);
    frame->Load(archive, path);
    KitSurface* loaded = frame->Image();
    const int w = SurfaceWidth(*loaded);
    const int h = SurfaceHeight(*loaded);
    struct Turn {
        int hundredths;
        FrameList* list;
    };
    // Turns are given in hundredths of a degree: 9000 is 90 degrees.
    for (const Turn& turn : {Turn{9000, &frames90}, Turn{18000, &frames180}, Turn{27000, &frames270}}) {
        auto copy = std::make_unique<AnimFrame>(context);
        copy->Image()->Create(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, w, h);
        const KitBlitFx fx{{0, 0, turn.hundredths, 0}};
        copy->Image()->Blit(nullptr, loaded, nullptr, KIT_FX_ROTATE, &fx);
        turn.list->push_back(std::move(copy));
    }
    // The lists hold pointers to frames, so shown stays valid when a later frame makes a list
    // grow.
    frames0.push_back(std::move(frame));
    // The scratch surfaces take their size from the first frame alone and serve all later ones.
    if (frames0.size() == 1) {
        scratchImage.Create(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, w, h);
        scratchMask.Create(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, w, h);
        scratchImage.FillRect(nullptr, 0, 0, nullptr);
        scratchMask.FillRect(nullptr, 0, 0, nullptr);
    }
}

const BallAnimation::FrameList& BallAnimation::ListForAngle() const
{
    // 450 gives 90 and picks frames90; 45 falls to the unturned frames, which Draw then turns
    // itself.
    switch (angle % 360) {
    case 90: return frames90;
    case 180: return frames180;
    case 270: return frames270;
    default: return frames0;
    }
}

void BallAnimation::SetFrame(int index)
{
    if (index < 0 || index >= FrameCount())
        return;
    currentFrame = index;
    shown = ListForAngle()[static_cast<size_t>(index)]->Image();
}

HRESULT BallAnimation::Draw(KitSurface* dest)
{
    const RECT rect = PlacedRect(x, y, *shown);
    KitBlitFx fx = OpacityFx(opacity);
    if (angle % 90 == 0 && zoom == 100)
        return dest->BlitAlpha(&rect, shown, nullptr, &mask, nullptr, blitFlags, &fx);

    // A quarter angle is already in the shown copy, so only the zoom is left to do; 30 degrees
    // becomes 3000.
    fx.value[2] = angle % 90 == 0 ? 0 : angle * 100;
    fx.value[3] = zoom;
    // Clears what an earlier draw left where the turned or shrunken frame does not reach.
    scratchImage.FillRect(nullptr, 0, 0, nullptr);
    scratchImage.Blit(nullptr, shown, nullptr, KIT_FX_ROTATE | KIT_FX_ZOOM, &fx);
    if (zoom == 100)
        return dest->BlitAlpha(&rect, &scratchImage, nullptr, &mask, nullptr, blitFlags, &fx);

    // The mask is a circle: it is scaled, never turned.
    scratchMask.FillRect(nullptr, 0, 0, nullptr);
    scratchMask.Blit(nullptr, &mask, nullptr, KIT_FX_ZOOM, &fx);
    return dest->BlitAlpha(&rect, &scratchImage, nullptr, &scratchMask, nullptr, blitFlags, &fx);
}
