/*
 * Checks how gates, springs, painters, bombs and gravitrons act on marbles, at two levels. One
 * fixture holds a bare board, marble list and score and calls the physics steps directly, so
 * positions, return values and score changes can be checked without any movement. The other runs
 * whole controller ticks, where marbles roll into the same elements and the queued sound cues and
 * animation frames are checked too. Many cases turn on a marble's offset from its cell's corner:
 * for a centred gate, 22 to 31 counts as inside, while 10 or 40 does not.
 */
#include "tests/model/elements/ElementTick.h"

#include "model/BallPhysics.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so board, marbles and score start fresh there;
// between the passes of a loop inside one test they carry over.
class Extras : public ::testing::Test {
protected:
    void SetUp() override { NameCells(board); }

    // An extra in the middle of cell (3, 2) on a horizontal track.
    CellRecord& PlaceExtra(int kind, int colour = 0, int place = 0)
    {
        // It is the same cell on every call, so a second call in one test overwrites kind, colour
        // and place but keeps the animation frames left by the first.
        CellRecord& cell = board[3][2];
        cell.ground = ST_RIGHT_LEFT;
        cell.extraKind = kind;
        cell.extraColour = colour;
        cell.extraPlace = place;
        return cell;
    }

    Board board;
    BallPhysics physics;
    BallList balls;
    int score = 0;
};

// The left edge of column 3, 80 x 3, not the middle of the cell; tests add the marble's offset to
// it.
constexpr float CX = 240.0f;
// Row 2 starts at 160. A 27-pixel marble set 27 down leaves 26 pixels below it in the 80-pixel
// cell, so it sits centred on the track.
constexpr float CENTRE_Y = 160.0f + 27.0f;

TEST_F(Extras, AGateTurnsBackOtherColoursOnlyWhileTheMarbleIsInsideItsBox)
{
    PlaceExtra(E_ALLOW, C_BLUE);
    for (int offset = 15; offset <= 40; ++offset) {
        SCOPED_TRACE(offset);
        balls = {Marble(CX + offset, CENTRE_Y, D_RIGHT, C_RED)};
        // False even when the marble is turned back: the return value reports a crossing, not a
        // bounce.
        EXPECT_FALSE(physics.ApplyColourGates(balls, board));
        // At offset 22 the marble covers 22 to 49, at 31 it covers 31 to 58; one pixel further
        // either way and the gate leaves it alone.
        const bool inside = offset >= 22 && offset <= 31;
        EXPECT_EQ(balls[0].direction, inside ? D_LEFT : D_RIGHT);
        EXPECT_EQ(balls[0].gateBounced, inside);
    }
}

TEST_F(Extras, AGateTurnsAMarbleBackOnceUntilItHasLeftTheBox)
{
    PlaceExtra(E_ALLOW, C_BLUE);
    balls = {Marble(CX + 25, CENTRE_Y, D_RIGHT, C_RED)};
    physics.ApplyColourGates(balls, board);
    EXPECT_EQ(balls[0].direction, D_LEFT);
    balls[0].direction = D_RIGHT;  // still inside, flag set: let through
    physics.ApplyColourGates(balls, board);
    EXPECT_EQ(balls[0].direction, D_RIGHT);
    balls[0].x = CX + 40;  // out of the box: the flag clears
    physics.ApplyColourGates(balls, board);
    EXPECT_FALSE(balls[0].gateBounced);
}

TEST_F(Extras, AGateLetsItsColourAndJokersThroughAndReportsThemCrossing)
{
    PlaceExtra(E_ALLOW, C_BLUE);
    for (int colour : {C_BLUE, C_JOKER}) {
        SCOPED_TRACE(colour);
        balls = {Marble(CX + 25, CENTRE_Y, D_RIGHT, colour)};
        EXPECT_TRUE(physics.ApplyColourGates(balls, board));
        EXPECT_EQ(balls[0].direction, D_RIGHT);
        // Offset 35 is past the window's end at 31, so no crossing is reported although the
        // marble's corner is still in the cell.
        balls[0].x = CX + 35;
        EXPECT_FALSE(physics.ApplyColourGates(balls, board));
    }
}

