#pragma once
// One level played from a seed: a new game is started, the level loaded with the clock standing at
// the seed (which deals the launch queue), and then frames run at the board's pace. Between
// frames the only way in is a tap on the board, at most one after each draw. A lost level costs a
// life and is played again, as the game does, until it is won or the lives are gone.

#include "BoardClock.h"
#include "LevelFigures.h"
#include "model/BoardRecords.h"

#include <cstdio>
#include <memory>
#include <vector>

class LevelController;

// A tap and the board draw it followed (counted from the level's start, every life's together).
struct RecordedTap {
    int draw = 0;
    int x = 0;
    int y = 0;
};
using TapList = std::vector<RecordedTap>;

class LevelSession {
public:
    static constexpr int TICK_LIMIT = 40000;

    LevelSession(int level, unsigned int seed);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    LevelController& Game() { return *game; }
    const LevelController& Game() const { return *game; }

    // Runs frames up to the next board draw, ticks included. False once the play is over.
    bool NextDraw();
    bool Over() const { return over; }
    bool Won() const { return won; }

    // A tap after the last draw; a second one before the next draw is refused.
    bool Tap(int x, int y);

    int Draws() const { return draws; }
    // Lives lost so far: each loss starts the level again.
    int LivesUsed() const { return livesUsed; }
    const TapList& Taps() const { return taps; }
    LevelFigures Figures() const;

    // Writes every tap and every sound cue, tick by tick, for a look at how a play went.
    void TraceTo(std::FILE* file) { trace = file; }

private:
    void Tick();
    void EndOfLevelCheck();
    int MarblesInPlay() const;
    void ReadMakeUp();

    std::unique_ptr<LevelController> game;
    BoardClock clock;
    int level;
    unsigned int seed;
    int draws = 0;
    int ticks = 0;
    bool tapAllowed = false;
    bool over = false;
    bool won = false;
    int livesUsed = 0;
    int marblesLost = 0;
    int inPlay = 0;
    TapList taps;
    std::FILE* trace = nullptr;
    LevelFigures makeUp;
};
