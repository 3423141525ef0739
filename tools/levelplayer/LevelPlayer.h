#pragma once
// Plays a level from a seed with the player's mind, then plays its taps again on a fresh game from
// the same seed: what that replay comes to is what is reported, so nothing but the taps counts.

#include "LevelFigures.h"
#include "LevelSession.h"

#include <cstdio>

class LevelPlayer {
public:
    // The seeds the player is held to, as the clock's milliseconds at the level's start.
    static constexpr int SEEDS = 5;
    static unsigned int Seed(int index) { return 4242u + 7919u * static_cast<unsigned int>(index); }

    // A play as the player thought it through, with the taps it made.
    struct Plan {
        LevelFigures figures;
        TapList taps;
    };

    static Plan Think(int level, unsigned int seed, std::FILE* trace = nullptr);
    static LevelFigures Replay(int level, unsigned int seed, const TapList& taps);
    static LevelFigures Play(int level, unsigned int seed, std::FILE* trace = nullptr);
};