TEST_F(Extras, AGateWithoutColourTurnsBackEveryMarbleButJokers)
{
    PlaceExtra(E_ALLOW, 0);
    balls = {Marble(CX + 25, CENTRE_Y, D_RIGHT, C_RED), Marble(CX + 25, CENTRE_Y, D_LEFT, C_JOKER)};
    // The true comes from the joker crossing. Both marbles end up heading left for opposite
    // reasons: the red one was turned, the joker was already going that way.
    EXPECT_TRUE(physics.ApplyColourGates(balls, board));
    EXPECT_EQ(balls[0].direction, D_LEFT);
    EXPECT_EQ(balls[1].direction, D_LEFT);
}

TEST_F(Extras, ASpringReversesAMarbleAtDoubleSpeedEveryTickItIsInside)
{
    PlaceExtra(E_SPRING);
    balls = {Marble(CX + 25, CENTRE_Y, D_RIGHT, C_JOKER), Marble(CX + 10, CENTRE_Y, D_RIGHT)};
    EXPECT_TRUE(physics.ApplySprings(balls, board));
    EXPECT_EQ(balls[0].direction, D_LEFT);
    EXPECT_FLOAT_EQ(balls[0].speed, 2.0f);
    EXPECT_EQ(balls[1].direction, D_RIGHT);
    // Springs keep no flag like gateBounced, so a second call on a marble that has not moved
    // reverses it again.
    EXPECT_TRUE(physics.ApplySprings(balls, board));
    EXPECT_EQ(balls[0].direction, D_RIGHT);
}

TEST_F(Extras, MarblesOffTheBoardArePassedOverByBoardWideExtras)
{
    PlaceExtra(E_SPRING);
    // Neither position may be used as a cell index: 700 / 80 gives column 8, past the last column,
    // and -100 gives a negative one.
    balls = {Marble(700.0f, 900.0f, D_RIGHT), Marble(-100.0f, -100.0f, D_LEFT)};
    EXPECT_FALSE(physics.ApplySprings(balls, board));
    EXPECT_FALSE(physics.ApplyColourGates(balls, board));
    EXPECT_FALSE(physics.ApplyGravitrons(balls, board, score));
    EXPECT_EQ(balls.size(), 2u);
}

TEST_F(Extras, APainterRecoloursOnlyTheFirstMarbleInsideItsBoxPerCall)
{
    CellRecord& painter = PlaceExtra(E_PAINT, C_GREEN);
    // The joker comes first in the list but is skipped, so the red marble is the first one
    // painted, and its speed falls from 1.7 to 1.0. The blue one has to wait for the next call.
    balls = {Marble(CX + 25, CENTRE_Y, D_RIGHT, C_JOKER), Marble(CX + 24, CENTRE_Y, D_RIGHT, C_RED, 1.7f),
             Marble(CX + 26, CENTRE_Y, D_LEFT, C_BLUE)};
    EXPECT_TRUE(physics.ApplyPainter(balls, painter));
    EXPECT_EQ(balls[0].colour, C_JOKER);
    EXPECT_EQ(balls[1].colour, C_GREEN);
    EXPECT_FLOAT_EQ(balls[1].speed, 1.0f);
    EXPECT_EQ(balls[2].colour, C_BLUE);
    EXPECT_EQ(painter.painterFrame, 0);

    EXPECT_TRUE(physics.ApplyPainter(balls, painter));
    EXPECT_EQ(balls[2].colour, C_GREEN);
    // Nothing is left to paint: two marbles are already green and the third is a joker.
    EXPECT_FALSE(physics.ApplyPainter(balls, painter));
}

