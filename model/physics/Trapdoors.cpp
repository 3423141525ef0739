// BallPhysics: trapdoors opening and closing, and the marbles that fall through them.

#include "model/BallPhysics.h"

#include "model/physics/BallGeometry.h"
#include "os/Random.h"

#include <cstddef>

using namespace physics;

// Each moving trapdoor goes one step per call, opening no further than 12 and closing no further
// than 0. The draw may then set a new motion, which first shows in the next call. A trapdoor with
// motion 0 is never started here.
void BallPhysics::AnimateTrapdoors(Board& board)
{
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            CellRecord& cell = board[column][row];
            if (cell.trapdoorKind == 0)
                continue;
            // Drawn for motionless trapdoors too, row by row: skipping a draw or swapping the
            // loops would give later trapdoors other numbers from the same seed.
            const int draw = sys::rand() % 100;
            if (cell.trapdoorMotion == TD_OPENING && cell.trapdoorOpening < 12)
                ++cell.trapdoorOpening;
            if (cell.trapdoorMotion == TD_CLOSING && cell.trapdoorOpening > 0)
                --cell.trapdoorOpening;
            if (cell.trapdoorMotion == 0)
                continue;
            // 79 and 18 each come up about once in a hundred draws.
            if (draw == 79)
                cell.trapdoorMotion = TD_OPENING;
            if (draw == 18)
                cell.trapdoorMotion = TD_CLOSING;
        }
    }
}

namespace {

// The marble lies wholly inside the cell's open trapdoor, its box grown by 4 pixels.
bool OverOpenTrapdoor(const CellRecord& cell, int cx, int cy, Corner at)
{
    if (cell.trapdoorKind == 0 || cell.trapdoorOpening <= 9)
        return false;
    int x1, y1, x2, y2;
    TrapdoorHitBox(cell.trapdoorPlace, x1, y1, x2, y2);
    // With cx 160 and x1 20, the marble's left edge must be greater than 176.
    return cx + x1 - 4 < at.x && at.x + BALL_SIZE < cx + x2 + 4 && cy + y1 - 4 < at.y && at.y + BALL_SIZE < cy + y2 + 4;
}

// The caller gives the position, because the fall starts at the trapdoor's corner and not where
// the marble was.
FallingBall FallingFrom(const BallRecord& ball, float x, float y)
{
    FallingBall falling;
    falling.x = x;
    falling.y = y;
    falling.direction = ball.direction;
    falling.spriteAngle = ball.spriteAngle;
    falling.spriteSet = ball.spriteSet;
    falling.colour = ball.colour;
    falling.rollFrame = ball.rollFrame;
    falling.life = 100;
    return falling;
}

}  // namespace

bool BallPhysics::DropIntoTrapdoors(BallList& balls, FallingBallList& fallingBalls, Board& board, int& score)
{
    bool fell = false;
    for (size_t i = 0; i < balls.size();) {
        const Corner at = RoundedCorner(balls[i]);
        const CellRecord* cell = CellAt(board, at);
        // Integer division drops the remainder, which leaves the corner of the cell that holds the
        // marble's own corner.
        const int cx = at.x / CELL_SIZE * CELL_SIZE;
        const int cy = at.y / CELL_SIZE * CELL_SIZE;
        if (!cell || !OverOpenTrapdoor(*cell, cx, cy, at)) {
            ++i;
            continue;
        }
        int x1, y1, x2, y2;
        TrapdoorHitBox(cell->trapdoorPlace, x1, y1, x2, y2);
        // Three marbles falling in one call cost 300 points; nothing here keeps the score from
        // going below zero.
        score -= 100;
        fallingBalls.push_back(FallingFrom(balls[i], static_cast<float>(cx + x1), static_cast<float>(cy + y1)));
        balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(i));
        fell = true;
    }
    return fell;
}

// A marble that starts with life 100 drifts for 50 calls, 12.5 pixels in all, and is removed by
// the 51st.
void BallPhysics::StepFallingBalls(FallingBallList& fallingBalls)
{
    for (size_t i = 0; i < fallingBalls.size();) {
        FallingBall& falling = fallingBalls[i];
        if (falling.life < 1) {
            fallingBalls.erase(fallingBalls.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        falling.life -= 2;
        switch (falling.direction) {
        case D_UP: falling.y -= 0.25f; break;
        case D_RIGHT: falling.x += 0.25f; break;
        case D_DOWN: falling.y += 0.25f; break;
        case D_LEFT: falling.x -= 0.25f; break;
        default: break;
        }
        ++i;
    }
}
