// BallPhysics: colour gates, springs, painters, bombs and gravitrons acting on marbles.

#include "model/BallPhysics.h"

#include "model/physics/BallGeometry.h"

#include <cstddef>

using namespace physics;

namespace {

// The extra of the given kind in the cell of the marble's corner, or null.
CellRecord* ExtraUnder(Board& board, const BallRecord& ball, int kind)
{
    // A marble belongs to the cell under its rounded corner. CellAt can give null, so that is
    // tested before extraKind is read.
    CellRecord* cell = CellAt(board, RoundedCorner(ball));
    return cell && cell->extraKind == kind ? cell : nullptr;
}

bool GateLetsThrough(const CellRecord& gate, const BallRecord& ball)
{
    return ball.colour == C_JOKER || ball.colour == gate.extraColour;
}

}  // namespace

// Works in two passes over the list. The first turns back marbles of the wrong colour, once per
// visit, with gateBounced as the mark. The second finds marbles in a gate box without that mark,
// which are those let through, and reports them.
bool BallPhysics::ApplyColourGates(BallList& balls, Board& board)
{
    for (BallRecord& ball : balls) {
        const CellRecord* gate = ExtraUnder(board, ball, E_ALLOW);
        if (!gate || GateLetsThrough(*gate, ball))
            continue;
        // Leaving the box clears the mark while the marble is still in the gate's cell, so the
        // next visit bounces again. Without the mark a marble would turn on each call spent in the
        // box.
        if (!InsideExtraBox(*gate, RoundedCorner(ball))) {
            ball.gateBounced = false;
        } else if (!ball.gateBounced) {
            Reverse(ball);
            ball.gateBounced = true;
        }
    }
    bool crossing = false;
    for (BallRecord& ball : balls) {
        const CellRecord* gate = ExtraUnder(board, ball, E_ALLOW);
        if (!gate)
            continue;
        if (!InsideExtraBox(*gate, RoundedCorner(ball)))
            ball.gateBounced = false;
        else if (!ball.gateBounced)
            crossing = true;
    }
    return crossing;
}

bool BallPhysics::ApplySprings(BallList& balls, Board& board)
{
    bool sprung = false;
    for (BallRecord& ball : balls) {
        const CellRecord* spring = ExtraUnder(board, ball, E_SPRING);
        if (!spring || !InsideExtraBox(*spring, RoundedCorner(ball)))
            continue;
        Reverse(ball);
        // MoveBall takes 0.02 off per call, so the push fades to 1 in about 50 calls.
        ball.speed = 2.0f;
        sprung = true;
    }
    return sprung;
}

// A painter without a marble colour paints nothing: its marbles would leave every count.
bool BallPhysics::ApplyPainter(BallList& balls, CellRecord& cell)
{
    if (cell.extraKind != E_PAINT || !IsMarbleColour(cell.extraColour))
        return false;
    for (BallRecord& ball : balls) {
        const Corner at = RoundedCorner(ball);
        // Skipping marbles that already have the colour also keeps a painted one from being
        // painted again on the next call.
        if (ball.colour == C_JOKER || ball.colour == cell.extraColour || !InCellWithEdges(cell, at))
            continue;
        if (!InsideExtraBox(cell, at))
            continue;
        ball.colour = cell.extraColour;
        ball.speed = 1.0f;
        cell.painterFrame = 0;
        return true;
    }
    return false;
}

bool BallPhysics::ApplyBomb(BallList& balls, CellRecord& cell, int& score)
{
    if (cell.extraKind != E_BOMB)
        return false;
    bool exploded = false;
    for (size_t i = 0; i < balls.size();) {
        const Corner at = RoundedCorner(balls[i]);
        if (!InCellStrictly(cell, at) || !InsideExtraBox(cell, at)) {
            ++i;
            continue;
        }
        // Each marble lost costs 100, with no lower limit on the score here: two in the box take
        // off 200.
        score -= 100;
        cell.bombFrame = 0;
        // The next marble slides into place i, so i is not advanced.
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        exploded = true;
    }
    return exploded;
}

bool BallPhysics::ApplyGravitrons(BallList& balls, Board& board, int& score)
{
    bool swallowed = false;
    for (size_t i = 0; i < balls.size();) {
        // Unlike ApplyBomb, which handles one given cell, this looks up the cell under each
        // marble.
        CellRecord* gravitron = ExtraUnder(board, balls[i], E_GRAVITRON);
        if (!gravitron || !InsideExtraBox(*gravitron, RoundedCorner(balls[i]))) {
            ++i;
            continue;
        }
        score -= 100;
        gravitron->gravitronFrame = 0;
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        swallowed = true;
    }
    return swallowed;
}
