/*
 * Tries a shot on the live game between taking a snapshot and restoring it, so every way out of
 * the loops must lead to the Restore at the end.
 */
#include "ShotRehearsal.h"

#include "BoardReading.h"
#include "GameSnapshot.h"
#include "model/BoardTap.h"

namespace {

constexpr int LOOK_AHEAD_TICKS = 400;
constexpr int COMPLETION_TICKS = 24;  // four matching marbles complete a disc 21 ticks on

}  // namespace

bool ShotRehearsal::Arrives(LevelController& game, int column, int row, int side, const Route& route)
{
    GameSnapshot before;
    before.Take(game);
    const bool intoDisc = !route.destroyed;
    const CellRecord* to = intoDisc ? &game.board[route.toColumn][route.toRow] : nullptr;
    // Fixed before the tap, so that arrival can be told by this one slot filling.
    const int slot = intoDisc ? sides::FacingSlot(*to, route.toSide) : 0;
    SoundCueList played;
    BoardTap(game).Tap(CELL_SIZE * column + sides::SHOT_X[side], CELL_SIZE * row + sides::SHOT_Y[side], played);
    int marbles = reading::MarblesInPlay(game);
    // A marble sent into a hazard is itself the one loss allowed.
    const int lossAllowed = intoDisc ? 0 : 1;
    int lost = 0;
    bool arrived = false;
    for (int tick = 0; tick < LOOK_AHEAD_TICKS && !arrived; ++tick) {
        game.Update();
        const int now = reading::MarblesInPlay(game);
        lost += marbles - now - 4 * reading::CompletionsCued(game.soundCues);
        marbles = now;
        if (lost > lossAllowed)
            break;
        arrived = intoDisc ? to->slotColour[slot] != 0 : lost == 1 && reading::MarblesOnTrack(game) == 0;
        if (game.messageId != 0 || (!arrived && reading::MarblesOnTrack(game) == 0))
            break;
    }
    if (arrived && intoDisc && reading::Completes(*to)) {
        // Running 24 ticks takes in the completion at 21, so that a lost-level message following
        // it is seen before the answer is given.
        for (int tick = 0; tick < COMPLETION_TICKS && game.messageId == 0; ++tick)
            game.Update();
        arrived = game.messageId != MSG_NOT_ENOUGH_MARBLES && game.messageId != MSG_NOT_ENOUGH_COLOURS;
    }
    before.Restore(game);
    return arrived;
}
