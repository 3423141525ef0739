#pragma once

#include "ArtSink.h"

// The rolling marbles: seven colours in both sprite sets, 25 frames a full turn, the marble
// shadow and the two 64-pixel balls the menu's hands hold.
class MarbleArt {
public:
    explicit MarbleArt(ArtSink& sink) : sink_(sink) {}
    void Make();

    static constexpr int kFrames = 25;
    static constexpr int kSize = 27;

private:
    void MakeSet(const std::string& first, int colour, bool down, int size);
    void MakeShadow();

    ArtSink& sink_;
};
