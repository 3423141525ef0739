// BallPhysics: a marble's step and roll, and its turns at corners and at the bends of the feed path.

#include "model/BallPhysics.h"

#include "model/physics/BallGeometry.h"

using namespace physics;

namespace {

// Moves one marble along its path and bends that path. MoveBall draws the speed toward 1, shifts
// the marble in its direction and looks up in ROLL_RULES which sprite set shows the roll and which
// way its frames run. TurnOnCorners compares the marble with one cell's corner piece through
// CORNER_RULES, puts it on the new centre line, and then handles the fixed bends. Both work on the
// same BallRecord: MoveBall follows the direction that TurnOnCorners changes.
struct RollRule {
    int spriteSet;
    int sense;
};

// By sprite angle (0, 90, 180, 270) and direction (up, right, down, left).
constexpr RollRule ROLL_RULES[4][4] = {
    {{SPRITES_DOWN, -1}, {SPRITES_SIDE, +1}, {SPRITES_DOWN, +1}, {SPRITES_SIDE, -1}},
    {{SPRITES_SIDE, -1}, {SPRITES_DOWN, -1}, {SPRITES_SIDE, +1}, {SPRITES_DOWN, +1}},
    {{SPRITES_DOWN, +1}, {SPRITES_SIDE, -1}, {SPRITES_DOWN, -1}, {SPRITES_SIDE, +1}},
    {{SPRITES_SIDE, +1}, {SPRITES_DOWN, +1}, {SPRITES_SIDE, -1}, {SPRITES_DOWN, -1}},
};

struct CornerRule {
    int ground;
    int direction;
    bool acrossY;  // the rule tests and snaps y (else x)
    bool beyond;   // the centre line is passed going to larger values
    int turnTo;
};

constexpr CornerRule CORNER_RULES[] = {
    {ST_UP_RIGHT, D_DOWN, true, true, D_RIGHT},  {ST_UP_RIGHT, D_LEFT, false, false, D_UP},
    {ST_DOWN_LEFT, D_UP, true, false, D_LEFT},   {ST_DOWN_LEFT, D_RIGHT, false, true, D_DOWN},
    {ST_RIGHT_DOWN, D_UP, true, false, D_RIGHT}, {ST_RIGHT_DOWN, D_LEFT, false, false, D_DOWN},
    {ST_UP_LEFT, D_DOWN, true, true, D_LEFT},    {ST_UP_LEFT, D_RIGHT, false, true, D_UP},
};

}  // namespace

void BallPhysics::MoveBall(BallRecord& ball)
{
    if (ball.speed > 1.0f)
        ball.speed = ball.speed - 0.02f;
    // This test sees the result of the one above, so a speed near 1 hovers instead of settling:
    // 1.01 drops to 0.99 and is raised to 1.01 again.
    if (ball.speed < 1.0f)
        ball.speed = ball.speed + 0.02f;

    const int angle = ball.spriteAngle % 360;
    // Other angles have no row in ROLL_RULES, so the marble stays put, though its speed has
    // already been adjusted.
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270)
        return;
    if (ball.direction < D_UP || ball.direction > D_LEFT)
        return;

    const float step = ball.speed * BALL_STEP;
    switch (ball.direction) {
    case D_UP: ball.y = ball.y - step; break;
    case D_RIGHT: ball.x = ball.x + step; break;
    case D_DOWN: ball.y = ball.y + step; break;
    default: ball.x = ball.x - step; break;
    }

    const RollRule& rule = ROLL_RULES[angle / 90][ball.direction - D_UP];
    ball.spriteSet = rule.spriteSet;
    ball.rollFrame += rule.sense * RoundToInt(ball.speed);
    if (ball.rollFrame < 0)
        ball.rollFrame += ROLL_FRAMES;
    if (ball.rollFrame > ROLL_FRAMES - 1)
        ball.rollFrame -= ROLL_FRAMES;
}

void BallPhysics::TurnOnCorners(BallRecord& ball, CellRecord cell)
{
    const float cx = static_cast<float>(cell.x);
    const float cy = static_cast<float>(cell.y);
    if (cx < ball.x && ball.x < cx + 80.0f && cy < ball.y && ball.y < cy + 80.0f) {
        // No piece has a rule for a direction it turns to, so a marble turns at most once in this
        // loop.
        for (const CornerRule& rule : CORNER_RULES) {
            if (cell.ground != rule.ground || ball.direction != rule.direction)
                continue;
            float& along = rule.acrossY ? ball.y : ball.x;
            const float corner = rule.acrossY ? cy : cx;
            const float centre = (along - corner) + 13.0f;
            // The marble's middle lies 13 from its corner. With the cell at y 80, a marble going
            // down at y 108 gives 28 + 13 = 41, past 40, so it is put at 80 + 27 = 107.
            if (rule.beyond ? centre > 40.0f : centre < 40.0f) {
                ball.direction = rule.turnTo;
                along = (corner + 40.0f) - 13.0f;
            }
        }
    }

    // The fixed bends of the feed path at the right end of the rail.
    if (ball.direction == D_RIGHT && 446.0f < ball.x && ball.x < 480.0f && ball.y < 40.0f)
        ball.direction = D_DOWN;
    if (ball.direction == D_DOWN && 446.0f < ball.x && ball.x < 480.0f && 51.0f < ball.y && ball.y < 80.0f) {
        ball.direction = D_LEFT;
        ball.y = 53.0f;
    }
}
