#pragma once
// The four sides of a cell as the player counts them, in the order a disc's slots pass them as it
// turns: 0 up, 1 left, 2 down, 3 right. A resting disc's slot facing side k is (angle / 90 + k) mod 4,
// and a quarter turn moves every slot one side on.

#include "model/BoardRecords.h"

namespace sides {

constexpr int UP = 0;
constexpr int LEFT = 1;
constexpr int DOWN = 2;
constexpr int RIGHT = 3;

constexpr int COLUMN_STEP[4] = {0, -1, 0, 1};
constexpr int ROW_STEP[4] = {-1, 0, 1, 0};
constexpr int DIRECTION[4] = {D_UP, D_LEFT, D_DOWN, D_RIGHT};
// Where a tap shoots out of each side, inside the disc's cell.
constexpr int SHOT_X[4] = {40, 10, 40, 70};
constexpr int SHOT_Y[4] = {10, 40, 70, 40};

constexpr int Opposite(int side) { return (side + 2) % 4; }

// The side a marble moving this way leaves its cell by.
constexpr int OfDirection(int direction)
{
    switch (direction) {
    case D_UP: return UP;
    case D_LEFT: return LEFT;
    case D_DOWN: return DOWN;
    default: return RIGHT;
    }
}

// The arrow angle that points out of a side.
constexpr int ArrowAngle(int side)
{
    constexpr int ANGLES[4] = {0, 270, 180, 90};
    return ANGLES[side];
}

constexpr int SideOfArrow(int angle)
{
    switch ((angle % 360 + 360) % 360) {
    case 0: return UP;
    case 90: return RIGHT;
    case 180: return DOWN;
    default: return LEFT;
    }
}

bool Opens(int ground, int side);

inline int FacingSlot(const CellRecord& disc, int side) { return (disc.discAngle / 90 + side) % 4; }
inline int Facing(const CellRecord& disc, int side) { return disc.slotColour[FacingSlot(disc, side)]; }
inline bool Rests(const CellRecord& cell) { return cell.discAngle % 90 == 0; }

inline int Filled(const CellRecord& disc)
{
    int filled = 0;
    for (int colour : disc.slotColour)
        filled += colour != 0;
    return filled;
}

// Quarter turns that bring the slot to face the side.
inline int TurnsToFace(const CellRecord& disc, int slot, int side)
{
    return ((disc.discAngle / 90 + side - slot) % 4 + 4) % 4;
}

// The slot that faces the side after so many quarter turns.
inline int FacingAfter(const CellRecord& disc, int side, int turns)
{
    return ((disc.discAngle / 90 + side - turns) % 4 + 8) % 4;
}

}  // namespace sides
