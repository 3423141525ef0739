/*
 * Checks the rules that judge a level: whether its marbles can still fill the open discs, when a
 * disc completes, when the level is won, and how gems come and go. The fixture holds a reset board
 * with empty marble and transit lists, and each test adds the few records its rule looks at. Disc
 * completion and gem ages build up over repeated calls on the same records. The gem tests seed the
 * random generator themselves, which makes each draw repeatable.
 */
#include "model/GameRules.h"

#include "os/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class GameRulesTest : public ::testing::Test {
protected:
    GameRulesTest()
    {
        for (auto& column : board)
            for (CellRecord& cell : column)
                rules.ResetCell(cell);
    }

    // An open disc with the given reach mask at (column, row).
    CellRecord& OpenDisc(int column, int row, int mask)
    {
        // The mask has one bit for each colour that can reach the disc; the tests below use 0x01
        // for red, 0x02 for green, 0x08 for yellow and 0x20 for silver.
        CellRecord& cell = board[column][row];
        cell.x = 80 * column;
        cell.y = 80 * row;
        cell.ground = D_OFF;
        cell.reachMask = mask;
        return cell;
    }

    // Only the colours matter to these tests, so the queue entries get a fixed place and frame.
    // The verdict also takes in the fixture's balls, board and transits, so marbles a test has put
    // there count as well.
    int Solve(const std::vector<int>& queuedColours)
    {
        LaunchQueue queue;
        for (int colour : queuedColours)
            queue.push_back({0, 25, colour, 0});
        return rules.CheckSolvable(queue, balls, board, transits);
    }

    GameRules rules;
    Board board;
    BallList balls;
    TransitList transits;
};

}  // namespace

