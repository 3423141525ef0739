/*
 * Copies the game's changing state out and back. Restore puts back what the last Take saved, so a
 * Take must come first.
 */
#include "GameSnapshot.h"

#include "model/LevelController.h"
#include "os/Random.h"
#include "view/Menu.h"

void GameSnapshot::Take(const LevelController& game)
{
    randomState = sys::RandomState();
    state = game;
    playerLevel = game.menu->playerLevel;
    transits = game.physics->transits;
}

void GameSnapshot::Restore(LevelController& game) const
{
    sys::srand(randomState);
    // The cast assigns the LevelState part alone, leaving the rest of the controller as it is; the
    // menu's level and the transits are therefore put back separately.
    static_cast<LevelState&>(game) = state;
    game.menu->playerLevel = playerLevel;
    game.physics->transits = transits;
}
