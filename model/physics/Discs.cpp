// BallPhysics: marbles entering, held in and shot out of discs, and the discs turning.

#include "model/BallPhysics.h"

#include "model/physics/BallGeometry.h"

#include <cstddef>

using namespace physics;

namespace {

// Carries marbles from the track into disc slots and back out. EnterDiscsFromSide reserves the
// slot ahead of a free marble and locks the marble, StepEntryLocks runs that lock up and down
// again, and CaptureAtDiscCentre moves a marble from the list into an empty slot. TapDisc goes the
// other way: it rebuilds a marble from the slot's data and empties the slot. Slots are picked
// through FacingSlot from a side and the disc's angle, and a slotColour of 0 marks an empty one.
constexpr float SIDE_ENTRY_SPEED = 1.5f;
constexpr float SHOT_SPEED = 1.6f;
constexpr int LOCK_TICKS = 58;

// The slot that a marble travelling this way enters: the one facing the side it comes from.
int EntrySide(int direction)
{
    switch (direction) {
    case D_DOWN: return SIDE_UP;
    case D_UP: return SIDE_DOWN;
    case D_LEFT: return SIDE_RIGHT;
    case D_RIGHT: return SIDE_LEFT;
    default: return -1;
    }
}

void ClearShake(CellRecord& cell)
{
    for (int slot = 0; slot < 4; ++slot) {
        cell.slotShakeX[slot] = 0;
        cell.slotShakeY[slot] = 0;
    }
}

}  // namespace

bool BallPhysics::EnterDiscsFromSide(BallList& balls, Board& board)
{
    struct Neighbour {
        int dc, dr, direction, side;
        int x1, x2, y1, y2;  // the entry band, relative to the marble's own cell
    };
    static constexpr Neighbour NEIGHBOURS[] = {
        {0, 1, D_DOWN, SIDE_UP, 25, 55, 78, 82},
        {0, -1, D_UP, SIDE_DOWN, 25, 55, -2, 2},
        {-1, 0, D_LEFT, SIDE_RIGHT, -2, 2, 25, 55},
        {1, 0, D_RIGHT, SIDE_LEFT, 78, 82, 25, 55},
    };

    bool committed = false;
    for (BallRecord& ball : balls) {
        // A locked marble is passed over, so it cannot reserve a second slot while its lock runs.
        if (ball.lockState != ENTRY_FREE)
            continue;
        const int x = RoundToInt(ball.x);
        const int y = RoundToInt(ball.y);
        const int column = x / CELL_SIZE;
        const int row = y / CELL_SIZE;
        for (const Neighbour& n : NEIGHBOURS) {
            const int c = column + n.dc;
            const int r = row + n.dr;
            if (!OnBoard(c, r))
                continue;
            CellRecord& disc = board[c][r];
            if (!IsDisc(disc.ground) || !Rests(disc) || ball.direction != n.direction)
                continue;
            // The band belongs to the marble's own cell, not the disc's: for D_DOWN it spans x 25
            // to 55 and y 78 to 82 from that cell's corner.
            const int cx = CELL_SIZE * column;
            const int cy = CELL_SIZE * row;
            if (!BoxMeets(x, y, cx + n.x1, cx + n.x2, cy + n.y1, cy + n.y2))
                continue;
            const int slot = FacingSlot(disc.discAngle, n.side);
            // A reservation blocks the slot before the marble arrives, so two marbles cannot claim
            // it here.
            if (disc.slotReserved[slot] != 0 || disc.slotColour[slot] != 0)
                continue;
            ball.lockState = ENTRY_LOCK_RISING;
            ball.lockTicks = 0;
            ball.speed = SIDE_ENTRY_SPEED;
            disc.slotReserved[slot] = 1;
            committed = true;
            break;
        }
    }
    return committed;
}

void BallPhysics::StepEntryLocks(BallList& balls)
{
    for (BallRecord& ball : balls) {
        if (ball.lockState == ENTRY_LOCK_RISING)
            ++ball.lockTicks;
        if (ball.lockState == ENTRY_LOCK_FALLING)
            --ball.lockTicks;
        // A full lock lasts 116 calls: 58 up to LOCK_TICKS, where it flips, and 58 down to 0,
        // where the marble is free again.
        if (ball.lockTicks > LOCK_TICKS - 1)
            ball.lockState = ENTRY_LOCK_FALLING;
        if (ball.lockTicks < 1) {
            ball.lockState = ENTRY_FREE;
            ball.lockTicks = 0;
        }
    }
}