TEST_F(Extras, APainterTestsAMarbleOnItsCellEdgeButABombDoesNot)
{
    CellRecord& cell = PlaceExtra(E_PAINT, C_GREEN, P_LEFT);
    balls = {Marble(CX, CENTRE_Y, D_RIGHT)};
    EXPECT_TRUE(physics.ApplyPainter(balls, cell));

    cell.extraKind = E_BOMB;
    // At offset 0 the marble lies exactly on the cell's edge, which is enough for the painter but
    // not for the bomb; one pixel further in, the bomb takes it.
    EXPECT_FALSE(physics.ApplyBomb(balls, cell, score));
    balls[0].x = CX + 1;
    EXPECT_TRUE(physics.ApplyBomb(balls, cell, score));
    EXPECT_TRUE(balls.empty());
}

// A map may give a painter no colour it knows: such a painter leaves marbles as they are.
TEST_F(Extras, APainterWithoutAMarbleColourPaintsNothing)
{
    for (int colour : {0, C_GOLD, 999}) {
        SCOPED_TRACE(colour);
        CellRecord& painter = PlaceExtra(E_PAINT, colour);
        balls = {Marble(CX + 25, CENTRE_Y, D_RIGHT, C_RED)};
        EXPECT_FALSE(physics.ApplyPainter(balls, painter));
        EXPECT_EQ(balls[0].colour, C_RED);
        // The cell is reused by all three passes, so an animation started by any of the colours
        // would show here.
        EXPECT_EQ(painter.painterFrame, -1);
    }
}

TEST_F(Extras, AJokerPainterTurnsMarblesIntoJokers)
{
    CellRecord& painter = PlaceExtra(E_PAINT, C_JOKER);
    balls = {Marble(CX + 25, CENTRE_Y, D_RIGHT, C_RED)};
    EXPECT_TRUE(physics.ApplyPainter(balls, painter));
    EXPECT_EQ(balls[0].colour, C_JOKER);
}

TEST_F(Extras, ABombDestroysEveryMarbleInsideItsBoxAtAHundredEach)
{
    CellRecord& bomb = PlaceExtra(E_BOMB);
    // A frame from the middle of an animation shows that a new blast restarts it at 0.
    bomb.bombFrame = 9;
    balls = {Marble(CX + 25, CENTRE_Y, D_RIGHT), Marble(CX + 10, CENTRE_Y, D_RIGHT), Marble(CX + 28, CENTRE_Y, D_LEFT),
             Marble(CX + 30, CENTRE_Y, D_LEFT, C_BLUE)};
    score = 50;
    EXPECT_TRUE(physics.ApplyBomb(balls, bomb, score));
    // Three marbles, at offsets 25, 28 and 30, cost 100 each: 50 - 300 = -250. The score is not
    // held at zero.
    EXPECT_EQ(score, -250);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_FLOAT_EQ(balls[0].x, CX + 10);
    EXPECT_EQ(bomb.bombFrame, 0);
    EXPECT_FALSE(physics.ApplyBomb(balls, bomb, score));
}

TEST_F(Extras, AGravitronSwallowsMarblesInsideItsBox)
{
    CellRecord& gravitron = PlaceExtra(E_GRAVITRON);
    balls = {Marble(CX + 25, CENTRE_Y, D_RIGHT), Marble(CX + 26, CENTRE_Y, D_RIGHT), Marble(CX + 5, CENTRE_Y, D_LEFT)};
    score = 50;
    EXPECT_TRUE(physics.ApplyGravitrons(balls, board, score));
    // Offsets 25 and 26 are swallowed and 5 is not: 50 - 200 = -150.
    EXPECT_EQ(score, -150);
    EXPECT_EQ(balls.size(), 1u);
    EXPECT_EQ(gravitron.gravitronFrame, 0);
}

// Lays horizontal track along the whole of row 2, so a marble can roll up to an extra and away
// from it under the controller's own movement.
class ExtrasInTheTick : public ElementTick {
protected:
    void SetUp() override
    {
        ElementTick::SetUp();
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            Cell(column, 2).ground = ST_RIGHT_LEFT;
    }

    CellRecord& Extra(int column, int kind, int colour = 0)
    {
        CellRecord& cell = Cell(column, 2);
        cell.extraKind = kind;
        cell.extraColour = colour;
        return cell;
    }
};

