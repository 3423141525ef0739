// BallPhysics: marbles turning back at the screen's edges, at taken slots, at each other and at blocks.

#include "model/BallPhysics.h"

#include "model/physics/BallGeometry.h"

#include <cmath>
#include <cstddef>

using namespace physics;

namespace {

// Decides which marbles turn back or change speed after running into something. ResolveCollisions
// takes the whole list through three stages, screen edges, taken disc slots and then marble pairs,
// so a later stage sees the directions the earlier ones left. MeetEachOther tests a pair for
// contact and hands it with the mean speed to the head-on, same-way and crossing rules, of which
// at most one fits. BounceOffBlocks stands apart and tests the list against the block of one cell.
bool IsHorizontal(int direction) { return direction == D_RIGHT || direction == D_LEFT; }
bool IsVertical(int direction) { return direction == D_UP || direction == D_DOWN; }

float Scaled(float speed, double factor) { return static_cast<float>(speed * factor); }

// Edges of the screen and the right end of the feed rail.
void TurnAtScreenEdges(BallRecord& ball)
{
    const Corner at = RoundedCorner(ball);
    if (at.x > 640 && ball.direction == D_RIGHT)
        ball.direction = D_LEFT;
    if (at.x <= 1 && ball.direction == D_LEFT)
        ball.direction = D_RIGHT;
    if (at.y > 480 && ball.direction == D_DOWN)
        ball.direction = D_UP;
    if (at.y <= 1 && ball.direction == D_UP)
        ball.direction = D_DOWN;
    const int column = at.x / CELL_SIZE;
    // Here x + 31 has to exceed 480, so a marble going right in the top row turns back from about
    // x 450, except in columns 6 and 7.
    if (at.y < CELL_SIZE && RoundToInt((ball.x + 27.0f) + 4.0f) > 480 && ball.direction == D_RIGHT && column != 6 &&
        column != 7)
        ball.direction = D_LEFT;
}

// A marble about to roll into a disc whose facing slot is taken turns back.
bool TurnAtTakenSlots(BallRecord& ball, const Board& board)
{
    struct SlotTest {
        int direction;
        int side;
    };
    constexpr SlotTest TESTS[] = {{D_RIGHT, SIDE_LEFT}, {D_LEFT, SIDE_RIGHT}, {D_DOWN, SIDE_UP}, {D_UP, SIDE_DOWN}};
    bool turned = false;
    for (const SlotTest& test : TESTS) {
        if (ball.direction != test.direction)
            continue;
        const Corner at = RoundedCorner(ball);
        int column = at.x / CELL_SIZE;
        int row = at.y / CELL_SIZE;
        switch (test.direction) {
        // The probe lies just beyond the marble's front edge, so the disc counts as met when the
        // marble touches its cell.
        case D_RIGHT: column = (at.x + BALL_SIZE) / CELL_SIZE; break;
        case D_LEFT: column = RoundToInt(ball.x - 1.0f) / CELL_SIZE; break;
        case D_DOWN: row = (at.y + BALL_SIZE) / CELL_SIZE; break;
        default: row = (at.y - 1) / CELL_SIZE; break;
        }
        if (!OnBoard(column, row))
            continue;
        const CellRecord& cell = board[column][row];
        if (!IsDisc(cell.ground) || cell.slotColour[FacingSlot(cell.discAngle, test.side)] == 0)
            continue;
        Reverse(ball);
        turned = true;
    }
    return turned;
}

// With the flag cleared, ApplyColourGates can turn the marble again at a gate it has already
// bounced off.
void ClearGateFlags(BallRecord& a, BallRecord& b)
{
    a.gateBounced = false;
    b.gateBounced = false;
}

bool MeetHeadOn(BallRecord& a, BallRecord& b, float mean)
{
    // The positions matter as well as the directions: a pair already moving apart is left alone
    // even while it still overlaps, or it would be turned again.
    const bool alongX = (a.direction == D_RIGHT && b.direction == D_LEFT && a.x < b.x) ||
                        (a.direction == D_LEFT && b.direction == D_RIGHT && b.x < a.x);
    const bool alongY = (a.direction == D_UP && b.direction == D_DOWN && a.y > b.y) ||
                        (a.direction == D_DOWN && b.direction == D_UP && b.y > a.y);
    if (!alongX && !alongY)
        return false;
    for (BallRecord* ball : {&a, &b}) {
        Reverse(*ball);
        ball->speed = mean;
        // A lock that has begun to count now runs down, so a marble turned at 20 ticks is free
        // after 20 calls of StepEntryLocks.
        if (ball->lockTicks > 0)
            ball->lockState = ENTRY_LOCK_FALLING;
    }
    ClearGateFlags(a, b);
    return true;
}

// The front marble of two going the same way speeds up, the one behind slows down; on a tie the
// later marble of the list counts as the front one.
bool MeetFromBehind(BallRecord& earlier, BallRecord& later, float mean)
{
    if (earlier.direction != later.direction)
        return false;
    bool earlierInFront = false;
    switch (earlier.direction) {
    case D_RIGHT: earlierInFront = earlier.x > later.x; break;
    case D_LEFT: earlierInFront = earlier.x < later.x; break;
    case D_UP: earlierInFront = earlier.y < later.y; break;
    case D_DOWN: earlierInFront = earlier.y > later.y; break;
    default: return false;
    }
    BallRecord& front = earlierInFront ? earlier : later;
    BallRecord& behind = earlierInFront ? later : earlier;
    // Speeds of 1.5 and 0.9 give a mean of 1.2, so the front marble gets 1.44 and the one behind
    // 0.96, and the gap opens.
    front.speed = Scaled(mean, 1.2);
    behind.speed = Scaled(mean, 0.8);
    ClearGateFlags(earlier, later);
    return true;
}

bool Approaches(const BallRecord& mover, const BallRecord& other)
{
    switch (mover.direction) {
    case D_RIGHT: return other.x > mover.x;
    case D_LEFT: return other.x < mover.x;
    case D_DOWN: return other.y > mover.y;
    case D_UP: return other.y < mover.y;
    default: return false;
    }
}

bool MeetCrossing(BallRecord& a, BallRecord& b, float mean)
{
    const bool crossing = (IsHorizontal(a.direction) && IsVertical(b.direction)) ||
                          (IsVertical(a.direction) && IsHorizontal(b.direction));
    if (!crossing)
        return false;
    // A marble approaches when the other lies ahead on its own axis. With a at (100, 100) going
    // right and b at (110, 90) going up, only a approaches, so a turns back at 0.8 of the mean and
    // b leaves at 1.2.
    const bool aApproaches = Approaches(a, b);
    const bool bApproaches = Approaches(b, a);
    if (!aApproaches && !bApproaches)
        return false;
    if (aApproaches && bApproaches) {
        Reverse(a);
        Reverse(b);
        a.speed = mean;
        b.speed = mean;
    } else {
        BallRecord& mover = aApproaches ? a : b;
        BallRecord& other = aApproaches ? b : a;
        Reverse(mover);
        mover.speed = Scaled(mean, 0.8);
        other.speed = Scaled(mean, 1.2);
    }
    ClearGateFlags(a, b);
    return true;
}

bool MeetEachOther(BallRecord& a, BallRecord& b)
{
    const Corner at = RoundedCorner(a);
    const double dx = static_cast<double>(at.x + 13) - static_cast<double>(b.x + 13.0f);
    const double dy = static_cast<double>(at.y + 13) - static_cast<double>(b.y + 13.0f);
    // Offsets of 20 and 18 give about 26.9 and count as contact, as does exactly 27.
    if (std::sqrt(dx * dx + dy * dy) > 27.0)
        return false;
    const float mean = (a.speed + b.speed) / 2.0f;
    return MeetHeadOn(a, b, mean) || MeetFromBehind(a, b, mean) || MeetCrossing(a, b, mean);
}

}  // namespace