bool BallPhysics::CaptureAtDiscCentre(BallList& balls, CellRecord& cell)
{
    if (!IsDisc(cell.ground) || !Rests(cell))
        return false;
    for (size_t i = 0; i < balls.size(); ++i) {
        const BallRecord& ball = balls[i];
        const int side = EntrySide(ball.direction);
        if (side < 0)
            continue;
        if (!BoxMeets(RoundToInt(ball.x), RoundToInt(ball.y), cell.x + 32, cell.x + 48, cell.y + 32, cell.y + 48))
            continue;
        const int slot = FacingSlot(cell.discAngle, side);
        if (cell.slotColour[slot] != 0)
            continue;
        // The slot keeps what is needed to shoot the marble out later. Direction and speed are not
        // kept, as TapDisc sets them anew.
        cell.slotColour[slot] = ball.colour;
        cell.slotAngle[slot] = ball.spriteAngle;
        cell.slotFrame[slot] = ball.rollFrame;
        cell.slotSpriteSet[slot] = ball.spriteSet;
        // The copies above must come first, since the erase invalidates the reference. Returning
        // right after it means one marble is captured per call.
        balls.erase(balls.begin() + static_cast<long>(i));
        cell.idleTicks = 0;
        ClearShake(cell);
        return true;
    }
    return false;
}

bool BallPhysics::TapDisc(BallList& balls, Board& board, int tapX, int tapY)
{
    if (!PointOnBoard(tapX, tapY))
        return false;
    const int column = tapX / CELL_SIZE;
    const int row = tapY / CELL_SIZE;
    CellRecord& disc = board[column][row];
    if (!IsDisc(disc.ground))
        return false;
    // Any tap on a disc restarts its idle count, even one that shoots nothing, which puts off the
    // pull of PullFromDiscs.
    disc.idleTicks = 0;

    struct Zone {
        int dc, dr;
        bool (*opensToward)(int ground);
        int discSide, neighbourSide;
        int x, y, direction;  // the marble shot out, relative to the disc's corner
    };
    static const Zone DOWN = {0, 1, OpensUp, SIDE_DOWN, SIDE_UP, 27, 53, D_DOWN};
    static const Zone UP = {0, -1, OpensDown, SIDE_UP, SIDE_DOWN, 27, 0, D_UP};
    static const Zone RIGHT = {1, 0, OpensLeft, SIDE_RIGHT, SIDE_LEFT, 53, 27, D_RIGHT};
    static const Zone LEFT = {-1, 0, OpensRight, SIDE_LEFT, SIDE_RIGHT, 0, 27, D_LEFT};

    const int hx = tapX % CELL_SIZE;
    const int hy = tapY % CELL_SIZE;
    // The middle band runs from 27 to 52 and the outer zones lie below 26 and above 53, so offsets
    // 26 and 53 belong to no zone. An offset of (40, 60) picks DOWN; (40, 40) picks none.
    const bool middleX = 26 < hx && hx < 53;
    const bool middleY = 26 < hy && hy < 53;
    const Zone* zone = nullptr;
    if (middleX && hy > 53)
        zone = &DOWN;
    else if (middleX && hy < 26)
        zone = &UP;
    else if (hx > 53 && middleY)
        zone = &RIGHT;
    else if (hx < 26 && middleY)
        zone = &LEFT;
    if (!zone)
        return false;

    const int c = column + zone->dc;
    const int r = row + zone->dr;
    if (!OnBoard(c, r))
        return false;
    const CellRecord& neighbour = board[c][r];
    if (!zone->opensToward(neighbour.ground))
        return false;
    const int slot = FacingSlot(disc.discAngle, zone->discSide);
    if (disc.slotColour[slot] == 0)
        return false;
    // A track piece has no slots, whatever angle taps left on it: it counts as empty.
    if (IsDisc(neighbour.ground) && neighbour.slotColour[FacingSlot(neighbour.discAngle, zone->neighbourSide)] != 0)
        return false;

    BallRecord ball;
    ball.x = static_cast<float>(CELL_SIZE * column + zone->x);
    ball.y = static_cast<float>(CELL_SIZE * row + zone->y);
    ball.direction = zone->direction;
    ball.colour = disc.slotColour[slot];
    ball.spriteAngle = disc.slotAngle[slot];
    ball.rollFrame = disc.slotFrame[slot];
    ball.spriteSet = disc.slotSpriteSet[slot];
    // The rising lock keeps EnterDiscsFromSide from reserving a slot for the marble just shot out.
    ball.lockState = ENTRY_LOCK_RISING;
    ball.lockTicks = 0;
    ball.speed = SHOT_SPEED;
    balls.push_back(ball);
    disc.slotColour[slot] = 0;
    ClearShake(disc);
    disc.slotReserved[slot] = 0;
    return true;
}

void BallPhysics::RotateDisc(CellRecord& cell)
{
    // A turn is only continued here, never begun: at a multiple of 90 nothing moves.
    if (cell.discAngle % 90 == 0)
        return;
    cell.discAngle -= DISC_TURN_STEP;
    if (cell.discAngle < 0)
        cell.discAngle += 360;
    // The slots turn with the disc. Their angle becomes the spriteAngle of a marble shot out, and
    // MoveBall moves marbles only at quarter turns.
    for (int& angle : cell.slotAngle) {
        angle -= DISC_TURN_STEP;
        if (angle < 0)
            angle += 360;
    }
}

// TapDisc and CaptureAtDiscCentre reset this count; above 100 PullFromDiscs makes marbles tremble
// and above 200 it ejects them.
void BallPhysics::CountIdleTicks(CellRecord& cell) { ++cell.idleTicks; }
