#pragma once
// A tap on the board between ticks, as a player of the harness or a test makes it: the game's own
// tap, the sounds it names left unplayed. The turn sound's draw is put back, so that the game's
// generator goes on as if no one had tapped.

#include "model/BoardTap.h"
#include "model/LevelController.h"
#include "os/Random.h"

inline SoundCueList PlayerTap(LevelController& game, int x, int y)
{
    const unsigned int random = sys::RandomState();
    SoundCueList played;
    BoardTap(game).Tap(x, y, played);
    sys::srand(random);
    return played;
}