TEST_F(GameRulesTest, SolvabilityVerdicts)
{
    struct Case {
        const char* what;
        std::vector<int> masks;
        std::vector<int> marbles;
        int verdict;
    };
    const int R = C_RED, G = C_GREEN, Y = C_YELLOW, J = C_JOKER;
    // A disc needs four marbles, so one disc with three reds fails on the total. Three reds and a
    // green pass the total but fill no disc. Two red-only discs work with six reds and two jokers,
    // three reds and a joker each. Jokers can stand in for two of the four, as G, G, J, J shows,
    // but one red with three jokers is not enough.
    const Case cases[] = {
        {"three reds and a joker", {0x3F}, {R, R, R, J}, SOLVE_OK},
        {"three reds and a green", {0x3F}, {R, R, R, G}, SOLVE_TOO_FEW_COLOURS},
        {"three marbles in all", {0x3F}, {R, R, R}, SOLVE_TOO_FEW_MARBLES},
        {"six of one colour and two jokers", {0x01, 0x01}, {R, R, R, R, R, R, J, J}, SOLVE_OK},
        {"six, one joker and another colour", {0x01, 0x01}, {R, R, R, R, R, R, J, G}, SOLVE_TOO_FEW_COLOURS},
        {"a single red with no painter", {0x01}, {R, J, J, J, G, G}, SOLVE_TOO_FEW_COLOURS},
        {"two and two jokers", {0x3F}, {G, G, J, J}, SOLVE_OK},
        {"four jokers never fill a disc", {0x3F}, {J, J, J, J}, SOLVE_TOO_FEW_COLOURS},
        {"a disc no colour reaches", {0x00}, {R, R, R, R}, SOLVE_TOO_FEW_COLOURS},
        {"painted discs count only towards the total", {0x40}, {G, Y, J, R}, SOLVE_OK},
        {"no open disc", {}, {}, SOLVE_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one board, so discs left over from the previous case would raise the
        // number of marbles needed.
        for (auto& column : board)
            for (CellRecord& cell : column)
                rules.ResetCell(cell);
        for (size_t i = 0; i < c.masks.size(); ++i)
            OpenDisc(static_cast<int>(i), 3, c.masks[i]);
        EXPECT_EQ(Solve(c.marbles), c.verdict);
    }
}

TEST_F(GameRulesTest, EqualCountsUseTheLowerColour)
{
    // Green and yellow, three each, on a disc that takes both; green is used, leaving the second
    // disc (yellow only) its three yellows and the joker.
    OpenDisc(1, 3, 0x02 | 0x08);
    OpenDisc(2, 3, 0x08);
    // Green and a joker fill the first disc, and three yellows and the other joker fill the
    // second. Had the first disc used yellow, the second would be left with one joker and no
    // yellow.
    EXPECT_EQ(Solve({C_GREEN, C_GREEN, C_GREEN, C_YELLOW, C_YELLOW, C_YELLOW, C_JOKER, C_JOKER}), SOLVE_OK);
}

TEST_F(GameRulesTest, OnEqualCountsTheFirstDiscTakesTheLowerColour)
{
    // Four green and four yellow fit the first disc alike; it takes green, so the second disc,
    // which takes yellow or silver, still finds four yellows, while a second disc of green or
    // silver finds only two silvers and no joker.
    const std::vector<int> marbles = {C_GREEN,  C_GREEN,  C_GREEN,  C_GREEN,  C_YELLOW,
                                      C_YELLOW, C_YELLOW, C_YELLOW, C_SILVER, C_SILVER};
    OpenDisc(1, 3, 0x02 | 0x08);
    CellRecord& second = OpenDisc(2, 3, 0x08 | 0x20);
    EXPECT_EQ(Solve(marbles), SOLVE_OK);
    second.reachMask = 0x02 | 0x20;
    // Ten marbles cover the eight needed, so the total is not the cause. The first disc's choice
    // stands: the verdict does not go back to give it yellow, which would have left four greens
    // for the second.
    EXPECT_EQ(Solve(marbles), SOLVE_TOO_FEW_COLOURS);
}

TEST_F(GameRulesTest, MarblesEverywhereButFallingCount)
{
    CellRecord& disc = OpenDisc(1, 3, 0x01);
    disc.slotColour[0] = C_RED;
    balls.push_back(BallRecord());
    balls.back().colour = C_RED;
    transits.push_back(TransitRecord());
    transits.back().ball.colour = C_RED;
    // One red each in a slot, on the board, in transit and in the queue make up the four. Without
    // the queued one, three are left and the total falls short.
    EXPECT_EQ(Solve({C_RED}), SOLVE_OK);
    EXPECT_EQ(Solve({}), SOLVE_TOO_FEW_MARBLES);
}

TEST_F(GameRulesTest, APainterOfNoMarbleColourIsIgnored)
{
    OpenDisc(1, 3, 0x01);
    board[5][5].extraKind = E_PAINT;
    board[5][5].extraColour = C_JOKER;
    board[6][5].extraKind = E_PAINT;
    board[6][5].extraColour = 9999;
    EXPECT_EQ(Solve({C_RED, C_RED, C_RED, C_JOKER}), SOLVE_OK);
    // One red with three jokers still fails, so neither painter has added a colour. The value 9999
    // also checks that a code outside the marble colours is skipped.
    EXPECT_EQ(Solve({C_RED, C_JOKER, C_JOKER, C_JOKER}), SOLVE_TOO_FEW_COLOURS);
}

TEST_F(GameRulesTest, ADiscCompletesInItsOwnColourAfterTwentyOneMatchingTicks)
{
    CellRecord& disc = OpenDisc(2, 1, 0x3F);
    disc.discColour = C_RED;
    disc.discAngle = 90;
    // One joker among three reds still counts as a red disc.
    const int slots[4] = {C_RED, C_JOKER, C_RED, C_RED};
    std::copy(slots, slots + 4, disc.slotColour);
    int score = 0;
    // The twenty calls use up the countdown without changing the disc, and the next one completes
    // it. The countdown then reads 20 again.
    for (int tick = 0; tick < 20; ++tick)
        ASSERT_EQ(rules.CheckDisc(score, disc), DISC_UNCHANGED);
    EXPECT_EQ(rules.CheckDisc(score, disc), DISC_TO_OK);
    EXPECT_EQ(score, 600);
    EXPECT_EQ(disc.ground, D_OK);
    EXPECT_EQ(disc.discColour, C_GOLD);
    EXPECT_EQ(disc.glowTicks, 0);
    EXPECT_EQ(disc.emergeFrame, 1);
    EXPECT_EQ(disc.completedAngle, 90);
    EXPECT_EQ(disc.completionCountdown, 20);
    for (int colour : disc.slotColour)
        EXPECT_EQ(colour, 0);
    // With the slots emptied and the disc complete, a further call advances the glow instead of
    // scoring again.
    rules.CheckDisc(score, disc);
    EXPECT_EQ(disc.glowTicks, 1);
}

TEST_F(GameRulesTest, AnotherColourCompletesOnceAndTheOwnColourLater)
{
    CellRecord& disc = OpenDisc(2, 1, 0x3F);
    disc.discColour = C_RED;
    int score = 0;
    auto fill = [&disc](int colour) {
        for (int& slot : disc.slotColour)
            slot = colour;
    };
    fill(C_BLUE);
    int result = DISC_UNCHANGED;
    for (int tick = 0; tick < 21; ++tick)
        result = rules.CheckDisc(score, disc);
    EXPECT_EQ(result, DISC_TO_ON);
    EXPECT_EQ(score, 200);
    // The disc keeps its own colour after completing in another one, which is what lets red
    // complete it later. The two steps bring 200 and then 300, against 600 for a disc completed in
    // its own colour at once.
    EXPECT_EQ(disc.discColour, C_RED);

    fill(C_BLUE);
    // Forty ticks are well past the 21 a completion takes, so a second award for blue would show
    // up here.
    for (int tick = 0; tick < 40; ++tick)
        EXPECT_EQ(rules.CheckDisc(score, disc), DISC_UNCHANGED);
    fill(C_RED);
    for (int tick = 0; tick < 21; ++tick)
        result = rules.CheckDisc(score, disc);
    EXPECT_EQ(result, DISC_ON_TO_OK);
    EXPECT_EQ(score, 500);
    EXPECT_EQ(disc.discColour, C_GOLD);
}

TEST_F(GameRulesTest, MixedOrJokerOnlySlotsNeverComplete)
{
    CellRecord& disc = OpenDisc(2, 1, 0x3F);
    disc.discColour = C_RED;
    int score = 0;
    const int mixed[4] = {C_RED, C_JOKER, C_BLUE, C_RED};
    std::copy(mixed, mixed + 4, disc.slotColour);
    for (int tick = 0; tick < 30; ++tick)
        EXPECT_EQ(rules.CheckDisc(score, disc), DISC_UNCHANGED);
    for (int& slot : disc.slotColour)
        slot = C_JOKER;
    for (int tick = 0; tick < 30; ++tick)
        EXPECT_EQ(rules.CheckDisc(score, disc), DISC_UNCHANGED);
    // Slots that do not match leave the countdown untouched, so no progress towards a completion
    // is carried over from them.
    EXPECT_EQ(disc.completionCountdown, 20);
}

TEST_F(GameRulesTest, ALevelIsWonOnceNoDiscIsOpenAndEveryPieceShows)
{
    // An empty board counts as won, because there is no open disc left to object.
    EXPECT_TRUE(rules.IsLevelWon(board));
    CellRecord& disc = OpenDisc(2, 1, 0x3F);
    EXPECT_FALSE(rules.IsLevelWon(board));
    disc.ground = D_ON;
    EXPECT_FALSE(rules.IsLevelWon(board));
    // An alpha of 1 is enough: the piece must have begun to show, not finished fading in.
    disc.pieceAlpha = 1;
    EXPECT_TRUE(rules.IsLevelWon(board));
}

TEST_F(GameRulesTest, TheRailBallIsTheFirstRoundedIntoTheTopRowLeftOfTheLaunchArea)
{
    BallList list(3);
    // Positions are rounded before the comparison: 479.6 becomes 480 and is out, while 479.4 and
    // 79.4 become 479 and 79 and are in. The third marble qualifies too, but the search stops at
    // the first match.
    list[0].x = 479.6f;
    list[0].y = 53.0f;
    list[1].x = 479.4f;
    list[1].y = 79.4f;
    list[2].x = 10.0f;
    list[2].y = 20.0f;
    int index = -1;
    ASSERT_TRUE(rules.FindRailBall(list, index));
    EXPECT_EQ(index, 1);
    // This leaves just the marble that rounds to 480, so the search finds none.
    list.erase(list.begin() + 1, list.end());
    EXPECT_FALSE(rules.FindRailBall(list, index));
}

TEST_F(GameRulesTest, GemsAgeByTwoAndExpireOnceTheirAgePassesTheLifetime)
{
    GemList gems = {{80, 80, G_TYPE8, 0, 708, 710}, {160, 80, G_TYPE1, 0, 0, 2010}};
    GemCountList counts;
    rules.UpdateGems(gems, counts, board);
    ASSERT_EQ(gems.size(), 2u);
    // 708 + 2 equals the lifetime of 710, and the gem stays. The next update makes it 712 and
    // removes it.
    EXPECT_EQ(gems[0].age, 710);
    rules.UpdateGems(gems, counts, board);
    ASSERT_EQ(gems.size(), 1u);
    // The second gem has moved to index 0 with age 4, so it was aged in the very update that
    // removed its neighbour. A removal must not make the loop skip the gem that follows.
    EXPECT_EQ(gems[0].age, 4);
}

TEST_F(GameRulesTest, GemsSpawnOnlyOnWantedCellsInsideTheBoard)
{
    // Every cell that a draw can name wants kind 1 gems.
    for (auto& column : board)
        for (CellRecord& cell : column)
            cell.gemKind = G_TYPE1;
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 6; ++row) {
            board[column][row].x = 80 * column;
            board[column][row].y = 80 * row;
        }
    GemCountList counts = {{G_TYPE1, 5}};
    int spawned = 0, rowSixDraws = 0;
    for (unsigned seed = 1; seed < 400; ++seed) {
        // Replay the draws to know which cell this seed names.
        sys::srand(seed);
        const bool attempt = sys::rand() % 40 == 1;
        // n runs from 6 to 39, giving column n % 8 and row n / 6. For example, 20 names column 4,
        // row 3, at (320, 240), while 36 to 39 name row 6, which is below the board. These calls
        // must match the order of draws in UpdateGems, or the replay names another cell.
        const int n = 6 + sys::rand() % 34;
        GemList gems;
        sys::srand(seed);
        rules.UpdateGems(gems, counts, board);
        if (!attempt) {
            EXPECT_TRUE(gems.empty());
            continue;
        }
        if (n / 6 >= 6) {
            ++rowSixDraws;
            EXPECT_TRUE(gems.empty());
            continue;
        }
        ASSERT_EQ(gems.size(), 1u);
        EXPECT_EQ(gems[0].x, 80 * (n % 8));
        EXPECT_EQ(gems[0].y, 80 * (n / 6));
        EXPECT_EQ(gems[0].lifetime, 2010);
        ++spawned;
    }
    // Both outcomes must have come up among the seeds; otherwise the checks in the loop could pass
    // without testing anything.
    EXPECT_GT(spawned, 0);
    EXPECT_GT(rowSixDraws, 0);
}

