/*
 * Checks marble motion one tick at a time, with no board or game object: a move updates speed,
 * position and rolling frame, and a corner check may then change the direction. The tests build a
 * marble and, where needed, a cell by hand and call the physics on them directly. Where a path is
 * followed, the move comes first and the corner check second, so that the check sees the new
 * position. Snapped positions are compared exactly, while speeds get a small tolerance.
 */
#include "model/BallPhysics.h"

#include <gtest/gtest.h>

namespace {

// The position is the top left of the marble's box, not its centre. Fields not set here keep the
// record's defaults, so a test that depends on one must set it itself.
BallRecord Marble(float x, float y, int direction, float speed = 1.0f)
{
    BallRecord ball;
    ball.x = x;
    ball.y = y;
    ball.direction = direction;
    ball.speed = speed;
    return ball;
}

// The cell's origin must be given in board pixels, 80 to a cell, since the corner check compares
// it with the marble's position: column 2, row 3 starts at (160, 240).
CellRecord Track(int column, int row, int ground)
{
    CellRecord cell;
    cell.x = 80 * column;
    cell.y = 80 * row;
    cell.ground = ground;
    return cell;
}

}  // namespace

TEST(BallMotion, ALaunchedMarbleSlowsToJustAboveNormalSpeed)
{
    BallPhysics physics;
    BallRecord ball = Marble(0.0f, 100.0f, D_RIGHT, 1.7f);
    // Speed falls by 0.02 a tick, so 35 ticks take 1.7 down to about 1.0. Rounding may leave it
    // one step higher, hence the tolerance of just over one step.
    for (int tick = 0; tick < 35; ++tick)
        physics.MoveBall(ball);
    EXPECT_NEAR(ball.speed, 1.0f, 0.021f);
    for (int tick = 0; tick < 100; ++tick)
        physics.MoveBall(ball);
    EXPECT_GE(ball.speed, 1.0f);
    EXPECT_LT(ball.speed, 1.02f);

    // Below normal speed the same step is added instead, and the climb ends just above 1.0.
    BallRecord slow = Marble(0.0f, 100.0f, D_RIGHT, 0.8f);
    physics.MoveBall(slow);
    EXPECT_FLOAT_EQ(slow.speed, 0.82f);
    for (int tick = 0; tick < 100; ++tick)
        physics.MoveBall(slow);
    EXPECT_NEAR(slow.speed, 1.02f, 0.02f);
    EXPECT_GT(slow.speed, 1.0f);
}

TEST(BallMotion, AMarbleRollsThreePointThreeNinePixelsPerTickInSinglePrecision)
{
    BallPhysics physics;
    BallRecord ball = Marble(100.0f, 200.0f, D_LEFT);
    // Subtracted step by step in float, because the exact comparison needs the same accumulated
    // rounding as the marble; 100 - 20 * 3.39 in one go could differ in the last bits.
    float expected = 100.0f;
    for (int tick = 0; tick < 20; ++tick) {
        physics.MoveBall(ball);
        expected = expected - 1.0f * 3.39f;
        ASSERT_EQ(ball.x, expected);
    }
    EXPECT_EQ(ball.y, 200.0f);
}

TEST(BallMotion, TheRollingFrameFollowsSpeedAngleAndDirection)
{
    BallPhysics physics;
    struct Case {
        int angle, direction;
        float speed;
        int frameBefore, frameAfter, spriteSet;
    };
    // Frames run from 0 to 24, so 24 + 2 = 26 wraps to 1, and one step back from 0 gives 24.
    const Case cases[] = {
        {0, D_RIGHT, 1.5f, 5, 6, SPRITES_SIDE},   // 1.48 rounds to 1
        {0, D_RIGHT, 1.7f, 24, 1, SPRITES_SIDE},  // 1.68 rounds to 2, wraps
        {0, D_UP, 1.0f, 0, 24, SPRITES_DOWN},    {90, D_RIGHT, 1.0f, 3, 2, SPRITES_DOWN},
        {180, D_UP, 1.0f, 3, 4, SPRITES_DOWN},   {270, D_DOWN, 1.0f, 3, 2, SPRITES_SIDE},
        {-90, D_DOWN, 1.0f, 3, 3, SPRITES_SIDE},  // -90 mod 360 is no angle of the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        BallRecord ball = Marble(100.0f, 100.0f, c.direction, c.speed);
        ball.spriteAngle = c.angle;
        ball.rollFrame = c.frameBefore;
        physics.MoveBall(ball);
        EXPECT_EQ(ball.rollFrame, c.frameAfter);
        EXPECT_EQ(ball.spriteSet, c.spriteSet);
    }
    // At a sprite angle of 45 the marble does not advance, although its direction is down.
    BallRecord stuck = Marble(100.0f, 100.0f, D_DOWN);
    stuck.spriteAngle = 45;
    physics.MoveBall(stuck);
    EXPECT_EQ(stuck.y, 100.0f);
}