bool BallPhysics::ResolveCollisions(BallList& balls, Board& board)
{
    for (BallRecord& ball : balls)
        TurnAtScreenEdges(ball);
    bool reacted = false;
    // The |= keeps calling for each marble after the first hit, where || would stop. Edge turns
    // are not part of the result.
    for (BallRecord& ball : balls)
        reacted |= TurnAtTakenSlots(ball, board);
    for (size_t i = 0; i < balls.size(); ++i)
        for (size_t j = i + 1; j < balls.size(); ++j)
            reacted |= MeetEachOther(balls[i], balls[j]);
    return reacted;
}

void BallPhysics::BounceOffBlocks(BallList& balls, CellRecord cell)
{
    if (!IsObstacleBlock(cell.ground))
        return;
    // The box is drawn in by 2 pixels on each side, so a marble overlapping the block's outline by
    // less than that is not turned.
    const float left = static_cast<float>(cell.x + 2);
    const float right = static_cast<float>(cell.x + CELL_SIZE * BlockWidth(cell.ground) - 2);
    const float top = static_cast<float>(cell.y + 2);
    const float bottom = static_cast<float>(cell.y + CELL_SIZE * BlockHeight(cell.ground) - 2);
    for (BallRecord& ball : balls) {
        if (ball.x <= right && ball.x + 27.0f >= left && ball.y <= bottom && ball.y + 27.0f >= top)
            Reverse(ball);
    }
}
