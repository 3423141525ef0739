/*
 * Checks the free functions that turn integer element codes into sides, sizes, directions, boxes
 * and centres, and the rounding helper beside them. The tests share no state. The larger ones walk
 * a table that pairs a code with its expected answers, and SCOPED_TRACE names the failing code, so
 * covering another code takes one more row.
 */
#include "model/ElementCodes.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ElementCodes, DiscsOpenOnEverySideButOnlyTrackPiecesCountAsTrack)
{
    EXPECT_TRUE(OpensLeft(D_OFF));
    EXPECT_TRUE(OpensUp(D_OK));
    // The plain queries accept discs and track alike, while the Track versions refuse a disc. Bare
    // ground (0) and a block (801) open no side.
    EXPECT_FALSE(TrackOpensLeft(D_OFF));
    EXPECT_FALSE(OpensDown(ST_UP_RIGHT_LEFT));
    EXPECT_FALSE(OpensUp(ST_RIGHT_DOWN_LEFT));
    EXPECT_TRUE(TrackOpensRight(ST_UP_RIGHT));
    EXPECT_FALSE(OpensUp(0));
    EXPECT_FALSE(OpensUp(801));
}

TEST(ElementCodes, TrackPiecesOpenTheSidesTheirNamesSay)
{
    struct Case {
        int piece;
        bool up, right, down, left;
    };
    const Case cases[] = {
        {ST_RIGHT_LEFT, false, true, false, true},       {ST_RIGHT_DOWN, false, true, true, false},
        {ST_UP_RIGHT, true, true, false, false},         {ST_UP_DOWN, true, false, true, false},
        {ST_UP_RIGHT_DOWN_LEFT, true, true, true, true}, {ST_UP_RIGHT_LEFT, true, true, false, true},
        {ST_UP_LEFT, true, false, false, true},          {ST_RIGHT_DOWN_LEFT, false, true, true, true},
        {ST_DOWN_LEFT, false, false, true, true},        {ST_UP_RIGHT_DOWN, true, true, true, false},
        {ST_UP_DOWN_LEFT, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        EXPECT_EQ(OpensUp(c.piece), c.up);
        EXPECT_EQ(OpensRight(c.piece), c.right);
        EXPECT_EQ(OpensDown(c.piece), c.down);
        EXPECT_EQ(OpensLeft(c.piece), c.left);
    }
}

TEST(ElementCodes, ObstacleBlockGroupsHaveTheirSizesAndGapsAreNoBlocks)
{
    struct Case {
        int code, width, height;
    };
    // The rows sit at the edges of each group and just past them: 832 is the last 1 by 1 block and
    // 833 is nothing. Code 899 is a gap inside the 3 by 2 group, so a plain range test from 891 to
    // 900 would be wrong.
    const Case cases[] = {{801, 1, 1}, {832, 1, 1}, {833, 0, 0}, {840, 0, 0}, {841, 1, 2}, {844, 1, 2}, {845, 0, 0},
                          {851, 2, 2}, {863, 2, 2}, {864, 0, 0}, {871, 2, 3}, {886, 2, 3}, {887, 0, 0}, {891, 3, 2},
                          {898, 3, 2}, {899, 0, 0}, {900, 3, 2}, {901, 4, 4}, {902, 0, 0}, {800, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(BlockWidth(c.code), c.width);
        EXPECT_EQ(BlockHeight(c.code), c.height);
        EXPECT_EQ(IsObstacleBlock(c.code), c.width > 0);
    }
}

TEST(ElementCodes, OppositeDirectionSwapsPairsAndRejectsOtherValues)
{
    EXPECT_EQ(OppositeDirection(D_UP), D_DOWN);
    EXPECT_EQ(OppositeDirection(D_LEFT), D_RIGHT);
    // 0 is the answer for a value that is no direction, so callers can test the result for it.
    EXPECT_EQ(OppositeDirection(0), 0);
    EXPECT_EQ(OppositeDirection(204), 0);
}

TEST(ElementCodes, PlacementBoxesWithTheCentreForUnknownPlaces)
{
    int x1, y1, x2, y2;
    // Boxes are offsets within an 80 pixel cell. The fallback of 23 to 57 is centred on 40, and
    // the left place keeps that vertical span while moving to x 1 to 34.
    ExtraHitBox(0, x1, y1, x2, y2);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{23, 23, 57, 57}));
    ExtraHitBox(1304, x1, y1, x2, y2);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{23, 23, 57, 57}));
    ExtraHitBox(P_LEFT, x1, y1, x2, y2);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{1, 23, 34, 57}));
    GemHitBox(P_RIGHT, x1, y1, x2, y2);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{53, 27, 80, 53}));
    int x, y;
    ExtraCentre(P_UP, x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 17);
    TrapdoorCentre(P_DOWN, x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 67);
}

TEST(ElementCodes, RoundToIntRoundsHalvesDownAndNeverAwayFromZeroBelowIt)
{
    EXPECT_EQ(RoundToInt(0.5), 0);
    EXPECT_EQ(RoundToInt(0.5000001), 1);
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(2.51), 3);
    // The results fit truncation toward zero, plus one when the fraction left over exceeds 0.5.
    // 2.5 leaves exactly 0.5 and stays 2, and -2.7 leaves -0.7 and stays -2; std::round would give
    // 3 and -3.
    EXPECT_EQ(RoundToInt(-2.7), -2);
    EXPECT_EQ(RoundToInt(-0.6), 0);
    EXPECT_EQ(RoundToInt(-1.5), -1);
}
