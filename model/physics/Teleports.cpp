// BallPhysics: marbles entering teleports, waiting inside and coming out at their exits.

#include "model/BallPhysics.h"

#include "model/physics/BallGeometry.h"

#include <algorithm>
#include <cstddef>

using namespace physics;

namespace {

// The marble's whole image lies strictly inside the extra's hit box.
bool WhollyInsideExtraBox(const CellRecord& cell, Corner at)
{
    int x1, y1, x2, y2;
    ExtraHitBox(cell.extraPlace, x1, y1, x2, y2);
    return cell.x + x1 < at.x && at.x + BALL_SIZE < cell.x + x2 && cell.y + y1 < at.y && at.y + BALL_SIZE < cell.y + y2;
}

// A marble, its corner truncated, touches or overlaps the teleport's hit box.
bool BlocksExit(const CellRecord& cell, const BallRecord& ball)
{
    int x1, y1, x2, y2;
    ExtraHitBox(cell.extraPlace, x1, y1, x2, y2);
    return BoxMeets(static_cast<int>(ball.x), static_cast<int>(ball.y), cell.x + x1, cell.x + x2, cell.y + y1,
                    cell.y + y2);
}

// Where a marble comes out of a teleport, from the cell's corner.
Corner ExitOffset(int place)
{
    // A place that is none of the four sides gets a central offset. In a cell at (160, 80),
    // P_RIGHT puts the marble's corner at (212, 107).
    switch (place) {
    case P_UP: return {27, 1};
    case P_RIGHT: return {52, 27};
    case P_DOWN: return {27, 52};
    case P_LEFT: return {1, 27};
    default: return {27, 27};
    }
}

}  // namespace

// Moves marbles from balls to transits and tells whether one went in. The second pass clears
// justTeleported once a marble in this cell no longer lies wholly inside the extra's box; until
// then the first pass skips it, so a marble that has just come out is not swallowed again.
bool BallPhysics::EnterTeleports(BallList& balls, CellRecord& cell)
{
    if (cell.extraKind != E_TELEPORT)
        return false;
    bool entered = false;
    for (size_t i = 0; i < balls.size();) {
        const BallRecord& ball = balls[i];
        const Corner at = RoundedCorner(ball);
        if (ball.justTeleported || !InCellWithEdges(cell, at) || !InsideExtraBox(cell, at)) {
            ++i;
            continue;
        }
        // The copy carries the exit cell's corner as its position, which is how ExitTeleports
        // finds the marbles meant for its cell. It must be made before the erase below, which
        // invalidates the ball reference.
        TransitRecord transit{ball, 0};
        transit.ball.x = static_cast<float>(cell.exitX);
        transit.ball.y = static_cast<float>(cell.exitY);
        transit.ball.speed = 1.0f;
        transit.ball.justTeleported = true;
        cell.teleportFrame = 0;
        transits.push_back(transit);
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        entered = true;
    }
    for (BallRecord& ball : balls) {
        const Corner at = RoundedCorner(ball);
        if (ball.justTeleported && InCellWithEdges(cell, at) && !WhollyInsideExtraBox(cell, at))
            ball.justTeleported = false;
    }
    return entered;
}

bool BallPhysics::ExitTeleports(BallList& balls, CellRecord& cell)
{
    if (cell.extraKind != E_TELEPORT)
        return false;
    bool left = false;
    for (size_t t = 0; t < transits.size();) {
        BallRecord& ball = transits[t].ball;
        // Worked out anew for each waiting marble, because one released earlier in this loop is
        // now in balls and may block the exit in turn.
        const bool blocked = std::any_of(balls.begin(), balls.end(),
                                         [&cell](const BallRecord& other) { return BlocksExit(cell, other); });
        const bool here = ball.x == static_cast<float>(cell.x) && ball.y == static_cast<float>(cell.y);
        // A marble waits through tick 20 and can leave from tick 21; a blocked one stays in
        // transit and is tried again on a later call.
        if (transits[t].ticks <= 20 || blocked || !here) {
            ++t;
            continue;
        }
        const Corner offset = ExitOffset(cell.extraPlace);
        ball.direction = cell.extraDirection;
        ball.x = static_cast<float>(cell.x + offset.x);
        ball.y = static_cast<float>(cell.y + offset.y);
        // The marble is copied out before the erase invalidates the reference into transits.
        balls.push_back(ball);
        transits.erase(transits.begin() + static_cast<std::ptrdiff_t>(t));
        cell.teleportFrame = 0;
        left = true;
    }
    return left;
}

// The wait that ExitTeleports checks is counted in calls of this method, not in time.
void BallPhysics::AgeTransits()
{
    for (TransitRecord& transit : transits)
        ++transit.ticks;
}
