#pragma once
// Small boards for the redraw-marking tests: a level controller in play over a hand-made board with
// every counter clean, the shadow and special-effects options as the test wants them, and the
// counters shown as a picture of the board, one line a row, one character a cell.

#include "model/LevelController.h"
#include "store/Settings.h"
#include "tests/model/elements/ElementTick.h"
#include "view/RedrawMarking.h"

#include <string>

// At rest (disc angle 360) slot 0 faces up, 1 left, 2 down and 3 right.
constexpr int SLOT_UP = 0;
constexpr int SLOT_LEFT = 1;
constexpr int SLOT_DOWN = 2;
constexpr int SLOT_RIGHT = 3;

inline CellRecord& DiscAt(LevelController& game, int column, int row)
{
    CellRecord& cell = game.board[column][row];
    cell.ground = D_OFF;
    cell.discColour = C_RED;
    cell.mapDiscColour = C_RED;
    return cell;
}

inline CellRecord& TrackAt(LevelController& game, int column, int row, int piece = ST_RIGHT_LEFT)
{
    CellRecord& cell = game.board[column][row];
    cell.ground = piece;
    cell.stoneColour = C_SILVER;
    return cell;
}

inline CellRecord& ExtraAt(LevelController& game, int column, int row, int kind, int place = 0)
{
    CellRecord& cell = TrackAt(game, column, row);
    cell.extraKind = kind;
    cell.extraColour = C_BLUE;
    cell.extraPlace = place;
    return cell;
}

inline GemRecord GemIn(int column, int row) { return {CELL_SIZE * column, CELL_SIZE * row, G_TYPE1, 0, 100, 2000}; }

inline FallingBall FallingAt(float x, float y, int life = 50)
{
    FallingBall ball;
    ball.x = x;
    ball.y = y;
    ball.colour = C_RED;
    ball.life = life;
    return ball;
}

// '.' clean, else the counter's digit.
inline std::string CounterPicture(const LevelController& game)
{
    std::string picture;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const int count = game.board[column][row].redrawCount;
            picture += count == 0 ? '.' : count > 0 && count < 10 ? static_cast<char>('0' + count) : '#';
        }
        picture += '\n';
    }
    return picture;
}

inline std::string Picture(const char* const (&rows)[BOARD_ROWS])
{
    std::string picture;
    for (const char* row : rows)
        picture += std::string(row) + '\n';
    return picture;
}

class MarkingBoard : public ElementTick {
protected:
    void SetUp() override
    {
        ElementTick::SetUp();
        game->levelMapLoaded = false;  // the hand-made board is played on, neither won nor lost
        for (auto& column : game->board)
            for (CellRecord& cell : column)
                cell.redrawCount = 0;
        SetOptions(false, false);
        marking = std::make_unique<RedrawMarking>(*game);
    }

    void TearDown() override
    {
        marking.reset();
        ElementTick::TearDown();
    }

    void SetOptions(bool shadows, bool effects)
    {
        game->settings->shadows = shadows;
        game->settings->specialEffects = effects;
    }

    std::unique_ptr<RedrawMarking> marking;
};
