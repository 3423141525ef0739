/*
 * These tests check how marbles drop through trapdoors, first on the physics object alone and then
 * inside a full game tick. A test sets trapdoor cells on a board, places marbles by pixel position
 * and calls the drop step, which moves caught marbles from the ball list to the falling list and
 * takes 100 points for each. Other tests step the falling list or the trapdoor animation by
 * themselves. The animation draws from the global generator in sys, so those tests seed it right
 * before the call they check. The tile pitch is 80 pixels, so cell (3, 2) starts at (240, 160).
 */
#include "tests/model/elements/ElementTick.h"

#include <gtest/gtest.h>

namespace {

class Trapdoors : public ::testing::Test {
protected:
    void SetUp() override { NameCells(board); }

    // Returns a reference into the board, so a test can change the cell or watch it after a call.
    // The motion is set to closing even for wide openings: whether a marble falls depends on the
    // opening, not on the way the flap moves.
    CellRecord& Trapdoor(int column, int row, int opening, int place = 0)
    {
        CellRecord& cell = board[column][row];
        cell.ground = ST_RIGHT_LEFT;
        cell.trapdoorKind = TD_HORIZONTAL;
        cell.trapdoorMotion = TD_CLOSING;
        cell.trapdoorOpening = opening;
        cell.trapdoorPlace = place;
        return cell;
    }

    // True when at least one marble fell; balls, falling and score are all changed in place.
    bool Drop() { return physics.DropIntoTrapdoors(balls, falling, board, score); }

