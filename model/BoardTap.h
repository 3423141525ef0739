#pragma once
// The board's share of a tap during play, as the game's tap handler and the level player both use
// it: the hint markers go, then the direction changers turn, a disc slot shoots its marble out,
// and a resting disc starts a quarter turn. The keys of the sounds to play are appended to a list;
// the caller plays them. The message timing that may take the tap first is the caller's.

#include "model/BoardRecords.h"

class LevelController;

class BoardTap {
public:
    explicit BoardTap(LevelController& game) : game(game) {}

    // First of all: the hint markers of the kind tapped are dismissed.
    void DismissHints(int x, int y);

    // Then, unless a message took the tap: changers, the shot, the turn.
    void Act(int x, int y, SoundCueList& played);

    // Both, for a tap while no message is timed.
    void Tap(int x, int y, SoundCueList& played);

private:
    void TurnChangers(int x, int y, SoundCueList& played);
    bool MarbleOverlaps(int column, int row) const;
    void StartTurn(CellRecord& cell, SoundCueList& played);

    LevelController& game;
};
