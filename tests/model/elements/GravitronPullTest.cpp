/*
 * Checks how a gravitron draws marbles out of discs that have been left idle. From the gravitron's
 * cell the pull follows connected track and looks at the discs beside it: past 100 idle ticks the
 * marble facing the track trembles, and past 200 it is ejected onto the track. The first fixture
 * sets the idle count by hand and calls the pull directly, so each threshold, turn of the disc and
 * board edge can be tried alone. The last test lets controller ticks do the counting and follows
 * the marble into the gravitron.
 */
#include "tests/model/elements/ElementTick.h"

#include <gtest/gtest.h>

namespace {

class GravitronPull : public ::testing::Test {
protected:
    void SetUp() override { NameCells(board); }

    // A resting disc with a marble in every slot, idle for the given ticks.
    CellRecord& FullDisc(int column, int row, int idleTicks)
    {
        CellRecord& disc = board[column][row];
        disc.ground = D_OFF;
        // 360 is a full turn, so the slots face as at 0: slot 0 up, 1 left, 2 down, 3 right. Each
        // quarter turn moves every side on to the next slot.
        disc.discAngle = 360;
        disc.idleTicks = idleTicks;
        const int colours[] = {C_RED, C_GREEN, C_BLUE, C_YELLOW};
        for (int slot = 0; slot < 4; ++slot) {
            disc.slotColour[slot] = colours[slot];
            disc.slotAngle[slot] = 90 * slot;
            disc.slotSpriteSet[slot] = SPRITES_DOWN;
        }
        return disc;
    }

    void Pull(int column, int row) { physics.PullFromDiscs(balls, board, column, row, 0); }

    Board board;
    BallPhysics physics;
    BallList balls;
};

TEST_F(GravitronPull, AGravitronBetweenTwoDiscsEjectsFromBothOntoItsTrack)
{
    board[3][2].ground = ST_RIGHT_LEFT;
    board[3][2].extraKind = E_GRAVITRON;
    // 201 is the first idle count that ejects; at 200 a disc still only trembles.
    CellRecord& left = FullDisc(2, 2, 201);
    CellRecord& right = FullDisc(4, 2, 201);
    Pull(3, 2);
    ASSERT_EQ(balls.size(), 2u);
    // From the left disc its right-facing slot 3, from the right disc its left-facing slot 1.
    EXPECT_FLOAT_EQ(balls[0].x, 240.0f - 27.0f);
    // A marble starts just inside the disc's edge: the left disc ends at 240, so x is 240 - 27 =
    // 213, while the one from the right disc starts at that disc's left edge, 320.
    EXPECT_FLOAT_EQ(balls[0].y, 187.0f);
    EXPECT_EQ(balls[0].direction, D_RIGHT);
    EXPECT_EQ(balls[0].colour, C_YELLOW);
    EXPECT_EQ(balls[0].spriteAngle, 270);
    EXPECT_EQ(balls[0].spriteSet, SPRITES_DOWN);
    EXPECT_EQ(balls[0].lockState, ENTRY_LOCK_RISING);
    EXPECT_FLOAT_EQ(balls[0].speed, 1.6f);
    EXPECT_FLOAT_EQ(balls[1].x, 320.0f);
    EXPECT_EQ(balls[1].direction, D_LEFT);
    EXPECT_EQ(balls[1].colour, C_GREEN);
    EXPECT_EQ(left.slotColour[3], 0);
    EXPECT_EQ(right.slotColour[1], 0);
    // Ejecting does not reset the idle count, so a disc turned afterwards can lose its next marble
    // at once.
    EXPECT_EQ(left.idleTicks, 201);
    EXPECT_EQ(left.slotColour[0], C_RED);
}

TEST_F(GravitronPull, AnIdleDiscTremblesWithAnAmplitudeThatGrowsEveryTenTicks)
{
    board[3][2].ground = ST_RIGHT_LEFT;
    struct Case {
        int idle;
        int low, high;
    };
    // The number of possible shifts grows by one for every ten ticks past 100: one value up to
    // 109, six at 150 (-3 to 2), eleven at 200 (-5 to 5).
    const Case cases[] = {{100, 0, 0}, {101, 0, 0}, {109, 0, 0}, {150, -3, 2}, {200, -5, 5}};
    sys::srand(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idle);
        CellRecord& disc = FullDisc(4, 2, c.idle);
        int seenLow = 0, seenHigh = 0;
        // The shifts are random, so the pull is repeated often enough for both ends of the range
        // to turn up; the fixed seed keeps the result the same from run to run.
        for (int visit = 0; visit < 400; ++visit) {
            Pull(3, 2);
            seenLow = std::min({seenLow, disc.slotShakeX[1], disc.slotShakeY[1]});
            seenHigh = std::max({seenHigh, disc.slotShakeX[1], disc.slotShakeY[1]});
        }
        EXPECT_TRUE(balls.empty());
        EXPECT_EQ(seenLow, c.low);
        EXPECT_EQ(seenHigh, c.high);
        EXPECT_EQ(disc.slotShakeX[0], 0);
    }
}

TEST_F(GravitronPull, EachTrembleDrawsTwoRandomNumbers)
{
    board[3][2].ground = ST_RIGHT_LEFT;
    FullDisc(4, 2, 150);
    sys::srand(11);
    Pull(3, 2);
    // If the pull drew exactly two numbers, this is the third of the sequence, which the second
    // half of the test reaches by drawing two itself. Any other count would shift whatever is
    // drawn later from the same generator.
    const int next = sys::rand();
    sys::srand(11);
    sys::rand();
    sys::rand();
    EXPECT_EQ(sys::rand(), next);
}