TEST_F(ExtrasInTheTick, AGateTurnsAnotherColourBackSilentlyAndSoundsForItsOwn)
{
    Extra(3, E_ALLOW, C_BLUE);
    game->balls = {Marble(170.0f, CENTRE_Y, D_RIGHT, C_RED)};
    EXPECT_EQ(CuesOver(40, L"COLORGATE"), 0);
    EXPECT_EQ(game->balls[0].direction, D_LEFT);
    // At 3.39 pixels a tick the marble reaches 264.92 after 28 moves, is turned there, and 12
    // moves back leave it near 224.
    EXPECT_LT(game->balls[0].x, CX);

    game->balls = {Marble(170.0f, CENTRE_Y, D_RIGHT, C_BLUE)};
    const int cues = CuesOver(40, L"COLORGATE");
    // The cue is queued on each tick spent in the gate's window. That window spans 9 pixels and a
    // step is 3.39, so a marble is found inside it two or three times.
    EXPECT_GE(cues, 2);
    EXPECT_LE(cues, 3);
    EXPECT_GT(game->balls[0].x, CX + 40);
}

TEST_F(ExtrasInTheTick, ASpringThrowsAMarbleBackAndItSlowsToNormalSpeed)
{
    Extra(3, E_SPRING);
    game->balls = {Marble(200.0f, CENTRE_Y, D_RIGHT)};
    ASSERT_GT(TicksUntilCue(L"RUGO"), 0);
    const float turnedAt = game->balls[0].x;
    EXPECT_EQ(game->balls[0].direction, D_LEFT);
    // The spring sets 2.0 and the same tick already takes off the first 0.02.
    EXPECT_FLOAT_EQ(game->balls[0].speed, 1.98f);
    Tick();
    // The speed drops to 1.96 before the marble moves, so the step uses the new speed and not
    // 1.98.
    EXPECT_NEAR(turnedAt - game->balls[0].x, 3.39f * 1.96f, 1e-4);
    // With the tick above this makes 49 steps of 0.02: 1.98 - 0.98 = 1.0. The tolerance is a
    // little over one step.
    Tick(48);
    EXPECT_NEAR(game->balls[0].speed, 1.0f, 0.025f);
}

TEST_F(ExtrasInTheTick, BombsAndGravitronsCostAHundredAndStartTheirAnimation)
{
    struct Case {
        int kind;
        const wchar_t* cue;
        // A pointer to member lets one loop read a different frame field of the cell for each
        // kind.
        int CellRecord::*frame;
    };
    const Case cases[] = {{E_BOMB, L"BOMBA", &CellRecord::bombFrame},
                          {E_GRAVITRON, L"GRAVITRON", &CellRecord::gravitronFrame}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CellRecord& cell = Extra(3, c.kind);
        game->score = 50;
        game->balls = {Marble(200.0f, CENTRE_Y, D_RIGHT)};
        ASSERT_GT(TicksUntilCue(c.cue), 0);
        EXPECT_TRUE(game->balls.empty());
        EXPECT_EQ(game->score, -50);
        // The hit sets the frame to 0 and the rest of the same tick advances it to 1; -1 is the
        // idle value it returns to once the animation has run out.
        EXPECT_EQ(cell.*c.frame, 1);
        Tick(20);
        EXPECT_EQ(cell.*c.frame, -1);
    }
}

TEST_F(ExtrasInTheTick, TwoPaintersRecolouringInOneTickSoundTwice)
{
    Extra(2, E_PAINT, C_YELLOW);
    Extra(5, E_PAINT, C_PINK);
    game->balls = {Marble(160.0f + 25, CENTRE_Y, D_RIGHT, C_RED), Marble(400.0f + 25, CENTRE_Y, D_RIGHT, C_RED)};
    Tick();
    // The limit of one marble a call holds for each painter separately, so two painters can each
    // recolour a marble, and each queues its own cue.
    EXPECT_EQ(CountCues(*game, L"PAINTING"), 2);
    EXPECT_EQ(game->balls[0].colour, C_YELLOW);
    EXPECT_EQ(game->balls[1].colour, C_PINK);
    EXPECT_EQ(Cell(2, 2).painterFrame, 1);
}

}  // namespace
