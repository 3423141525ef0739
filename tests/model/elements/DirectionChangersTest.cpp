/*
 * Exercises an arrow cell through its three calls. TapDirectionChanger starts a turn by adding 15
 * degrees, TurnArrows goes on from there in steps of 15 until the arrow points to an open side,
 * and ApplyDirectionChanger sends a marble near the middle of the cell the way a resting arrow
 * points. arrowAngle ties them together: off a multiple of 90, taps are refused and marbles in the
 * middle are turned back. The last test runs the turn and the marble in whole ticks.
 */
#include "tests/model/elements/ElementTick.h"

#include <gtest/gtest.h>

namespace {

class DirectionChangers : public ::testing::Test {
protected:
    void SetUp() override
    {
        NameCells(board);
        arrow().ground = ST_UP_RIGHT_DOWN_LEFT;
        arrow().extraKind = E_DIRECTION;
    }

    CellRecord& arrow() { return board[3][2]; }

    // Turns the arrow until it rests; returns the ticks taken.
    int TurnUntilRest()
    {
        int ticks = 0;
        // The loop turns once before it tests, so an arrow standing at a closed side, such as 0
        // with up closed, gets moved off it.
        do {
            physics.TurnArrows(arrow());
            ++ticks;
        } while (arrow().arrowAngle % 90 != 0 && ticks < 100);
        return ticks;
    }

