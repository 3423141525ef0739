#pragma once

#include "ArtSink.h"

// The animated effects: the bomb and rail time-out explosions, the gravitron swirl, the teleport
// flash, the six paint blots, the gem-hit sparkle and the trapdoor flaps with their base.
class EffectArt {
public:
    explicit EffectArt(ArtSink& sink) : sink_(sink) {}
    void Make();

private:
    void MakeExplosion(const std::string& first, int frames, int w, int h, double cx, double cy, double radius,
                       double squash);
    void MakeGravitron();
    void MakeTeleport();
    void MakePaintBlots();
    void MakeGemEffect();
    void MakeTrapdoors();

    ArtSink& sink_;
};
