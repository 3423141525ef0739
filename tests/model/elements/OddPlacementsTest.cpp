#include "tests/model/elements/ElementTick.h"

#include "view/Menu.h"

#include <gtest/gtest.h>

namespace {

// Map 30 places its elements oddly: a gate without colour, painters of the joker and of a colour
// the map language does not know, a teleport to a cell that is no teleport, elements on the rail
// row and blocks that reach past the board's edge.
class OddPlacements : public ElementTick {
protected:
    void SetUp() override
    {
        ElementTick::SetUp();
        game->StartNewGame();
        game->level = 30;
        game->LoadCurrentLevel();
        ASSERT_TRUE(game->levelMapLoaded);
        game->launchQueue.clear();  // only the marbles a test places
        game->balls.clear();
    }
};

TEST_F(OddPlacements, AGateWithoutColourLetsOnlyJokersThrough)
{
    ASSERT_EQ(Cell(2, 1).extraColour, 0);
    game->balls = {Marble(160.0f + 24, 107.0f, D_RIGHT, C_RED)};
    Tick();
    EXPECT_EQ(game->balls[0].direction, D_LEFT);
    EXPECT_EQ(CountCues(*game, L"COLORGATE"), 0);
    game->balls = {Marble(160.0f + 24, 107.0f, D_RIGHT, C_JOKER)};
    Tick();
    EXPECT_EQ(game->balls[0].direction, D_RIGHT);
    EXPECT_EQ(CountCues(*game, L"COLORGATE"), 1);
}

TEST_F(OddPlacements, APainterOfAnUnknownColourPaintsNothingAndAJokerPainterMakesJokers)
{
    ASSERT_EQ(Cell(5, 1).extraColour, 0);
    ASSERT_EQ(Cell(4, 1).extraColour, C_JOKER);
    game->balls = {Marble(400.0f + 26, 107.0f, D_RIGHT, C_SILVER), Marble(320.0f + 26, 107.0f, D_RIGHT, C_SILVER)};
    Tick();
    EXPECT_EQ(game->balls[0].colour, C_SILVER);
    EXPECT_EQ(game->balls[1].colour, C_JOKER);
    EXPECT_EQ(CountCues(*game, L"PAINTING"), 1);
    EXPECT_EQ(Cell(5, 1).painterFrame, -1);
}

TEST_F(OddPlacements, ATeleportToACellWithoutTeleportKeepsItsMarble)
{
    ASSERT_EQ(Cell(1, 2).exitX, 240);
    ASSERT_EQ(Cell(1, 2).exitY, 240);
    game->balls = {Marble(80.0f + 27, 160.0f + 24, D_DOWN, C_GREEN)};
    Tick(200);
    EXPECT_TRUE(game->balls.empty());
    ASSERT_EQ(game->physics->transits.size(), 1u);
    EXPECT_EQ(game->physics->transits[0].ball.colour, C_GREEN);
}

TEST_F(OddPlacements, ABlockReachingPastTheBoardsCornerBouncesMarblesOnTheCellsItCovers)
{
    game->balls = {Marble(600.0f, 200.0f, D_RIGHT), Marble(440.0f, 200.0f, D_RIGHT)};
    Tick();
    EXPECT_EQ(game->balls[0].direction, D_LEFT);
    EXPECT_EQ(game->balls[1].direction, D_RIGHT);
}

TEST_F(OddPlacements, RailMarblesPassTheExtrasOfTheRailCellsAbove)
{
    // Along the rail line at y 53 a marble's box lies below every centre hit box of row 0: it
    // passes the direction changer, or the gravitron, and drops into the next disc.
    struct Case {
        float x;
        int dropColumn;
    };
    for (const Case& c : {Case{420.0f, 3}, Case{250.0f, 1}}) {
        SCOPED_TRACE(c.x);
        game->balls = {Marble(c.x, 53.0f, D_LEFT)};
        game->score = 0;
        for (int tick = 0; tick < 80 && game->balls[0].direction == D_LEFT; ++tick) {
            Tick();
            ASSERT_EQ(game->balls.size(), 1u);
            ASSERT_EQ(game->score, 0);
        }
        EXPECT_EQ(game->balls[0].direction, D_DOWN);
        EXPECT_EQ((RoundToInt(game->balls[0].x) - 27) / 80, c.dropColumn);
        EXPECT_TRUE(game->physics->transits.empty());
    }
}

}  // namespace