    Board board;
    BallPhysics physics;
    BallList balls;
};

TEST_F(DirectionChangers, ATapInsideTheBoxStartsAQuarterTurnOfFiveTicks)
{
    struct Case {
        int x, y;
        bool turns;
    };
    // The box reaches 17 pixels from the cell's centre at (280, 200), both ends included: 263 to
    // 297 across and 183 to 217 down.
    const Case cases[] = {{263, 200, true}, {297, 200, true}, {262, 200, false}, {298, 200, false},
                          {280, 183, true}, {280, 217, true}, {280, 182, false}, {280, 218, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        arrow().arrowAngle = 0;
        EXPECT_EQ(physics.TapDirectionChanger(arrow(), c.x, c.y), c.turns);
        EXPECT_EQ(arrow().arrowAngle, c.turns ? 15 : 0);
    }
    arrow().arrowAngle = 0;
    physics.TapDirectionChanger(arrow(), 280, 200);
    EXPECT_EQ(TurnUntilRest(), 5);
    EXPECT_EQ(arrow().arrowAngle, 90);
}

TEST_F(DirectionChangers, ATapOnATurningArrowOrOnAnotherCellDoesNothing)
{
    arrow().arrowAngle = 30;
    EXPECT_FALSE(physics.TapDirectionChanger(arrow(), 280, 200));
    EXPECT_EQ(arrow().arrowAngle, 30);
    EXPECT_FALSE(physics.TapDirectionChanger(board[4][2], 360, 200));
}

TEST_F(DirectionChangers, ATapOffTheBoardTurnsNoArrow)
{
    // Whatever corner a cell holds, even one whose tap box would take the point, a tap beyond the
    // board turns nothing.
    CellRecord& unnamed = board[0][0];
    unnamed.extraKind = E_DIRECTION;
    for (auto [x, y] :
         {std::pair{-20, 30}, std::pair{30, -20}, std::pair{-1, -1}, std::pair{640, 30}, std::pair{30, 480}}) {
        SCOPED_TRACE(::testing::Message() << x << "," << y);
        // The corner is placed so that the point falls on the middle of the tap box; that leaves
        // the board limits as the reason to refuse it.
        unnamed.x = x - 40;
        unnamed.y = y - 40;
        EXPECT_FALSE(physics.TapDirectionChanger(unnamed, x, y));
        EXPECT_EQ(unnamed.arrowAngle, 0);
    }
}

TEST_F(DirectionChangers, AnArrowAtThreeSixtyTappedGoesToFifteen)
{
    arrow().arrowAngle = 360;
    EXPECT_TRUE(physics.TapDirectionChanger(arrow(), 280, 200));
    EXPECT_EQ(arrow().arrowAngle, 15);
}

TEST_F(DirectionChangers, OnATPieceTheArrowTurnsPastTheClosedSide)
{
    // The right side is closed, so the arrow passes 90 without resting. From 15 to 180 it takes
    // 165 / 15 = 11 ticks.
    arrow().ground = ST_UP_DOWN_LEFT;
    physics.TapDirectionChanger(arrow(), 280, 200);
    int ticks = 0;
    while (arrow().arrowAngle != 180 && ticks < 50) {
        physics.TurnArrows(arrow());
        ++ticks;
    }
    EXPECT_EQ(ticks, 11);
    physics.TurnArrows(arrow());
    EXPECT_EQ(arrow().arrowAngle, 180);
}

TEST_F(DirectionChangers, AnArrowOnAPieceClosedUpNeverRestsUp)
{
    arrow().ground = ST_RIGHT_DOWN_LEFT;
    EXPECT_EQ(TurnUntilRest(), 6);
    EXPECT_EQ(arrow().arrowAngle, 90);
    // Angles above 360 are kept while turning: 345 passes 360, which points up and is closed, and
    // rests at 450, the same way as 90. The next tap wraps it, 450 + 15 - 360 = 105.
    arrow().arrowAngle = 345;
    for (int tick = 0; tick < 20; ++tick)
        physics.TurnArrows(arrow());
    EXPECT_EQ(arrow().arrowAngle, 450);
    EXPECT_TRUE(physics.TapDirectionChanger(arrow(), 280, 200));
    EXPECT_EQ(arrow().arrowAngle, 105);
}

TEST_F(DirectionChangers, AMarbleInTheBoxLeavesTheWayTheArrowPoints)
{
    struct Case {
        int angle;
        int direction;
        float x, y;
    };
    // The marble enters off centre at (264, 190). Leaving up or down it is put on x 240 + 27 =
    // 267, leaving sideways on y 160 + 27 = 187, so it runs along the middle of the cell; the
    // other coordinate is kept.
    const Case cases[] = {{0, D_UP, 267.0f, 190.0f},
                          {90, D_RIGHT, 264.0f, 187.0f},
                          {180, D_DOWN, 267.0f, 190.0f},
                          {270, D_LEFT, 264.0f, 187.0f},
                          {450, D_RIGHT, 264.0f, 187.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        arrow().arrowAngle = c.angle;
        balls = {Marble(264.0f, 190.0f, D_RIGHT)};
        EXPECT_TRUE(physics.ApplyDirectionChanger(balls, arrow()));
        EXPECT_EQ(balls[0].direction, c.direction);
        EXPECT_FLOAT_EQ(balls[0].x, c.x);
        EXPECT_FLOAT_EQ(balls[0].y, c.y);
    }
}

TEST_F(DirectionChangers, OnlyAMarbleInTheMiddleOfTheCellIsRedirected)
{
    arrow().arrowAngle = 180;
    for (int offset = 18; offset <= 36; ++offset) {
        SCOPED_TRACE(offset);
        balls = {Marble(240.0f + offset, 187.0f, D_RIGHT)};
        const bool inside = offset >= 22 && offset <= 32;
        EXPECT_EQ(physics.ApplyDirectionChanger(balls, arrow()), inside);
        EXPECT_EQ(balls[0].direction, inside ? D_DOWN : D_RIGHT);
    }
}

TEST_F(DirectionChangers, OneMarblePerTickIsRedirectedButATurningArrowSendsEveryMarbleBack)
{
    arrow().arrowAngle = 90;
    // Both marbles are in the middle zone, yet the call stops after the first one; the second
    // keeps its direction.
    balls = {Marble(264.0f, 187.0f, D_UP), Marble(266.0f, 187.0f, D_DOWN)};
    EXPECT_TRUE(physics.ApplyDirectionChanger(balls, arrow()));
    EXPECT_EQ(balls[0].direction, D_RIGHT);
    EXPECT_EQ(balls[1].direction, D_DOWN);

    arrow().arrowAngle = 105;
    EXPECT_FALSE(physics.ApplyDirectionChanger(balls, arrow()));
    EXPECT_EQ(balls[0].direction, D_LEFT);
    EXPECT_EQ(balls[1].direction, D_UP);
}

class DirectionChangersInTheTick : public ElementTick {};

TEST_F(DirectionChangersInTheTick, AMarbleDeepInATurningArrowRocksUntilItRestsThenLeaves)
{
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        Cell(column, 2).ground = ST_RIGHT_LEFT;
    CellRecord& arrow = Cell(3, 2);
    arrow.ground = ST_UP_RIGHT_DOWN_LEFT;
    arrow.extraKind = E_DIRECTION;
    arrow.arrowAngle = 90;
    game->balls = {Marble(267.0f, 187.0f, D_RIGHT)};
    ASSERT_TRUE(game->physics->TapDirectionChanger(arrow, 280, 200));
    int reversals = 0;
    int direction = D_RIGHT;
    // The tap has set 105, and five steps of 15 bring the arrow to 180. Until then the marble is
    // turned back tick after tick, which keeps it near the middle.
    for (int tick = 0; tick < 5; ++tick) {
        Tick();
        if (game->balls[0].direction != direction)
            ++reversals;
        direction = game->balls[0].direction;
    }
    EXPECT_EQ(arrow.arrowAngle, 180);
    EXPECT_GE(reversals, 4);
    Tick(12);
    EXPECT_EQ(game->balls[0].direction, D_DOWN);
    EXPECT_FLOAT_EQ(game->balls[0].x, 267.0f);
    EXPECT_GT(game->balls[0].y, 210.0f);
}

}  // namespace