TEST_F(GravitronPull, AnEmptyFacingSlotIsNeitherShakenNorEjected)
{
    board[3][2].ground = ST_RIGHT_LEFT;
    CellRecord& disc = FullDisc(4, 2, 500);
    disc.slotColour[1] = 0;
    Pull(3, 2);
    EXPECT_TRUE(balls.empty());
    EXPECT_EQ(disc.slotColour[0], C_RED);
}

TEST_F(GravitronPull, ATurnedDiscEjectsTheMarbleThatNowFacesTheTrack)
{
    board[3][2].ground = ST_RIGHT_LEFT;
    CellRecord& disc = FullDisc(4, 2, 300);
    disc.discAngle = 90;  // left-facing slot is now 2
    Pull(3, 2);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0].colour, C_BLUE);
    disc.discAngle = 180;  // still idle above 200: the next marble to face the track goes too
    Pull(3, 2);
    ASSERT_EQ(balls.size(), 2u);
    EXPECT_EQ(balls[1].colour, C_YELLOW);
}

TEST_F(GravitronPull, TheRailRowIsNeverPulledFrom)
{
    board[2][1].ground = ST_UP_DOWN;
    FullDisc(2, 0, 300);
    CellRecord& below = FullDisc(2, 2, 300);
    // Both discs are idle long enough and both touch the track cell, so the single marble shows
    // that the one in row 0 was passed over.
    Pull(2, 1);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0].direction, D_UP);
    EXPECT_FLOAT_EQ(balls[0].y, 160.0f);
    EXPECT_EQ(below.slotColour[0], 0);
}

TEST_F(GravitronPull, ThePullFollowsConnectedTrackUpToThreeCellsAway)
{
    // Gravitron at (1, 3), track along row 3 to column 5.
    for (int column = 1; column <= 5; ++column)
        board[column][3].ground = ST_RIGHT_LEFT;
    CellRecord& beyond = FullDisc(6, 3, 300);  // beside (5, 3), four steps along the track
    Pull(1, 3);
    EXPECT_TRUE(balls.empty());
    EXPECT_EQ(beyond.slotColour[1], C_GREEN);

    // The new disc also replaces the track in (5, 3), which cuts the track off from the disc
    // beyond it.
    FullDisc(5, 3, 300);  // beside (4, 3), three steps along
    Pull(1, 3);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0].direction, D_LEFT);
    EXPECT_FLOAT_EQ(balls[0].x, 400.0f);
}

TEST_F(GravitronPull, TheWalkNeverStepsIntoColumnZero)
{
    board[1][3].ground = ST_RIGHT_LEFT;
    board[0][3].ground = ST_UP_RIGHT_DOWN_LEFT;
    CellRecord& beside = FullDisc(0, 2, 300);  // beside the column-0 track cell only
    // The track in (0, 3) is connected to the gravitron's cell, so the marble facing it would be
    // lost if the walk went there.
    Pull(1, 3);
    EXPECT_TRUE(balls.empty());
    EXPECT_EQ(beside.slotColour[2], C_BLUE);

    // Column 0 is closed to the walk, not to the pull: a disc standing there still loses the
    // marble that faces column 1.
    board[0][3].ground = D_OFF;
    FullDisc(0, 3, 300);  // right beside the gravitron's own cell
    Pull(1, 3);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0].direction, D_RIGHT);
}

TEST_F(GravitronPull, AGravitronOnTheBoardsEdgeLooksAtNoCellBeyondIt)
{
    // Track open to all four sides invites a step in every direction, so on these cells the pull
    // has to check the board's limits before it reads a neighbour.
    for (auto [column, row] : {std::pair{0, 5}, std::pair{7, 5}, std::pair{7, 1}, std::pair{0, 1}}) {
        board[column][row].ground = ST_UP_RIGHT_DOWN_LEFT;
        Pull(column, row);
    }
    // Here the starting cell itself is off the board, and the call has to return without reading
    // it.
    Pull(-1, 3);
    Pull(8, 6);
    EXPECT_TRUE(balls.empty());
}

class GravitronPullInTheTick : public ElementTick {};

TEST_F(GravitronPullInTheTick, ADiscLeftIdleTremblesThenLosesItsFacingMarble)
{
    Cell(3, 2).ground = ST_RIGHT_LEFT;
    Cell(3, 2).extraKind = E_GRAVITRON;
    CellRecord& disc = Cell(4, 2);
    disc.ground = D_OFF;
    disc.slotColour[1] = C_PINK;
    Tick(101);
    EXPECT_EQ(disc.idleTicks, 101);
    EXPECT_TRUE(game->balls.empty());
    // The hundred ticks bring the count from 101 to 201, and the marble leaves in that same last
    // tick.
    Tick(100);
    EXPECT_EQ(disc.idleTicks, 201);
    EXPECT_EQ(disc.slotColour[1], 0);
    ASSERT_EQ(game->balls.size(), 1u);
    EXPECT_EQ(game->balls[0].colour, C_PINK);
    // Rolling left into the gravitron, it is swallowed at a cost of a hundred.
    game->score = 0;
    ASSERT_GT(TicksUntilCue(L"GRAVITRON"), 0);
    EXPECT_TRUE(game->balls.empty());
    EXPECT_EQ(game->score, -100);
}

}  // namespace
