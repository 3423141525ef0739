#pragma once
// What the marble physics steps share: a marble's corner in whole pixels and the cell under it,
// whether a disc rests, and the tests of a marble against a cell or an extra's hit box.

#include "model/BoardGeometry.h"
#include "model/BoardRecords.h"

namespace physics {

constexpr float BALL_STEP = 3.39f;  // pixels per tick at speed 1.0
constexpr int ROLL_FRAMES = 25;

inline bool Rests(const CellRecord& cell) { return cell.discAngle % 90 == 0; }

// A marble's corner in whole pixels.
struct Corner {
    int x, y;
};

inline Corner RoundedCorner(const BallRecord& ball) { return {RoundToInt(ball.x), RoundToInt(ball.y)}; }

// The cell that holds the corner, or null when it lies off the board.
inline CellRecord* CellAt(Board& board, Corner corner)
{
    const int column = corner.x / CELL_SIZE;
    const int row = corner.y / CELL_SIZE;
    return OnBoard(column, row) ? &board[column][row] : nullptr;
}

inline void Reverse(BallRecord& ball) { ball.direction = OppositeDirection(ball.direction); }

// Closed intervals overlapping on both axes: the marble's 27-pixel box against a box.
inline bool BoxMeets(int ballX, int ballY, int x1, int x2, int y1, int y2)
{
    return ballX + BALL_SIZE >= x1 && x2 >= ballX && ballY + BALL_SIZE >= y1 && y2 >= ballY;
}

// The marble's image, inset by 2 pixels, lies strictly inside the extra's hit box.
inline bool InsideExtraBox(const CellRecord& cell, Corner at)
{
    int x1, y1, x2, y2;
    ExtraHitBox(cell.extraPlace, x1, y1, x2, y2);
    return cell.x + x1 < at.x + 2 && at.x + 25 < cell.x + x2 && cell.y + y1 < at.y + 2 && at.y + 25 < cell.y + y2;
}

// The corner lies in the cell, its edges included.
inline bool InCellWithEdges(const CellRecord& cell, Corner at)
{
    return cell.x <= at.x && at.x <= cell.x + CELL_SIZE && cell.y <= at.y && at.y <= cell.y + CELL_SIZE;
}

// The corner lies strictly inside the cell.
inline bool InCellStrictly(const CellRecord& cell, Corner at)
{
    return cell.x < at.x && at.x < cell.x + CELL_SIZE && cell.y < at.y && at.y < cell.y + CELL_SIZE;
}

}  // namespace physics
