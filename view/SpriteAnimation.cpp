/*
 * Keeps a list of loaded frames and draws the chosen one with the animation's own position,
 * opacity and flags; those of the frame sprites play no part.
 */
#include "view/SpriteAnimation.h"

SpriteAnimation::SpriteAnimation(KitContext* context) : Sprite(context), shownImage(Image()), shownAlpha(Alpha()) {}

void SpriteAnimation::AddFrame(ResourceArchive* archive, const WCHAR* path, const WCHAR* alphaPath)
{
    auto frame = std::make_unique<Sprite>(context);
    frame->Load(archive, path, alphaPath);
    // Growing the list moves the pointers, not the sprites, so shownImage and shownAlpha stay
    // valid when frames are added later.
    frames.push_back(std::move(frame));
}

void SpriteAnimation::SetFrame(int index)
{
    if (index < 0 || index >= FrameCount())
        return;
    currentFrame = index;
    shownImage = frames[static_cast<size_t>(index)]->Image();
    shownAlpha = frames[static_cast<size_t>(index)]->Alpha();
}

HRESULT SpriteAnimation::Draw(KitSurface* dest) { return DrawImages(dest, shownImage, shownAlpha); }
