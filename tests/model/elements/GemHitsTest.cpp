/*
 * Checks when a marble collects a gem: where its front edge must be, how old the gem may be, what
 * it scores and what happens to the marble. The first fixture places one gem and one marble by
 * hand and calls the collecting step on a single cell, without movement. The last test rolls a
 * marble into a gem through controller ticks, to see the wanted counts, the cue and the hit
 * animation follow from the same step.
 */
#include "tests/model/elements/ElementTick.h"

#include <gtest/gtest.h>

namespace {

class GemHits : public ::testing::Test {
protected:
    void SetUp() override
    {
        NameCells(board);
        cell().gemPlace = 0;  // centre: hit box 27..53, shrunk to 29..51
    }

    CellRecord& cell() { return board[3][2]; }

    // The defaults give a gem well inside its collectable age, so tests about position or score
    // need not think about time.
    GemRecord Gem(int kind = G_TYPE1, int age = 100, int lifetime = 2010)
    {
        return {cell().x, cell().y, kind, 0, age, lifetime};
    }

    // Returns the kind of the gem collected, or 0 for none; the gem list and the score are changed
    // in place.
    int Collect() { return physics.CollectGems(balls, gems, cell(), score); }

    Board board;
    BallPhysics physics;
    BallList balls;
    GemList gems;
    int score = 0;
};

TEST_F(GemHits, AMarbleMovingLeftCollectsWithItsLeftEdgeInTheShrunkBox)
{
    for (int offset = 25; offset <= 55; ++offset) {
        SCOPED_TRACE(offset);
        // Moving left, the marble's front is its left edge, so the offset itself is compared with
        // 29..51. The middle of that edge is at y 187 + 13.5 = 200.5, well within the box's
        // 189..211.
        balls = {Marble(240.0f + offset, 160.0f + 27, D_LEFT)};
        gems = {Gem()};
        score = 0;
        const bool meets = offset >= 29 && offset <= 51;
        EXPECT_EQ(Collect(), meets ? G_TYPE1 : 0);
        EXPECT_EQ(gems.empty(), meets);
        EXPECT_EQ(score, meets ? 500 : 0);
    }
}

TEST_F(GemHits, AMarbleThatHitsAGemKeepsItsWayAtNormalSpeed)
{
    // Moving right, the front is the right edge: 242 + 27 = 269, the first pixel column of the
    // shrunk box.
    balls = {Marble(240.0f + 29 - 27, 160.0f + 27, D_RIGHT, C_RED, 1.7f)};
    gems = {Gem()};
    EXPECT_EQ(Collect(), G_TYPE1);
    EXPECT_FLOAT_EQ(balls[0].speed, 1.0f);
    EXPECT_EQ(balls[0].direction, D_RIGHT);
    EXPECT_EQ(cell().gemHitFrame, 0);
}

TEST_F(GemHits, AGemThatIsMetButNotYetCollectableLeavesTheMarbleAlone)
{
    balls = {Marble(240.0f + 40, 160.0f + 27, D_LEFT, C_RED, 1.7f)};
    // Age 10 is too young. The marble is in the box all the same, so its kept speed of 1.7 shows
    // that the slowdown depends on collecting and not on touching.
    gems = {Gem(G_TYPE1, 10)};
    EXPECT_EQ(Collect(), 0);
    EXPECT_FLOAT_EQ(balls[0].speed, 1.7f);
    EXPECT_EQ(cell().gemHitFrame, -1);
}

TEST_F(GemHits, EveryDirectionMeetsTheGemWithTheMiddleOfItsFrontEdge)
{
    // The cases come in pairs, one on the box's border and one a pixel short of it. Moving down
    // from y 162, the lower edge is at 189 and meets the gem; from 161 it is at 188 and does not.
    struct Case {
        int direction;
        float x, y;
        bool meets;
    };
    // The shrunk box of the gem in cell (3, 2) runs 269..291 by 189..211.
    const Case cases[] = {
        {D_DOWN, 267.0f, 189.0f - 27.0f, true},
        {D_DOWN, 267.0f, 188.0f - 27.0f, false},
        {D_UP, 267.0f, 211.0f, true},
        {D_UP, 267.0f, 212.0f, false},
        {D_LEFT, 291.0f, 187.0f, true},
        {D_LEFT, 292.0f, 187.0f, false},
        {D_RIGHT, 269.0f - 27.0f, 187.0f, true},
        {D_RIGHT, 268.0f - 27.0f, 187.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.direction << " " << c.x << "," << c.y);
        balls = {Marble(c.x, c.y, c.direction)};
        gems = {Gem()};
        EXPECT_EQ(Collect(), c.meets ? G_TYPE1 : 0);
    }
}

TEST_F(GemHits, OnlyAGemInItsCollectableAgeIsCollected)
{
    struct Case {
        int age, lifetime;
        bool collected;
    };
    // A gem must be older than 25 ticks and have more than 25 left: with a lifetime of 710, age
    // 684 leaves 26 and counts, 685 leaves 25 and does not.
    const Case cases[] = {{25, 2010, false}, {26, 2010, true}, {684, 710, true}, {685, 710, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        balls = {Marble(240.0f + 40, 160.0f + 27, D_LEFT)};
        gems = {Gem(G_TYPE1 + 1, c.age, c.lifetime)};
        EXPECT_EQ(Collect(), c.collected ? G_TYPE1 + 1 : 0);
        EXPECT_EQ(gems.size(), c.collected ? 0u : 1u);
    }
}

TEST_F(GemHits, EachKindScoresItsValue)
{
    const int values[] = {500, 800, 1000, 1200, 1500, 1700, 2000, 2500};
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        balls = {Marble(240.0f + 40, 160.0f + 27, D_LEFT)};
        gems = {Gem(G_TYPE1 + k)};
        // Starting from 10 shows that the value is added to the score rather than replacing it.
        score = 10;
        EXPECT_EQ(Collect(), G_TYPE1 + k);
        EXPECT_EQ(score, 10 + values[k]);
    }
}

TEST_F(GemHits, AMarbleWithoutADirectionCollectsNothing)
{
    // The same place collects when the marble moves left; with direction 0 there is no front edge
    // to test.
    balls = {Marble(240.0f + 40, 160.0f + 27, 0)};
    gems = {Gem()};
    EXPECT_EQ(Collect(), 0);
    EXPECT_EQ(gems.size(), 1u);
}

class GemHitsInTheTick : public ElementTick {};

TEST_F(GemHitsInTheTick, ACollectedGemScoresLowersTheWantedCountAndSounds)
{
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        Cell(column, 2).ground = ST_RIGHT_LEFT;
    // Two kinds are wanted but one gem lies on the board, so a count lowered for the wrong kind
    // would show.
    game->gemCounts = {{G_TYPE8, 2}, {G_TYPE1, 1}};
    game->gems = {{240, 160, G_TYPE8, 0, 100, 710}};
    game->balls = {Marble(150.0f, 187.0f, D_RIGHT)};
    game->score = 0;
    // The right edge starts at 177 and must reach 269, which takes 28 moves of 3.39, well within
    // the limit of 60 ticks.
    ASSERT_GT(TicksUntilCue(L"GEM_UTKOZES"), 0);
    EXPECT_EQ(game->score, 2500);
    EXPECT_EQ(game->gemCounts[0].count, 1);
    EXPECT_EQ(game->gemCounts[1].count, 1);
    EXPECT_EQ(game->gemsCollected, 1);
    EXPECT_TRUE(game->gems.empty());
    EXPECT_EQ(Cell(3, 2).gemHitFrame, 1);
    EXPECT_EQ(CuesOver(20, L"GEM_UTKOZES"), 0);
    EXPECT_EQ(Cell(3, 2).gemHitFrame, -1);
}

}  // namespace
