#pragma once
// Everything a game tick and a board tap read or change, the random generator included, so that
// the player can look ahead on the game itself and come back to where it stood.

#include "model/BoardRecords.h"
#include "model/LevelState.h"
#include "os/WinTypes.h"

class LevelController;

class GameSnapshot {
public:
    void Take(const LevelController& game);
    void Restore(LevelController& game) const;

private:
    unsigned int randomState = 0;
    LevelState state;
    int playerLevel = 0;
    TransitList transits;
};
