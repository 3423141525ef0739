#pragma once
// A sprite whose images come from a list of frames: explosions, gravitron, teleport, paint blots,
// gem effects, the disc egg, the emerging piece and the trapdoor flaps.

#include "view/Sprite.h"

#include <memory>
#include <vector>

class SpriteAnimation final : public Sprite {
public:
    explicit SpriteAnimation(KitContext* context);

    // Appends a frame loaded as Sprite::Load loads it; a missing member gives an empty frame.
    void AddFrame(ResourceArchive* archive, const WCHAR* path, const WCHAR* alphaPath = nullptr);
    // Shows frame index from the next draw on; an index outside the list keeps the frame shown.
    void SetFrame(int index);
    // The frame shown at the animation's position, opacity and flags; nothing before a frame is set.
    virtual HRESULT Draw(KitSurface* dest);

    int FrameCount() const { return static_cast<int>(frames.size()); }
    int CurrentFrame() const { return currentFrame; }

private:
    std::vector<std::unique_ptr<Sprite>> frames;
    int currentFrame = 0;
    // The shown frame's surfaces, owned by that frame; until one is set, the sprite's own empty ones.
    KitSurface* shownImage;
    KitSurface* shownAlpha;
};
