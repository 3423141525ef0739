#pragma once
// What the player reads off the board at a glance: discs ready for a tap, the marble on the rail,
// the marbles rolling on the track, and discs about to complete.

#include "BoardSides.h"
#include "model/LevelController.h"
#include "model/SoundCues.h"

#include <cwchar>

namespace reading {

// A disc at rest and not completing, which a tap turns or shoots from.
inline bool Ready(const CellRecord& cell)
{
    return IsDisc(cell.ground) && sides::Rests(cell) && cell.completionCountdown == RESTING_COUNTDOWN;
}

// The disc completions among a tick's sound cues.
inline int CompletionsCued(const SoundCueList& cues)
{
    int completions = 0;
    for (const wchar_t* cue : cues)
        completions += std::wcscmp(cue, CUE_DISC_ON) == 0 || std::wcscmp(cue, CUE_DISC_OK) == 0 ||
                       std::wcscmp(cue, CUE_DISC_ON_TO_OK) == 0;
    return completions;
}

inline bool OnRail(const BallRecord& ball) { return RoundToInt(ball.y) < CELL_SIZE && RoundToInt(ball.x) < 480; }

// Marbles off the rail: rolling on the track or inside a teleport.
inline int MarblesOnTrack(const LevelController& game)
{
    int rolling = static_cast<int>(game.physics->transits.size());
    for (const BallRecord& ball : game.balls)
        rolling += !OnRail(ball);
    return rolling;
}

// Whether a marble lies over the cell, which keeps a disc there from turning.
inline bool MarbleOver(const LevelController& game, int column, int row)
{
    for (const BallRecord& ball : game.balls) {
        const int bx = RoundToInt(ball.x), by = RoundToInt(ball.y);
        if (bx <= CELL_SIZE * column + 79 && CELL_SIZE * column + 1 <= bx + BALL_SIZE && by <= CELL_SIZE * row + 79 &&
            CELL_SIZE * row + 1 <= by + BALL_SIZE)
            return true;
    }
    return false;
}

// Four marbles of one colour, jokers standing in: the disc will complete.
inline bool Completes(const CellRecord& disc)
{
    int colour = 0;
    for (int held : disc.slotColour) {
        if (held == 0)
            return false;
        if (held == C_JOKER)
            continue;
        if (colour != 0 && held != colour)
            return false;
        colour = held;
    }
    return colour != 0;
}

// Every marble in play: queued, rolling, in transit and in the discs' slots.
inline int MarblesInPlay(const LevelController& game)
{
    int marbles = static_cast<int>(game.launchQueue.size() + game.balls.size() + game.physics->transits.size());
    for (const auto& cells : game.board)
        for (const CellRecord& cell : cells)
            if (IsDisc(cell.ground))
                marbles += sides::Filled(cell);
    return marbles;
}

}  // namespace reading
