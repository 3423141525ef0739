#pragma once

#include "ArtSink.h"

// The eight gem kinds, 26 pixels square, each 15 frames of a glint that loops: the higher the
// kind, the finer the cut and the rarer the stone.
class GemArt {
public:
    explicit GemArt(ArtSink& sink) : sink_(sink) {}
    void Make();

private:
    ArtSink& sink_;
};