    Board board;
    BallPhysics physics;
    BallList balls;
    FallingBallList falling;
    int score = 0;
};

TEST_F(Trapdoors, AMarbleFallsOnlyThroughAnOpeningAboveNine)
{
    for (int opening : {9, 10, 12}) {
        SCOPED_TRACE(opening);
        Trapdoor(3, 2, opening);
        // The marble sits 26 pixels right and 27 pixels down in the tile, inside the catching
        // window, so the opening alone decides. It is placed anew in each round because a caught
        // marble leaves the list.
        balls = {Marble(266.0f, 187.0f, D_RIGHT)};
        falling.clear();
        EXPECT_EQ(Drop(), opening > 9);
        EXPECT_EQ(balls.empty(), opening > 9);
    }
}

TEST_F(Trapdoors, AMarbleOnTheCentreLineFallsOnlyWithinASixPixelWindow)
{
    Trapdoor(3, 2, 12);
    // Both edges are crossed: 23 and 30 must miss, 24 and 29 must catch.
    for (int offset = 20; offset <= 33; ++offset) {
        SCOPED_TRACE(offset);
        balls = {Marble(240.0f + offset, 187.0f, D_RIGHT)};
        EXPECT_EQ(Drop(), offset >= 24 && offset <= 29);
    }
}

TEST_F(Trapdoors, AFallingMarbleTakesTheMarblesLookAndTheTrapdoorsCorner)
{
    Trapdoor(3, 2, 12, P_UP);  // box 27, 0 to 53, 27: catches X from 24 to 29, Y from -3 to 3 in the tile
    // At 162 the marble is 2 pixels into the tile and is caught; the second one at 164 is 4 pixels
    // in, one past the limit of 3, and stays.
    BallRecord ball = Marble(266.0f, 162.0f, D_LEFT, C_SILVER);
    ball.spriteAngle = 180;
    ball.spriteSet = SPRITES_DOWN;
    ball.rollFrame = 17;
    balls = {ball, Marble(266.0f, 164.0f, D_LEFT)};
    score = 30;
    EXPECT_TRUE(Drop());
    // The score may go below zero: 30 - 100 = -70.
    EXPECT_EQ(score, -70);
    ASSERT_EQ(falling.size(), 1u);
    // The falling marble starts at the corner of the trapdoor's box, 240 + 27 and 160 + 0, not at
    // the place where the marble was caught.
    EXPECT_FLOAT_EQ(falling[0].x, 267.0f);
    EXPECT_FLOAT_EQ(falling[0].y, 160.0f);
    EXPECT_EQ(falling[0].direction, D_LEFT);
    EXPECT_EQ(falling[0].colour, C_SILVER);
    EXPECT_EQ(falling[0].spriteAngle, 180);
    EXPECT_EQ(falling[0].spriteSet, SPRITES_DOWN);
    EXPECT_EQ(falling[0].rollFrame, 17);
    EXPECT_EQ(falling[0].life, 100);
    EXPECT_EQ(balls.size(), 1u);
}

TEST_F(Trapdoors, TwoMarblesOverTwoOpenTrapdoorsBothFallInOneCall)
{
    Trapdoor(3, 2, 12);
    Trapdoor(5, 4, 11);
    // The first and last marbles lie over the trapdoors and the middle one over neither, so
    // removing the first must not make the loop pass over the last.
    balls = {Marble(266.0f, 187.0f, D_RIGHT), Marble(100.0f, 100.0f, D_UP), Marble(426.0f, 347.0f, D_DOWN)};
    EXPECT_TRUE(Drop());
    EXPECT_EQ(score, -200);
    EXPECT_EQ(falling.size(), 2u);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_FLOAT_EQ(balls[0].x, 100.0f);
}

TEST_F(Trapdoors, MarblesOffTheBoardFindNoTrapdoor)
{
    Trapdoor(7, 5, 12);
    // The first position works out as column 8, one to the right of the trapdoor, and the second
    // as row 6, one below it. The negative one must not be rounded or wrapped into a valid cell.
    balls = {Marble(666.0f, 427.0f, D_RIGHT), Marble(586.0f, 507.0f, D_DOWN), Marble(-80.0f, -80.0f, D_LEFT)};
    EXPECT_FALSE(Drop());
    EXPECT_EQ(balls.size(), 3u);
}

TEST_F(Trapdoors, FallingMarblesShrinkAndDriftForFiftyTicksEachOnTheirOwnClock)
{
    falling = {FallingBall{100.0f, 100.0f, D_RIGHT, 0, SPRITES_SIDE, C_RED, 0, 100}};
    for (int tick = 0; tick < 10; ++tick)
        physics.StepFallingBalls(falling);
    // The second marble joins ten ticks late, so a shared counter would give both the same life.
    falling.push_back(FallingBall{200.0f, 200.0f, D_UP, 0, SPRITES_SIDE, C_RED, 0, 100});
    for (int tick = 0; tick < 40; ++tick)
        physics.StepFallingBalls(falling);
    ASSERT_EQ(falling.size(), 2u);
    // Life drops by 2 a tick, so 50 ticks bring 100 to 0. A marble at 0 is still listed; the next
    // step removes it.
    EXPECT_EQ(falling[0].life, 0);
    EXPECT_FLOAT_EQ(falling[0].x, 100.0f + 50 * 0.25f);
    physics.StepFallingBalls(falling);
    ASSERT_EQ(falling.size(), 1u);
    // The second marble has had 40 + 1 steps: 100 - 82 = 18. The removal of the first must not
    // cost it a step.
    EXPECT_EQ(falling[0].life, 18);
    EXPECT_FLOAT_EQ(falling[0].y, 200.0f - 41 * 0.25f);
}

// Seeds for which the first draws of the generator give the wanted switch values.
unsigned SeedDrawingFirst(int wanted)
{
    // The search has no upper limit, so wanted must lie from 0 to 99. It leaves the generator one
    // draw past the seed found, which is why callers seed again with the result.
    for (unsigned seed = 1;; ++seed) {
        sys::srand(seed);
        if (sys::rand() % 100 == wanted)
            return seed;
    }
}

TEST_F(Trapdoors, EveryTrapdoorDrawsOneRandomNumberPerTickInBoardOrder)
{
    CellRecord& lower = Trapdoor(2, 4, 0);
    CellRecord& upper = Trapdoor(6, 1, 0);  // an earlier row, though a later column
    const unsigned seed = SeedDrawingFirst(79);
    sys::srand(seed);
    sys::rand();
    // The second draw must not be 79 as well, or both trapdoors would open and the order could not
    // be told.
    ASSERT_NE(sys::rand() % 100, 79);

    sys::srand(seed);
    physics.AnimateTrapdoors(board);
    EXPECT_EQ(upper.trapdoorMotion, TD_OPENING);
    EXPECT_EQ(lower.trapdoorMotion, TD_CLOSING);
    // If the two trapdoors used exactly two draws, this is the third number of the sequence. An
    // extra draw for cells without a trapdoor would shift it.
    const int next = sys::rand();
    sys::srand(seed);
    sys::rand();
    sys::rand();
    EXPECT_EQ(sys::rand(), next);
}

TEST_F(Trapdoors, ATrapdoorSwitchesOnDrawsOfSeventyNineAndEighteenFromTheNextTick)
{
    CellRecord& cell = Trapdoor(3, 2, 0);
    sys::srand(SeedDrawingFirst(79));
    physics.AnimateTrapdoors(board);
    EXPECT_EQ(cell.trapdoorMotion, TD_OPENING);
    // The flap moves before the switch is drawn, so the new direction first shows in the opening
    // one tick later.
    EXPECT_EQ(cell.trapdoorOpening, 0);

    cell.trapdoorOpening = 12;
    sys::srand(SeedDrawingFirst(18));
    physics.AnimateTrapdoors(board);
    EXPECT_EQ(cell.trapdoorMotion, TD_CLOSING);
    EXPECT_EQ(cell.trapdoorOpening, 12);

    cell.trapdoorMotion = 0;  // a trapdoor that no map set never switches
    sys::srand(SeedDrawingFirst(79));
    physics.AnimateTrapdoors(board);
    EXPECT_EQ(cell.trapdoorMotion, 0);
}

TEST_F(Trapdoors, AnOpeningTrapdoorRisesToTwelveAndAClosingOneFallsToZero)
{
    CellRecord& cell = Trapdoor(3, 2, 0);
    sys::srand(1);
    int opened = 0, closed = 0;
    for (int tick = 0; tick < 20000; ++tick) {
        // Counting the step from 11 to 12, and not every tick spent at 12, counts each full
        // opening once; closing is counted likewise at 1 to 0.
        const int before = cell.trapdoorOpening;
        physics.AnimateTrapdoors(board);
        ASSERT_GE(cell.trapdoorOpening, 0);
        ASSERT_LE(cell.trapdoorOpening, 12);
        ASSERT_LE(std::abs(cell.trapdoorOpening - before), 1);
        if (before == 11 && cell.trapdoorOpening == 12)
            ++opened;
        if (before == 1 && cell.trapdoorOpening == 0)
            ++closed;
    }
    EXPECT_GT(opened, 10);
    EXPECT_GT(closed, 10);
}

class TrapdoorsInTheTick : public ElementTick {};

TEST_F(TrapdoorsInTheTick, AnOpenTrapdoorSwallowsAMarbleWithOneCueAndItShrinksAway)
{
    // The whole row gets track, so the marble can roll from column 2 into the trapdoor's tile.
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        Cell(column, 2).ground = ST_RIGHT_LEFT;
    CellRecord& trapdoor = Cell(3, 2);
    trapdoor.trapdoorKind = TD_VERTICAL;
    trapdoor.trapdoorMotion = TD_OPENING;
    trapdoor.trapdoorOpening = 12;
    // The first marble must roll from 230 to at least 264, where the window begins. The second is
    // one row lower and must survive.
    game->balls = {Marble(230.0f, 187.0f, D_RIGHT), Marble(235.0f, 267.0f, D_RIGHT)};
    game->score = 0;
    int ticks = 0;
    do {
        // Held open: the random switches of the flap are another test's business.
        trapdoor.trapdoorMotion = TD_OPENING;
        trapdoor.trapdoorOpening = 12;
        Tick();
        ++ticks;
    } while (CountCues(*game, L"TRAPDOOR") == 0 && ticks < 15);
    ASSERT_EQ(ticks, 11);
    EXPECT_EQ(game->score, -100);
    ASSERT_EQ(game->balls.size(), 1u);
    ASSERT_EQ(game->fallingBalls.size(), 1u);
    // The marble is already stepped once in the tick that catches it, so 49 more ticks reach 0 and
    // one more removes it.
    EXPECT_EQ(game->fallingBalls[0].life, 98);
    Tick(49);
    ASSERT_EQ(game->fallingBalls.size(), 1u);
    EXPECT_EQ(game->fallingBalls[0].life, 0);
    Tick();
    EXPECT_TRUE(game->fallingBalls.empty());
}

}  // namespace
