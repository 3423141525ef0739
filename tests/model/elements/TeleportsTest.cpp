/*
 * Checks the way of a marble through a teleport: it leaves the marble list, waits in the physics'
 * list of transits, and comes back out at the destination once its time is up and the box there is
 * free. Some tests run whole controller ticks to measure the wait and count the cues; others put a
 * transit in the list by hand and call a single step, to test the exit alone. The two teleports
 * set up here point at each other, so a marble just let out must not be taken straight back in.
 */
#include "tests/model/elements/ElementTick.h"

#include <gtest/gtest.h>

namespace {

// Two teleports on horizontal track: (2, 2) sends to (5, 4), which lets marbles out going down;
// (5, 4) sends back to (2, 2), which lets them out going left.
class Teleports : public ElementTick {
protected:
    void SetUp() override
    {
        ElementTick::SetUp();
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            Cell(column, 2).ground = ST_RIGHT_LEFT;
            Cell(column, 4).ground = ST_RIGHT_LEFT;
        }
        Connect(Cell(2, 2), Cell(5, 4), D_LEFT);
        Connect(Cell(5, 4), Cell(2, 2), D_DOWN);
    }

    // The destination is kept as the pixel corner of its cell, so the cells must have been named
    // first. The direction belongs to the sending cell: it is the way marbles go when they come
    // out of that cell, not where the ones it sends will head.
    static void Connect(CellRecord& from, const CellRecord& to, int outDirection)
    {
        from.extraKind = E_TELEPORT;
        from.exitX = to.x;
        from.exitY = to.y;
        from.extraDirection = outDirection;
    }

    // Offset 24 already lies in the entry box of cell (2, 2), so the first tick takes the marble
    // in.
    BallRecord Entering(int colour = C_RED) { return Marble(160.0f + 24, 160.0f + 27, D_RIGHT, colour); }
};

TEST_F(Teleports, AMarbleComesOutAtTheDestinationTwentyOneTicksAfterEntering)
{
    game->balls = {Entering(C_GREEN)};
    game->balls[0].speed = 1.7f;
    Tick();
    EXPECT_EQ(CountCues(*game, L"TELEPORT_IN"), 1);
    EXPECT_TRUE(game->balls.empty());
    ASSERT_EQ(game->physics->transits.size(), 1u);
    // A marble in transit carries the corner of its destination cell, 80 x 5 by 80 x 4, and this
    // is what ties it to the teleport that will let it out.
    EXPECT_FLOAT_EQ(game->physics->transits[0].ball.x, 400.0f);
    EXPECT_FLOAT_EQ(game->physics->transits[0].ball.y, 320.0f);
    EXPECT_EQ(Cell(2, 2).teleportFrame, 1);

    EXPECT_EQ(TicksUntilCue(L"TELEPORT_OUT"), 21);
    EXPECT_TRUE(game->physics->transits.empty());
    ASSERT_EQ(game->balls.size(), 1u);
    const BallRecord& out = game->balls[0];
    EXPECT_EQ(out.direction, D_DOWN);
    EXPECT_EQ(out.colour, C_GREEN);
    EXPECT_FLOAT_EQ(out.x, 427.0f);  // let out at (27, 27) in the cell, then moved one tick down
    EXPECT_NEAR(out.y, 347.0f + 3.39f, 1e-4);
    // It went in at 1.7; the speed is back to normal on the way out.
    EXPECT_FLOAT_EQ(out.speed, 1.0f);
    EXPECT_TRUE(out.justTeleported);
    EXPECT_EQ(Cell(5, 4).teleportFrame, 1);
}

TEST_F(Teleports, AMarbleJustOutIsNotTakenInAgainUntilItHasLeftTheBox)
{
    BallPhysics& physics = *game->physics;
    CellRecord& teleport = Cell(5, 4);
    BallRecord out = Marble(427.0f, 347.0f, D_DOWN);
    // Set by hand, as it would be on a marble that has just been let out here.
    out.justTeleported = true;
    game->balls = {out};
    EXPECT_FALSE(physics.EnterTeleports(game->balls, teleport));
    EXPECT_TRUE(game->balls[0].justTeleported);

    // Out of the teleport's cell the flag stays; back in the cell but clear of the box it goes.
    game->balls[0].y = 420.0f;
    physics.EnterTeleports(game->balls, teleport);
    EXPECT_TRUE(game->balls[0].justTeleported);
    // At y 375 the marble's corner is back in row 4, which runs from 320 to 400, but at offset 55
    // it is too low to be taken in.
    game->balls[0].y = 375.0f;
    physics.EnterTeleports(game->balls, teleport);
    EXPECT_FALSE(game->balls[0].justTeleported);
}

