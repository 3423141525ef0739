/*
 * Exercises how discs take in, turn and shoot out marbles, on a board built by hand. The fixture
 * resets the cells, a test sets up discs, track and marbles, and then either calls a single
 * physics step or runs Tick for the whole sequence. Both the marble list and the board carry state
 * from one step to the next, so the order of calls within a test matters. The slot facing a side
 * follows from the disc angle: at rest (360) slots 0, 1, 2 and 3 face up, left, down and right,
 * and at 90 slot 1 has come to face up.
 */
#include "model/BallPhysics.h"
#include "model/GameRules.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class DiscTest : public ::testing::Test {
protected:
    DiscTest()
    {
        for (auto& column : board)
            for (CellRecord& cell : column)
                rules.ResetCell(cell);
    }

    // Sets position and ground alone, so the other fields keep what the reset or the test gave
    // them. The returned reference is to the board's own cell, which lets a test go on changing it
    // between physics calls.
    CellRecord& Place(int column, int row, int ground)
    {
        CellRecord& cell = board[column][row];
        cell.x = 80 * column;
        cell.y = 80 * row;
        cell.ground = ground;
        return cell;
    }

    // The reference returned is to the element inside balls. It goes stale once a capture removes
    // that marble, so check the list before reading through it.
    BallRecord& Roll(float x, float y, int direction, int colour = C_RED)
    {
        BallRecord ball;
        ball.x = x;
        ball.y = y;
        ball.direction = direction;
        ball.colour = colour;
        balls.push_back(ball);
        return balls.back();
    }

    // The tick's disc steps in their order, with motion between them.
    void Tick()
    {
        // Entry comes first, so a marble committed here has its lock stepped within the same tick.
        // Capture then goes over all 48 cells, bare ones included, before any disc turns, so it
        // sees the angles as they stood at the start of the tick.
        physics.EnterDiscsFromSide(balls, board);
        for (BallRecord& ball : balls)
            physics.MoveBall(ball);
        physics.StepEntryLocks(balls);
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 8; ++column)
                physics.CaptureAtDiscCentre(balls, board[column][row]);
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 8; ++column)
                physics.RotateDisc(board[column][row]);
    }

    GameRules rules;
    BallPhysics physics;
    Board board;
    BallList balls;
};

}  // namespace

TEST_F(DiscTest, AMarbleFromTheRailIsCapturedInTheUpperSlot)
{
    CellRecord& disc = Place(2, 1, D_OFF);
    disc.discAngle = 90;  // slot 1 faces up
    disc.idleTicks = 50;
    // x 187 is 27 pixels into column 2 (160 + 27), directly above the disc in row 1.
    BallRecord& ball = Roll(187.0f, 53.0f, D_LEFT);
    ball.spriteAngle = 0;
    ball.rollFrame = 9;
    ASSERT_TRUE(physics.DropFromRail(balls, board));
    int ticks = 0;
    // The limit of 50 ticks ends the loop if the marble is never captured; the assertion after it
    // then reports the failure.
    while (!balls.empty() && ticks < 50) {
        Tick();
        ++ticks;
    }
    ASSERT_TRUE(balls.empty());
    EXPECT_EQ(disc.slotColour[1], C_RED);
    EXPECT_EQ(disc.slotSpriteSet[1], SPRITES_DOWN);
    EXPECT_EQ(disc.idleTicks, 0);
    EXPECT_EQ(disc.slotReserved[1], 0);  // the rail drop reserves nothing
}

TEST_F(DiscTest, AMarbleFromTheSideIsCommittedSpedUpAndCaptured)
{
    CellRecord& disc = Place(3, 3, D_OFF);
    Place(2, 3, ST_RIGHT_LEFT);
    // Moving right in cell (2, 3): the band lies at x 238 to 242 and y 265 to 295.
    BallRecord& ball = Roll(200.0f, 267.0f, D_RIGHT);
    int ticks = 0;
    while (ball.lockState == ENTRY_FREE && ticks < 20) {
        Tick();
        ++ticks;
    }
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0].lockState, ENTRY_LOCK_RISING);
    // The loop ends after the whole committing tick, not just its entry step, so the expected
    // speed is 1.48 and no longer 1.5.
    EXPECT_FLOAT_EQ(balls[0].speed, 1.5f - 0.02f);
    EXPECT_EQ(disc.slotReserved[1], 1);  // slot 1 faces left at rest
    // The tick count runs on from the first loop, so 40 limits both phases together.
    while (!balls.empty() && ticks < 40) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(disc.slotColour[1], C_RED);
    EXPECT_EQ(disc.slotReserved[1], 1);  // capture leaves the reservation
}

