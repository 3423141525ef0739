#pragma once
// Small boards for the element tests: every cell named as a map names it, marbles placed by hand,
// and a level controller in a program folder of its own whose tick runs over that board.

#include "model/BallPhysics.h"
#include "os/Random.h"
#include "tests/model/GameFolder.h"

#include <gtest/gtest.h>

// Every cell gets its corner, 80 x column by 80 x row, as a FIELD line would give it.
inline void NameCells(Board& board)
{
    for (int column = 0; column < BOARD_COLUMNS; ++column) {
        for (int row = 0; row < BOARD_ROWS; ++row) {
            board[column][row].x = CELL_SIZE * column;
            board[column][row].y = CELL_SIZE * row;
        }
    }
}

inline BallRecord Marble(float x, float y, int direction, int colour = C_RED, float speed = 1.0f)
{
    BallRecord ball;
    ball.x = x;
    ball.y = y;
    ball.direction = direction;
    ball.colour = colour;
    ball.speed = speed;
    return ball;
}

// A level controller playing a hand-made board: no map is loaded, so the level is neither won nor
// lost, and the tick runs every element step over what the test put on the board.
class ElementTick : public GameFolder {
protected:
    void SetUp() override
    {
        GameFolder::SetUp();
        game = MakeController();
        game->state = STATE_PLAYING;
        NameCells(game->board);
        sys::srand(7);
    }

    void TearDown() override
    {
        game.reset();
        GameFolder::TearDown();
    }

    CellRecord& Cell(int column, int row) { return game->board[column][row]; }

    void Tick(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            game->Update();
    }

    // Runs the ticks and counts how often the cue was queued over them.
    int CuesOver(int ticks, const wchar_t* cue)
    {
        int cues = 0;
        for (int i = 0; i < ticks; ++i) {
            game->Update();
            cues += CountCues(*game, cue);
        }
        return cues;
    }

    // Ticks until the cue is queued, up to a limit; returns the ticks taken, or -1.
    int TicksUntilCue(const wchar_t* cue, int limit = 60)
    {
        for (int tick = 1; tick <= limit; ++tick) {
            game->Update();
            if (CountCues(*game, cue) > 0)
                return tick;
        }
        return -1;
    }

    std::unique_ptr<LevelController> game;
};