TEST_F(Teleports, AMarbleLyingOverTheDestinationBoxHoldsTheExitUntilItIsGone)
{
    // Standing still at the box's lower edge: it blocks the exit without being taken in.
    game->balls = {Entering(), Marble(440.0f, 370.0f, 0)};
    // Forty ticks are well past the usual wait of 21, so what holds the marble back is the one in
    // the way.
    EXPECT_EQ(CuesOver(40, L"TELEPORT_OUT"), 0);
    ASSERT_EQ(game->physics->transits.size(), 1u);
    game->balls.clear();
    // The wait has long run out, so a single tick is enough once the box is free.
    Tick();
    EXPECT_EQ(CountCues(*game, L"TELEPORT_OUT"), 1);
    EXPECT_TRUE(game->physics->transits.empty());
}

TEST_F(Teleports, AMarbleTouchingTheDestinationBoxBlocksButOnePixelClearDoesNot)
{
    CellRecord& destination = Cell(5, 4);  // hit box 423..457 by 343..377
    struct Case {
        float x, y;
        bool blocks;
    };
    // Touching counts as blocking: 396 + 27 = 423 meets the box's left side, while 395.9 ends at
    // 422.9 and is clear. The same holds above, where 316 + 27 = 343 touches and 315.5 does not.
    const Case cases[] = {{396.0f, 343.0f, true},  {395.9f, 343.0f, false}, {457.0f, 350.0f, true},
                          {458.0f, 350.0f, false}, {430.0f, 316.0f, true},  {430.0f, 315.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        TransitRecord transit;
        transit.ball = Marble(400.0f, 320.0f, D_RIGHT);
        transit.ticks = 30;
        game->physics->transits = {transit};
        game->balls = {Marble(c.x, c.y, D_RIGHT)};
        EXPECT_EQ(game->physics->ExitTeleports(game->balls, destination), !c.blocks);
        EXPECT_EQ(game->physics->transits.size(), c.blocks ? 1u : 0u);
    }
}

TEST_F(Teleports, MarblesBoundForOneTeleportComeOutOneAtATimeInTheirOrder)
{
    CellRecord& other = Cell(2, 4);
    Connect(other, Cell(5, 4), D_LEFT);
    game->balls = {Entering(C_RED), Marble(160.0f + 24, 320.0f + 27, D_RIGHT, C_BLUE)};
    Tick();
    ASSERT_EQ(game->physics->transits.size(), 2u);
    EXPECT_EQ(CountCues(*game, L"TELEPORT_IN"), 2);
    EXPECT_EQ(TicksUntilCue(L"TELEPORT_OUT"), 21);
    ASSERT_EQ(game->balls.size(), 1u);
    EXPECT_EQ(game->balls[0].colour, C_RED);
    const int wait = TicksUntilCue(L"TELEPORT_OUT");
    // Both waits end together, but the red marble comes out first and at 3.39 pixels a tick still
    // covers the box on the next one, so the blue marble has to wait longer.
    EXPECT_GT(wait, 1);
    ASSERT_EQ(game->balls.size(), 2u);
    EXPECT_EQ(game->balls[1].colour, C_BLUE);
}

TEST_F(Teleports, ATeleportToNoTeleportCellKeepsItsMarblesForGood)
{
    struct Case {
        int exitX, exitY;
    };
    // The first and last match no cell at all; (0, 80) is the corner of cell (0, 1), which exists
    // but holds no teleport.
    const Case cases[] = {{-1, -1}, {0, 80}, {9999, 9999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitX);
        // The marble of the previous pass is still waiting, so it has to be removed before the
        // next case.
        game->physics->transits.clear();
        Cell(2, 2).exitX = c.exitX;
        Cell(2, 2).exitY = c.exitY;
        game->balls = {Entering()};
        Tick(100);
        EXPECT_TRUE(game->balls.empty());
        ASSERT_EQ(game->physics->transits.size(), 1u);
        // The tick of entry counts too, and the counter runs on past 21 although no exit will ever
        // take the marble.
        EXPECT_EQ(game->physics->transits[0].ticks, 100);
    }
}

TEST_F(Teleports, ExitPointsFollowTheTeleportsPlacement)
{
    struct Case {
        int place;
        float dx, dy;
    };
    // On a side, the marble comes out one pixel in from the cell's edge: 52 + 27 = 79 on the right
    // and below, 1 on the left and above. Place 0 uses the centre.
    const Case cases[] = {{P_UP, 27, 1}, {P_RIGHT, 52, 27}, {P_DOWN, 27, 52}, {P_LEFT, 1, 27}, {0, 27, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        CellRecord& destination = Cell(5, 4);
        destination.extraPlace = c.place;
        TransitRecord transit;
        // The direction in transit is right, but the marble must come out going down, as the
        // destination teleport says.
        transit.ball = Marble(400.0f, 320.0f, D_RIGHT);
        transit.ticks = 21;
        game->physics->transits = {transit};
        game->balls.clear();
        EXPECT_TRUE(game->physics->ExitTeleports(game->balls, destination));
        ASSERT_EQ(game->balls.size(), 1u);
        EXPECT_FLOAT_EQ(game->balls[0].x, 400.0f + c.dx);
        EXPECT_FLOAT_EQ(game->balls[0].y, 320.0f + c.dy);
        EXPECT_EQ(game->balls[0].direction, D_DOWN);
    }
}

}  // namespace