TEST_F(DiscTest, AReservedOrFilledSlotCommitsNoMarble)
{
    CellRecord& disc = Place(3, 3, D_OFF);
    disc.slotReserved[1] = 1;
    // This marble is already placed where it can enter, as the last call proves by committing it
    // without any motion. Each refusal before that is therefore due to the disc: a reservation, a
    // filled slot, or an angle of 324, which is between two quarter turns.
    Roll(215.0f, 267.0f, D_RIGHT);
    EXPECT_FALSE(physics.EnterDiscsFromSide(balls, board));
    disc.slotReserved[1] = 0;
    disc.slotColour[1] = C_BLUE;
    EXPECT_FALSE(physics.EnterDiscsFromSide(balls, board));
    disc.slotColour[1] = 0;
    disc.discAngle = 324;
    EXPECT_FALSE(physics.EnterDiscsFromSide(balls, board));
    disc.discAngle = 360;
    EXPECT_TRUE(physics.EnterDiscsFromSide(balls, board));
}

TEST_F(DiscTest, OnlyOneMarblePerDiscIsCapturedInATick)
{
    CellRecord& disc = Place(3, 3, D_OFF);
    Roll(245.0f, 267.0f, D_RIGHT, C_RED);
    Roll(267.0f, 245.0f, D_DOWN, C_BLUE);
    // Both marbles are ready, red for the left slot and blue for the upper one. One call takes
    // just the first in the list, and the second has to wait for another call.
    EXPECT_TRUE(physics.CaptureAtDiscCentre(balls, disc));
    EXPECT_EQ(balls.size(), 1u);
    EXPECT_EQ(disc.slotColour[1], C_RED);
    EXPECT_TRUE(physics.CaptureAtDiscCentre(balls, disc));
    EXPECT_EQ(disc.slotColour[0], C_BLUE);
}

TEST_F(DiscTest, AQuarterTurnTakesFiveStepsOfEighteenDegrees)
{
    CellRecord& disc = Place(3, 3, D_OFF);
    disc.slotColour[0] = C_RED;
    disc.slotAngle[0] = 0;
    // The tap handler's first step, wrapped into 0 to 359.
    disc.discAngle = (disc.discAngle - 18) % 360;
    // The slot's own angle takes the same first step as the disc: 0 - 18 wraps to 342.
    disc.slotAngle[0] = 342;
    // The tap's step and four calls make the five steps: 360, 342, 324, 306, 288, 270. The
    // repeated 270 checks that the disc stays put once it reaches a quarter.
    const int expected[] = {324, 306, 288, 270, 270};
    for (int angle : expected) {
        physics.RotateDisc(disc);
        EXPECT_EQ(disc.discAngle, angle);
    }
    EXPECT_EQ(disc.slotAngle[0], 270);
    // At 270 the full slot 0 faces left and slot 3 faces up.
    Roll(245.0f, 267.0f, D_RIGHT);
    // The refused red marble stays in the list, yet it does not block the blue one, which comes
    // from above and finds slot 3 empty.
    EXPECT_FALSE(physics.CaptureAtDiscCentre(balls, disc));
    Roll(267.0f, 245.0f, D_DOWN, C_BLUE);
    EXPECT_TRUE(physics.CaptureAtDiscCentre(balls, disc));
    EXPECT_EQ(disc.slotColour[3], C_BLUE);
}

TEST_F(DiscTest, ATapOnAnEdgeShootsTheMarbleOutIntoAnOpenNeighbour)
{
    CellRecord& disc = Place(3, 3, D_OFF);
    Place(3, 4, ST_UP_DOWN);
    Place(4, 3, ST_UP_DOWN);       // closed toward the disc
    disc.slotColour[2] = C_GREEN;  // faces down at rest
    disc.slotAngle[2] = 180;
    disc.slotFrame[2] = 11;
    disc.slotSpriteSet[2] = SPRITES_DOWN;
    disc.slotReserved[2] = 1;
    disc.slotShakeX[1] = 3;
    disc.slotColour[3] = C_BLUE;  // faces right
    disc.idleTicks = 70;

    EXPECT_FALSE(physics.TapDisc(balls, board, 240 + 70, 240 + 40));  // right: neighbour closed
    // Even a tap that shoots nothing sets the idle counter back to 0.
    EXPECT_EQ(disc.idleTicks, 0);
    disc.idleTicks = 70;
    EXPECT_FALSE(physics.TapDisc(balls, board, 240 + 53, 240 + 60));  // on the line 53
    EXPECT_FALSE(physics.TapDisc(balls, board, 240 + 40, 240 + 40));  // centre square
    ASSERT_TRUE(physics.TapDisc(balls, board, 240 + 40, 240 + 70));
    ASSERT_EQ(balls.size(), 1u);
    // The marble starts at offset (27, 53) in the disc's cell and takes over the angle, frame and
    // sprite set that its slot held.
    EXPECT_EQ(balls[0].x, 267.0f);
    EXPECT_EQ(balls[0].y, 293.0f);
    EXPECT_EQ(balls[0].direction, D_DOWN);
    EXPECT_EQ(balls[0].colour, C_GREEN);
    EXPECT_EQ(balls[0].spriteAngle, 180);
    EXPECT_EQ(balls[0].rollFrame, 11);
    EXPECT_EQ(balls[0].spriteSet, SPRITES_DOWN);
    EXPECT_EQ(balls[0].lockState, ENTRY_LOCK_RISING);
    EXPECT_EQ(balls[0].speed, 1.6f);
    EXPECT_EQ(disc.slotColour[2], 0);
    EXPECT_EQ(disc.slotReserved[2], 0);
    // The shake was set on slot 1, while slot 2 did the shooting, so a shot also clears the shake
    // of a slot it did not use.
    EXPECT_EQ(disc.slotShakeX[1], 0);
    EXPECT_FALSE(physics.TapDisc(balls, board, 240 + 40, 240 + 70));  // the slot is empty now
}