TEST(BallMotion, AMarbleTurnsOnACornerOnceItsCentrePassesTheCellsCentreLine)
{
    BallPhysics physics;
    const CellRecord corner = Track(2, 3, ST_UP_RIGHT);
    // The turning point is 27 pixels in from the cell's origin, (187, 267). Seven steps from 241
    // reach 264.73 and the eighth 268.12, which is snapped back to 267.
    BallRecord ball = Marble(187.0f, 241.0f, D_DOWN);
    int ticks = 0;
    // The tick limit ends the loop if the marble never turns, so the checks below fail instead of
    // the test hanging.
    while (ball.direction == D_DOWN && ticks < 40) {
        physics.MoveBall(ball);
        physics.TurnOnCorners(ball, corner);
        ++ticks;
    }
    EXPECT_EQ(ball.direction, D_RIGHT);
    EXPECT_EQ(ball.y, 267.0f);
    EXPECT_EQ(ball.x, 187.0f);
    EXPECT_EQ(ticks, 8);  // y passes 267 on the eighth step of 3.39
}

TEST(BallMotion, CornerRulesOfEveryPiece)
{
    BallPhysics physics;
    struct Case {
        int ground, direction;
        float x, y;
        int turnTo;
        float snappedX, snappedY;
    };
    // All rows use the cell at (160, 240). A turn puts the marble exactly on (187, 267); without a
    // turn its position stays untouched.
    const Case cases[] = {
        {ST_UP_RIGHT, D_LEFT, 186.0f, 267.0f, D_UP, 187.0f, 267.0f},
        {ST_DOWN_LEFT, D_UP, 187.0f, 266.0f, D_LEFT, 187.0f, 267.0f},
        {ST_DOWN_LEFT, D_RIGHT, 188.0f, 267.0f, D_DOWN, 187.0f, 267.0f},
        {ST_RIGHT_DOWN, D_UP, 187.0f, 266.0f, D_RIGHT, 187.0f, 267.0f},
        {ST_RIGHT_DOWN, D_LEFT, 186.0f, 267.0f, D_DOWN, 187.0f, 267.0f},
        {ST_UP_LEFT, D_DOWN, 187.0f, 268.0f, D_LEFT, 187.0f, 267.0f},
        {ST_UP_LEFT, D_RIGHT, 188.0f, 267.0f, D_UP, 187.0f, 267.0f},
        {ST_UP_LEFT, D_RIGHT, 186.0f, 267.0f, D_RIGHT, 186.0f, 267.0f},  // not yet past
        {ST_UP_DOWN, D_DOWN, 187.0f, 270.0f, D_DOWN, 187.0f, 270.0f},
        {ST_UP_RIGHT, D_DOWN, 160.0f, 268.0f, D_DOWN, 160.0f, 268.0f},  // on the left edge: in no cell
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ground * 1000 + c.direction);
        BallRecord ball = Marble(c.x, c.y, c.direction);
        physics.TurnOnCorners(ball, Track(2, 3, c.ground));
        EXPECT_EQ(ball.direction, c.turnTo);
        EXPECT_EQ(ball.x, c.snappedX);
        EXPECT_EQ(ball.y, c.snappedY);
    }
}

TEST(BallMotion, TheFeedPathBendsDownAndBackLeftAtTheRailsEnd)
{
    BallPhysics physics;
    // A default cell has no corner piece to offer, so both bends must come from the marble's
    // position alone.
    const CellRecord empty;
    BallRecord ball = Marble(430.0f, 25.0f, D_RIGHT, 1.7f);
    int ticks = 0;
    while (ball.direction == D_RIGHT && ticks < 100) {
        physics.MoveBall(ball);
        physics.TurnOnCorners(ball, empty);
        ++ticks;
    }
    EXPECT_EQ(ball.direction, D_DOWN);
    EXPECT_GT(ball.x, 446.0f);
    // Kept to show that the first bend leaves x unsnapped and the fall does not change it; only y
    // is snapped, to 53, at the second bend.
    const float turnX = ball.x;
    while (ball.direction == D_DOWN && ticks < 100) {
        physics.MoveBall(ball);
        physics.TurnOnCorners(ball, empty);
        ++ticks;
    }
    EXPECT_EQ(ball.direction, D_LEFT);
    EXPECT_EQ(ball.y, 53.0f);
    EXPECT_EQ(ball.x, turnX);
}