TEST_F(GameRulesTest, NoGemIsAddedWithThreeOnTheBoardOrWhenTheKindIsNoLongerWanted)
{
    for (auto& column : board)
        for (CellRecord& cell : column)
            cell.gemKind = G_TYPE1;
    GemCountList counts = {{G_TYPE1, 0}};
    for (unsigned seed = 1; seed < 400; ++seed) {
        GemList gems;
        sys::srand(seed);
        rules.UpdateGems(gems, counts, board);
        EXPECT_TRUE(gems.empty());
    }
    // The kind is wanted again, so the three gems already present are the one reason to refuse.
    // Their ages start at 0 with a lifetime of 2010, so none of them expires during the single
    // update.
    counts[0].count = 3;
    for (unsigned seed = 1; seed < 400; ++seed) {
        GemList gems = {{0, 0, G_TYPE1, 0, 0, 2010}, {0, 80, G_TYPE1, 0, 0, 2010}, {0, 160, G_TYPE1, 0, 0, 2010}};
        sys::srand(seed);
        rules.UpdateGems(gems, counts, board);
        EXPECT_EQ(gems.size(), 3u);
    }
}

TEST_F(GameRulesTest, TheResetKeepsTheSlotPicturesTheMapColourAndTheTrapdoorPlace)
{
    CellRecord cell;
    cell.ground = D_OK;
    cell.discAngle = 90;
    cell.slotColour[2] = C_RED;
    cell.slotFrame[2] = 17;
    cell.slotSpriteSet[2] = SPRITES_DOWN;
    cell.mapDiscColour = C_BLUE;
    cell.trapdoorPlace = P_LEFT;
    cell.exitX = 160;
    cell.redrawCount = 0;
    // The reset is not the same as assigning a fresh CellRecord, which would lose the slot
    // pictures, the map colour and the trapdoor place set above. Fields that are reset return to
    // their starting values, such as 360 for a disc at rest and -1 for no exit.
    rules.ResetCell(cell);
    EXPECT_EQ(cell.ground, 0);
    EXPECT_EQ(cell.discAngle, 360);
    EXPECT_EQ(cell.slotColour[2], 0);
    EXPECT_EQ(cell.exitX, -1);
    EXPECT_EQ(cell.redrawCount, 1);
    EXPECT_EQ(cell.slotFrame[2], 17);
    EXPECT_EQ(cell.slotSpriteSet[2], SPRITES_DOWN);
    EXPECT_EQ(cell.mapDiscColour, C_BLUE);
    EXPECT_EQ(cell.trapdoorPlace, P_LEFT);
}