TEST_F(DiscTest, ATapTowardAFullNeighbourDiscOrOffTheBoardShootsNothing)
{
    CellRecord& disc = Place(3, 5, D_OFF);
    disc.slotColour[2] = C_RED;
    EXPECT_FALSE(physics.TapDisc(balls, board, 240 + 40, 400 + 70));  // row 5 has no lower neighbour
    CellRecord& upper = Place(3, 4, D_OFF);
    disc.slotColour[0] = C_RED;
    upper.slotColour[2] = C_BLUE;
    // A neighbouring disc must have its facing slot empty. Shooting up from row 5 meets slot 2 of
    // the disc in row 4, which faces down at rest; the refusal leaves the red marble in place for
    // the next try.
    EXPECT_FALSE(physics.TapDisc(balls, board, 240 + 40, 400 + 10));
    upper.slotColour[2] = 0;
    EXPECT_TRUE(physics.TapDisc(balls, board, 240 + 40, 400 + 10));
    EXPECT_EQ(balls.back().y, 400.0f);
    EXPECT_EQ(balls.back().direction, D_UP);

    // The board covers x 0 to 639 and y 0 to 479. Negative points need a check of their own,
    // because integer division truncates: -5 / 80 is 0 and would pass for column 0.
    for (auto point : {std::pair<int, int>{-5, 100}, {640, 100}, {100, 480}, {100, -1}, {700, 900}})
        EXPECT_FALSE(physics.TapDisc(balls, board, point.first, point.second));
}

TEST_F(DiscTest, AnEntryLockRisesFiftyEightTicksAndFallsAsMany)
{
    BallRecord& ball = Roll(0.0f, 300.0f, D_RIGHT);
    ball.lockState = ENTRY_LOCK_RISING;
    int steps = 0;
    while (balls[0].lockState != ENTRY_FREE) {
        // No motion step runs here, so the lock advances by its own tick count and not by the
        // distance rolled.
        physics.StepEntryLocks(balls);
        ++steps;
        if (steps == 57) {
            EXPECT_EQ(balls[0].lockState, ENTRY_LOCK_RISING);
        }
        if (steps == 58) {
            EXPECT_EQ(balls[0].lockState, ENTRY_LOCK_FALLING);
        }
    }
    EXPECT_EQ(steps, 116);
    EXPECT_EQ(balls[0].lockTicks, 0);
}

TEST_F(DiscTest, TheIdleCounterCounts)
{
    CellRecord& disc = Place(3, 3, D_OFF);
    physics.CountIdleTicks(disc);
    physics.CountIdleTicks(disc);
    EXPECT_EQ(disc.idleTicks, 2);
}

TEST_F(DiscTest, AShotIntoTrackWhoseAngleTapsHaveDrivenBelowZeroReadsNoSlotOfIt)
{
    CellRecord& disc = Place(3, 3, D_OFF);
    CellRecord& track = Place(3, 4, ST_UP_DOWN);
    disc.slotColour[2] = C_GREEN;
    // Five quick taps on the track cell step its angles by 18 each, and nothing brings them back.
    track.discAngle = -90;
    for (int& angle : track.slotAngle)
        angle = -90;

    ASSERT_TRUE(physics.TapDisc(balls, board, 240 + 40, 240 + 70));
    EXPECT_EQ(balls.back().direction, D_DOWN);
    EXPECT_EQ(disc.slotColour[2], 0);
}
