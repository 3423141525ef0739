#pragma once
// Where a cell or a point lies on the board, and the sides, slots and turn step of a disc.

#include "model/ElementCodes.h"

constexpr bool OnBoard(int column, int row)
{
    return column >= 0 && column < BOARD_COLUMNS && row >= 0 && row < BOARD_ROWS;
}

// A point of the screen, in pixels, over the board.
constexpr bool PointOnBoard(int x, int y)
{
    return x >= 0 && y >= 0 && x < BOARD_COLUMNS * CELL_SIZE && y < BOARD_ROWS * CELL_SIZE;
}

// Sides of a disc, as offsets added to its angle to find the slot that faces them.
constexpr int SIDE_UP = 0;
constexpr int SIDE_LEFT = 90;
constexpr int SIDE_DOWN = 180;
constexpr int SIDE_RIGHT = 270;

// The slot of a resting disc that faces the side.
constexpr int FacingSlot(int discAngle, int side) { return ((discAngle + side) / 90) % 4; }

// A marble's shadow lies this far right of and below its picture.
constexpr int SHADOW_OFFSET = 4;

// Degrees a turning disc steps per tick, and the tap that starts the turn steps as much.
constexpr int DISC_TURN_STEP = 18;
