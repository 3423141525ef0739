#pragma once
// The rolling marble: each frame kept in four copies turned by 0, 90, 180 and 270 degrees, drawn
// at any angle and zoom through one shared circular mask. At a quarter angle and full size a draw
// is one blend of a turned copy; other angles and zooms go through the scratch surfaces.

#include "view/AnimFrame.h"

#include <memory>
#include <vector>

class BallAnimation final : public AnimFrame {
public:
    explicit BallAnimation(KitContext* context);

    // The weights of every frame at every angle: path's alpha channel.
    void LoadMask(ResourceArchive* archive, const WCHAR* path);
    // Appends a frame and its three turned copies; a missing member gives empty ones.
    void AddFrame(ResourceArchive* archive, const WCHAR* path);

    // Set the angle before the frame: the frame picks its turned copy by the angle of that moment.
    void SetAngle(int degrees) { angle = degrees; }
    void SetZoom(int percent) { zoom = percent; }
    // An index outside the frame list keeps the frame shown.
    void SetFrame(int index);
    // Nothing before a frame is set.
    virtual HRESULT Draw(KitSurface* dest);

    int FrameCount() const { return static_cast<int>(frames0.size()); }
    int CurrentFrame() const { return currentFrame; }

private:
    using FrameList = std::vector<std::unique_ptr<AnimFrame>>;
    // The copies turned by the angle: angle mod 360 (with the angle's sign) picks 90, 180 or 270,
    // anything else the frames as loaded.
    const FrameList& ListForAngle() const;

    KitSurface scratchImage;
    KitSurface mask;
    KitSurface scratchMask;
    FrameList frames0;
    FrameList frames90;
    FrameList frames180;
    FrameList frames270;
    int currentFrame = 0;
    int zoom = 100;
    int angle = 0;
    // The shown copy's surface, owned by its frame; until one is set, the animation's own empty one.
    KitSurface* shown;
};
