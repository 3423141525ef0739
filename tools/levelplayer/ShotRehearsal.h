#pragma once
// Plays a shot ahead on the game itself, with nothing else tapped, and brings the game back to where
// it stood, random generator and all: whether the marble gets into the disc it is sent to (or,
// sent into a hazard, is taken by it), no other marble is lost on the way, and a disc it completes
// leaves a level that can still be won.

#include "TrackTracer.h"

class LevelController;

class ShotRehearsal {
public:
    static bool Arrives(LevelController& game, int column, int row, int side, const Route& route);
};
