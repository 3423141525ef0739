/*
 * Sets marbles at chosen corners and runs one collision pass over them, then compares direction,
 * speed and gate state. The pass handles marble pairs, the screen edges, the end of the feed rail
 * and taken disc slots; it returns true for pairs and slots but false for screen edges. Obstacle
 * blocks go through BounceOffBlocks, a separate call. The last two tests use whole ticks instead,
 * to show marbles closing in and reacting while they roll.
 */
#include "tests/model/elements/ElementTick.h"

#include "model/BallPhysics.h"

#include <gtest/gtest.h>

namespace {

class Collisions : public ::testing::Test {
protected:
    void SetUp() override { NameCells(board); }

    bool Resolve() { return physics.ResolveCollisions(balls, board); }

    Board board;
    BallPhysics physics;
    // List order counts: which marble comes earlier decides whose corner is rounded and who is
    // taken as the front one in a tie.
    BallList balls;
};

TEST_F(Collisions, HeadOnMarblesBothTurnBackAtTheMeanSpeedAndDropTheirGateFlags)
{
    // The corners are 26 apart, inside the reach of 27, and the mean speed is (1.7 + 1.0) / 2 =
    // 1.35. Turning back also changes the gate state: a rising lock becomes a falling one.
    balls = {Marble(200.0f, 300.0f, D_RIGHT, C_RED, 1.7f), Marble(226.0f, 300.0f, D_LEFT, C_BLUE, 1.0f)};
    balls[0].gateBounced = true;
    balls[1].lockState = ENTRY_LOCK_RISING;
    balls[1].lockTicks = 12;

    EXPECT_TRUE(Resolve());
    EXPECT_EQ(balls[0].direction, D_LEFT);
    EXPECT_EQ(balls[1].direction, D_RIGHT);
    EXPECT_FLOAT_EQ(balls[0].speed, 1.35f);
    EXPECT_FLOAT_EQ(balls[1].speed, 1.35f);
    EXPECT_FALSE(balls[0].gateBounced);
    EXPECT_EQ(balls[0].lockState, ENTRY_FREE);
    EXPECT_EQ(balls[1].lockState, ENTRY_LOCK_FALLING);
}

TEST_F(Collisions, HeadOnMeetingWorksAlongTheVerticalAxisInEitherListOrder)
{
    balls = {Marble(300.0f, 226.0f, D_UP), Marble(300.0f, 200.0f, D_DOWN)};
    EXPECT_TRUE(Resolve());
    EXPECT_EQ(balls[0].direction, D_DOWN);
    EXPECT_EQ(balls[1].direction, D_UP);
}

TEST_F(Collisions, MarblesReactWithinTwentySevenPixelsFromTheEarlierMarblesRoundedCorner)
{
    struct Case {
        float first, second;
        bool reacts;
        float secondY = 300.0f;
    };
    // The limit of 27 is inclusive. The last pair is about 27.00000002 apart, which a float would
    // round to exactly 27, so that case fails if the distance is not kept in double precision.
    const Case cases[] = {
        {200.0f, 227.0f, true},
        {200.0f, 227.5f, false},
        // 27.3 apart when 200.4 is rounded down to 200; 26.6 when 227.3 is rounded down instead.
        {200.4f, 227.3f, false},
        {227.3f, 200.4f, true},
        // 27 and a hair apart: the hair is lost when the distance is taken in single precision.
        {200.0f, 227.0f, false, 300.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " " << c.second << "," << c.secondY);
        const bool firstLeft = c.first < c.second;
        balls = {Marble(c.first, 300.0f, firstLeft ? D_RIGHT : D_LEFT),
                 Marble(c.second, c.secondY, firstLeft ? D_LEFT : D_RIGHT)};
        EXPECT_EQ(Resolve(), c.reacts);
    }
}

TEST_F(Collisions, MarblesMovingApartDoNotReact)
{
    balls = {Marble(226.0f, 300.0f, D_RIGHT), Marble(200.0f, 300.0f, D_LEFT)};
    EXPECT_FALSE(Resolve());
    EXPECT_EQ(balls[0].direction, D_RIGHT);
    EXPECT_EQ(balls[1].direction, D_LEFT);
    EXPECT_FLOAT_EQ(balls[0].speed, 1.0f);
}

TEST_F(Collisions, FromBehindTheFrontMarbleSpeedsUpAndTheOneBehindSlowsDown)
{
    // The mean is 1.0; the marble ahead along the common direction gets 1.2 times the mean and the
    // other 0.8 times.
    balls = {Marble(226.0f, 300.0f, D_RIGHT), Marble(200.0f, 300.0f, D_RIGHT)};
    balls[1].gateBounced = true;
    EXPECT_TRUE(Resolve());
    EXPECT_EQ(balls[0].direction, D_RIGHT);
    EXPECT_EQ(balls[1].direction, D_RIGHT);
    EXPECT_FLOAT_EQ(balls[0].speed, 1.2f);
    EXPECT_FLOAT_EQ(balls[1].speed, 0.8f);
    EXPECT_FALSE(balls[1].gateBounced);

    // Level with each other, the later marble counts as the front one.
    balls = {Marble(200.0f, 300.0f, D_UP), Marble(220.0f, 300.0f, D_UP)};
    EXPECT_TRUE(Resolve());
    EXPECT_FLOAT_EQ(balls[0].speed, 0.8f);
    EXPECT_FLOAT_EQ(balls[1].speed, 1.2f);
}

TEST_F(Collisions, ScaledSpeedsAreFormedInDoublePrecision)
{
    // The mean 1.5 times 1.2 is 1.79999995 as a double product stored as a float, 1.80000007 as a
    // float product; times 0.8 it is 1.2 either way.
    balls = {Marble(226.0f, 300.0f, D_RIGHT, C_RED, 1.0f), Marble(200.0f, 300.0f, D_RIGHT, C_RED, 2.0f)};
    EXPECT_TRUE(Resolve());
    // An exact comparison is needed here: the two candidate results are neighbouring floats, and
    // EXPECT_FLOAT_EQ accepts a difference of up to four of them.
    EXPECT_EQ(balls[0].speed, static_cast<float>(1.5 * 1.2));
    EXPECT_NE(balls[0].speed, 1.5f * 1.2f);
    EXPECT_EQ(balls[1].speed, static_cast<float>(1.5 * 0.8));

    // Crossing with one approaching: the same products.
    balls = {Marble(220.0f, 300.0f, D_LEFT, C_RED, 1.0f), Marble(200.0f, 310.0f, D_DOWN, C_RED, 2.0f)};
    EXPECT_TRUE(Resolve());
    EXPECT_EQ(balls[0].speed, static_cast<float>(1.5 * 0.8));
    EXPECT_EQ(balls[1].speed, static_cast<float>(1.5 * 1.2));
}

TEST_F(Collisions, CrossingMarblesTurnBackTheOneThatApproaches)
{
    // Moving left toward one that moves down, the second lying left of and below the first.
    for (bool leftMoverFirst : {true, false}) {
        SCOPED_TRACE(leftMoverFirst);
        // The corners are about 22.4 apart. This marble closes in from the right, while the other
        // is already below it and moves further away, so one turns back at 0.8 and the other runs
        // on at 1.2.
        const BallRecord left = Marble(220.0f, 300.0f, D_LEFT);
        const BallRecord down = Marble(200.0f, 310.0f, D_DOWN);
        balls = leftMoverFirst ? BallList{left, down} : BallList{down, left};
        const BallRecord& mover = balls[leftMoverFirst ? 0 : 1];
        const BallRecord& other = balls[leftMoverFirst ? 1 : 0];
        EXPECT_TRUE(Resolve());
        EXPECT_EQ(mover.direction, D_RIGHT);
        EXPECT_FLOAT_EQ(mover.speed, 0.8f);
        EXPECT_EQ(other.direction, D_DOWN);
        EXPECT_FLOAT_EQ(other.speed, 1.2f);
    }
}

TEST_F(Collisions, CrossingMarblesThatBothApproachBothTurnBack)
{
    // At y 290 the downward marble is still above the other, so both approach. Both get the plain
    // mean of 1.2, with neither of the two factors applied.
    balls = {Marble(220.0f, 300.0f, D_LEFT, C_RED, 1.4f), Marble(200.0f, 290.0f, D_DOWN, C_RED, 1.0f)};
    EXPECT_TRUE(Resolve());
    EXPECT_EQ(balls[0].direction, D_RIGHT);
    EXPECT_EQ(balls[1].direction, D_UP);
    EXPECT_FLOAT_EQ(balls[0].speed, 1.2f);
    EXPECT_FLOAT_EQ(balls[1].speed, 1.2f);
}

TEST_F(Collisions, ScreenEdgesTurnMarblesBackWithoutReporting)
{
    struct Case {
        float x, y;
        int direction, expected;
    };
    // The cases sit on both sides of each limit: 641 turns back and 640 does not, 1 turns back and
    // 2 does not, and at the bottom 481 turns back and 480 does not.
    const Case cases[] = {
        {641.0f, 200.0f, D_RIGHT, D_LEFT}, {640.0f, 200.0f, D_RIGHT, D_RIGHT}, {1.0f, 200.0f, D_LEFT, D_RIGHT},
        {2.0f, 200.0f, D_LEFT, D_LEFT},    {300.0f, 481.0f, D_DOWN, D_UP},     {300.0f, 480.0f, D_DOWN, D_DOWN},
        {300.0f, 1.0f, D_UP, D_DOWN},      {300.0f, 2.0f, D_UP, D_UP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        balls = {Marble(c.x, c.y, c.direction)};
        EXPECT_FALSE(Resolve());
        EXPECT_EQ(balls[0].direction, c.expected);
    }
}

TEST_F(Collisions, TheRightEndOfTheFeedRailTurnsMarblesBackOutsideColumnsSixAndSeven)
{
    struct Case {
        float x, y;
        int expected;
    };
    // The first three cases vary the position around the rail's end at 450 and its height. The
    // last two lie in columns 6 and 7, since 490 / 80 = 6 and 600 / 80 = 7, and roll on.
    const Case cases[] = {{450.0f, 53.0f, D_LEFT},
                          {449.4f, 53.0f, D_RIGHT},
                          {450.0f, 85.0f, D_RIGHT},
                          {490.0f, 25.0f, D_RIGHT},
                          {600.0f, 53.0f, D_RIGHT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        balls = {Marble(c.x, c.y, D_RIGHT)};
        Resolve();
        EXPECT_EQ(balls[0].direction, c.expected);
    }
}

TEST_F(Collisions, AMarbleRollingIntoATakenSlotTurnsBackAndReports)
{
    CellRecord& disc = board[3][2];
    disc.ground = D_OFF;
    disc.discAngle = 90;  // the left-facing slot is ((90 + 90) / 90) mod 4 = 2
    balls = {Marble(214.0f, 187.0f, D_RIGHT)};
    EXPECT_FALSE(Resolve());
    EXPECT_EQ(balls[0].direction, D_RIGHT);

    disc.slotColour[2] = C_BLUE;
    EXPECT_TRUE(Resolve());
    EXPECT_EQ(balls[0].direction, D_LEFT);
}

TEST_F(Collisions, EachSideOfADiscTurnsBackMarblesFacingATakenSlot)
{
    struct Case {
        float x, y;
        int direction, slot, expected;
    };
    // Disc at (3, 2) resting at 360: slot 0 up, 1 left, 2 down, 3 right.
    const Case cases[] = {
        {214.0f, 187.0f, D_RIGHT, 1, D_LEFT},
        {319.0f, 187.0f, D_LEFT, 3, D_RIGHT},
        {253.0f, 134.0f, D_DOWN, 0, D_UP},
        {253.0f, 239.0f, D_UP, 2, D_DOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Board fresh;
        NameCells(fresh);
        fresh[3][2].ground = D_ON;
        fresh[3][2].slotColour[c.slot] = C_GREEN;
        balls = {Marble(c.x, c.y, c.direction)};
        EXPECT_TRUE(physics.ResolveCollisions(balls, fresh));
        EXPECT_EQ(balls[0].direction, c.expected);
    }
}

TEST_F(Collisions, AMarblePastTheBoardEdgeExaminesNoCell)
{
    board[7][2].ground = D_OFF;
    for (int& colour : board[7][2].slotColour)
        colour = C_RED;
    // The leading edges are at 614 + 27 = 641 and 454 + 27 = 481, past the board of 640 by 480.
    // Looking up a cell there would mean column 8 or row 6, which do not exist, so even a full
    // disc in column 7 has no effect.
    balls = {Marble(614.0f, 187.0f, D_RIGHT), Marble(300.0f, 454.0f, D_DOWN)};
    EXPECT_FALSE(Resolve());
    EXPECT_EQ(balls[0].direction, D_RIGHT);
    EXPECT_EQ(balls[1].direction, D_DOWN);
}

TEST_F(Collisions, AnObstacleBlockTurnsBackEveryMarbleTouchingItsBounceBox)
{
    CellRecord& block = board[2][2];
    block.ground = 851;  // 2 x 2 cells, bounce box 162..318 by 162..318
    // Block contact uses the unrounded corner: 135 + 27 = 162 touches, while 134.9 + 27 = 161.9
    // does not, though it would round to 162. At the far side 318 still touches and 318.5 does
    // not.
    balls = {Marble(135.0f, 200.0f, D_RIGHT), Marble(134.9f, 200.0f, D_RIGHT), Marble(318.0f, 300.0f, D_LEFT),
             Marble(250.0f, 318.5f, D_UP)};
    physics.BounceOffBlocks(balls, block);
    EXPECT_EQ(balls[0].direction, D_LEFT);
    EXPECT_EQ(balls[1].direction, D_RIGHT);
    EXPECT_EQ(balls[2].direction, D_RIGHT);
    EXPECT_EQ(balls[3].direction, D_UP);
    EXPECT_FLOAT_EQ(balls[0].speed, 1.0f);

    // Still touching on the next call: turned back again.
    physics.BounceOffBlocks(balls, block);
    // A block bounce does not ask whether the marble is already leaving, so lasting contact flips
    // it back toward the block.
    EXPECT_EQ(balls[0].direction, D_RIGHT);

    physics.BounceOffBlocks(balls, board[3][3]);  // covered by the block, but no block of its own
    EXPECT_EQ(balls[0].direction, D_RIGHT);
}

TEST_F(Collisions, ABlockReachingPastTheBoardEdgeBouncesOnlyWhatIsThere)
{
    CellRecord& block = board[6][4];
    block.ground = 901;  // 4 x 4 from column 6, row 4: beyond the board
    balls = {Marble(600.0f, 450.0f, D_RIGHT), Marble(400.0f, 450.0f, D_RIGHT)};
    physics.BounceOffBlocks(balls, block);
    EXPECT_EQ(balls[0].direction, D_LEFT);
    EXPECT_EQ(balls[1].direction, D_RIGHT);
}

class CollisionsInTheTick : public ElementTick {};

TEST_F(CollisionsInTheTick, TwoMarblesMeetingHeadOnTurnBackWithTheirCue)
{
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        Cell(column, 3).ground = ST_RIGHT_LEFT;
    game->balls = {Marble(100.0f, 267.0f, D_RIGHT), Marble(200.0f, 267.0f, D_LEFT)};
    int ticks = 0;
    while (game->balls[0].direction == D_RIGHT && ticks < 40) {
        Tick();
        ++ticks;
    }
    ASSERT_LT(ticks, 40);
    EXPECT_EQ(CountCues(*game, L"BALLK_UTKOZESE"), 1);
    EXPECT_EQ(game->balls[1].direction, D_RIGHT);
    EXPECT_LT(game->balls[0].x, game->balls[1].x);
    // The marbles come apart and stay apart.
    Tick(5);
    EXPECT_EQ(game->balls[0].direction, D_LEFT);
    EXPECT_EQ(CountCues(*game, L"BALLK_UTKOZESE"), 0);
}

TEST_F(CollisionsInTheTick, AMarbleCatchingUpFromBehindPassesItsSpeedOn)
{
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        Cell(column, 3).ground = ST_RIGHT_LEFT;
    // If these speeds still hold at contact, the mean is 1.45, giving about 1.74 in front and 1.16
    // behind. The checks below are looser, as the marbles roll on after the contact.
    game->balls = {Marble(150.0f, 267.0f, D_RIGHT, C_RED, 1.0f), Marble(100.0f, 267.0f, D_RIGHT, C_RED, 1.9f)};
    EXPECT_GE(CuesOver(12, L"BALLK_UTKOZESE"), 1);
    EXPECT_EQ(game->balls[0].direction, D_RIGHT);
    EXPECT_EQ(game->balls[1].direction, D_RIGHT);
    EXPECT_GT(game->balls[0].speed, 1.1f);
    EXPECT_LT(game->balls[1].speed, game->balls[0].speed);
}

}  // namespace
