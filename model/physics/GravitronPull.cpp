// BallPhysics: gravitrons pulling marbles out of the idle discs nearby.

#include "model/BallPhysics.h"

#include "model/physics/BallGeometry.h"
#include "os/Random.h"

using namespace physics;

namespace {

// One side of a visited cell: the neighbour's offset, whether the walk may step there, and the
// marble a disc there would eject toward the visited cell.
struct PullSide {
    int dc, dr;
    // ownOpens must hold for a pull as well as for a step of the walk; neighbourOpens is asked
    // only before a step.
    bool (*ownOpens)(int);
    bool (*neighbourOpens)(int);
    int discSide;
    // Counted from the visited cell's corner, not the disc's: (27, -27) starts the marble just
    // above that cell, moving down into it.
    int ejectX, ejectY;
    int ejectDirection;
};

constexpr PullSide PULL_SIDES[] = {
    {0, -1, TrackOpensUp, TrackOpensDown, SIDE_DOWN, 27, -27, D_DOWN},
    {0, 1, TrackOpensDown, TrackOpensUp, SIDE_UP, 27, 80, D_UP},
    {-1, 0, TrackOpensLeft, TrackOpensRight, SIDE_RIGHT, -27, 27, D_RIGHT},
    {1, 0, TrackOpensRight, TrackOpensLeft, SIDE_LEFT, 80, 27, D_LEFT},
};

// The pull never reaches into the rail row; the walk also never steps into column 0.
bool MayPull(const PullSide& side, int column, int row)
{
    // Besides sparing the rail row, these limits keep the neighbour indices in PullFromDiscs on
    // the board.
    if (side.dr < 0)
        return row > 1;
    if (side.dr > 0)
        return row < BOARD_ROWS - 1;
    if (side.dc < 0)
        return column > 0;
    return column < BOARD_COLUMNS - 1;
}

bool MayWalk(const PullSide& side, int column, int row)
{
    return side.dc < 0 ? column > 1 : MayPull(side, column, row);
}

void Tremble(CellRecord& disc, int slot)
{
    // PullFromDiscs calls this for idle counts of 101 to 200. At 150, over is 50, amplitude 6 and
    // half 2, so each shake lies between 2 and -3; at 200 the range is 5 to -5.
    const int over = disc.idleTicks - 100;
    const int amplitude = over / 10 + 1;
    const int half = (over / 10) / 2;
    disc.slotShakeX[slot] = half - sys::rand() % amplitude;
    disc.slotShakeY[slot] = half - sys::rand() % amplitude;
}

BallRecord Ejected(CellRecord& disc, int slot, int x, int y, int direction)
{
    BallRecord ball;
    ball.x = static_cast<float>(x);
    ball.y = static_cast<float>(y);
    ball.direction = direction;
    ball.spriteAngle = disc.slotAngle[slot];
    ball.colour = disc.slotColour[slot];
    ball.rollFrame = 0;
    ball.lockState = ENTRY_LOCK_RISING;
    ball.lockTicks = 0;
    ball.speed = 1.6f;
    ball.gateBounced = false;
    ball.spriteSet = disc.slotSpriteSet[slot];
    ball.justTeleported = false;
    return ball;
}

}  // namespace

// Visits one cell of a walk along connected track. It first pulls at the discs next to the cell,
// then calls itself for each neighbour joined to it by open sides, going at most three steps from
// a start at depth 0.
void BallPhysics::PullFromDiscs(BallList& balls, Board& board, int column, int row, int depth)
{
    if (!OnBoard(column, row))
        return;
    const int ground = board[column][row].ground;
    const int cx = CELL_SIZE * column;
    const int cy = CELL_SIZE * row;
    for (const PullSide& side : PULL_SIDES) {
        if (!MayPull(side, column, row) || !side.ownOpens(ground))
            continue;
        CellRecord& disc = board[column + side.dc][row + side.dr];
        if (!IsDisc(disc.ground))
            continue;
        const int slot = FacingSlot(disc.discAngle, side.discSide);
        if (disc.slotColour[slot] == 0)
            continue;
        if (disc.idleTicks > 200) {
            balls.push_back(Ejected(disc, slot, cx + side.ejectX, cy + side.ejectY, side.ejectDirection));
            // Emptying the slot keeps the marble from being ejected twice, as the walk has no
            // record of visited cells and can come back to this one.
            disc.slotColour[slot] = 0;
        } else if (disc.idleTicks > 100) {
            Tremble(disc, slot);
        }
    }
    if (depth >= 3)
        return;
    for (const PullSide& side : PULL_SIDES) {
        if (!MayWalk(side, column, row) || !side.ownOpens(ground))
            continue;
        if (!side.neighbourOpens(board[column + side.dc][row + side.dr].ground))
            continue;
        PullFromDiscs(balls, board, column + side.dc, row + side.dr, depth + 1);
    }
}
