/*
 * Builds small boards by hand, runs AnalyseReach and checks two results per cell: reachMask, the
 * colours that can arrive there, and reachMark, how the cell was classified. Colours start at
 * discs in the row under the rail, at painters and at gates, and follow the tracks from cell to
 * cell. Danger from bombs and gravitrons is spread first, and cells marked by it take no colours.
 */
#include "model/GameRules.h"

#include <gtest/gtest.h>

namespace {

class Reachability : public ::testing::Test {
protected:
    Reachability()
    {
        // AnalyseReach reads ground, extras and exits of the whole board, so cells that a test
        // does not mention must be empty.
        for (auto& column : board)
            for (CellRecord& cell : column)
                rules.ResetCell(cell);
    }

    CellRecord& At(int column, int row) { return board[column][row]; }

    GameRules rules;
    Board board;
};

}  // namespace

TEST_F(Reachability, ABoardWithoutSourcesReachesNothingAndMarksTheRail)
{
    At(3, 3).ground = D_OFF;
    At(3, 4).ground = ST_UP_DOWN;
    rules.AnalyseReach(board);
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 6; ++row) {
            EXPECT_EQ(At(column, row).reachMask, 0);
            // The top row is blocked in its first six columns even on an otherwise empty board.
            // The disc at row 3 is no source, because it does not touch the rail.
            const bool rail = row == 0 && column < 6;
            EXPECT_EQ(At(column, row).reachMark, rail ? MARK_BLOCKED : MARK_FREE);
        }
}

TEST_F(Reachability, ARailDiscFloodsAllColoursAlongItsTrack)
{
    At(2, 1).ground = D_OFF;
    At(2, 2).ground = ST_UP_DOWN;
    At(2, 3).ground = ST_UP_RIGHT;
    At(3, 3).ground = ST_RIGHT_LEFT;
    At(3, 2).ground = ST_UP_DOWN;
    rules.AnalyseReach(board);
    EXPECT_EQ(At(2, 1).reachMask, 0x3F);
    EXPECT_EQ(At(2, 2).reachMask, 0x3F);
    EXPECT_EQ(At(2, 3).reachMask, 0x3F);
    EXPECT_EQ(At(3, 3).reachMask, 0x3F);
    // This track opens downwards to the cell at 3,3, but that one opens only to the right and
    // left. Colours pass where both neighbours open towards each other.
    EXPECT_EQ(At(3, 2).reachMask, 0);
}

TEST_F(Reachability, DangerRunsAlongTheBombsTrackFirstAndKeepsTheRailColoursOut)
{
    At(2, 1).ground = D_OFF;
    At(2, 2).ground = ST_UP_DOWN;
    At(2, 3).ground = ST_UP_RIGHT;
    At(3, 3).ground = ST_RIGHT_LEFT;
    At(4, 3).ground = ST_DOWN_LEFT;
    At(4, 4).ground = ST_UP_DOWN;
    At(4, 4).extraKind = E_BOMB;
    rules.AnalyseReach(board);
    EXPECT_EQ(At(2, 1).reachMask, 0x3F);
    EXPECT_EQ(At(2, 1).reachMark, MARK_FREE);
    // From the bomb at 4,4 danger goes up to 4,3, left along row 3 and up to 2,2, where the disc
    // stops it. If the rail colours came first, these cells would hold 0x3F.
    for (int column : {2, 3, 4}) {
        EXPECT_EQ(At(column, 3).reachMark, MARK_DANGER);
        EXPECT_EQ(At(column, 3).reachMask, 0);
    }
    EXPECT_EQ(At(2, 2).reachMark, MARK_DANGER);
    EXPECT_EQ(At(2, 2).reachMask, 0);
}

TEST_F(Reachability, DangerNeverMarksOrPassesADiscOrATeleport)
{
    At(3, 3).ground = ST_RIGHT_LEFT;
    At(3, 3).extraKind = E_GRAVITRON;
    At(4, 3).ground = D_OFF;
    At(2, 3).ground = ST_RIGHT_LEFT;
    At(2, 3).extraKind = E_TELEPORT;
    At(1, 3).ground = ST_RIGHT_LEFT;
    rules.AnalyseReach(board);
    EXPECT_EQ(At(3, 3).reachMark, MARK_DANGER);
    EXPECT_EQ(At(4, 3).reachMark, MARK_FREE);
    EXPECT_EQ(At(2, 3).reachMark, MARK_FREE);
    // This track joins the teleport, which is neither marked nor passed, so danger never gets
    // here.
    EXPECT_EQ(At(1, 3).reachMark, MARK_FREE);
}

TEST_F(Reachability, APaintBitPassesAGateOfItsOwnColourOnly)
{
    for (int column = 1; column <= 4; ++column)
        At(column, 3).ground = ST_RIGHT_LEFT;
    At(1, 3).extraKind = E_PAINT;
    At(1, 3).extraColour = C_BLUE;
    At(2, 3).extraKind = E_ALLOW;
    At(2, 3).extraColour = C_BLUE;
    rules.AnalyseReach(board);
    // Painted marbles have their own six bits above the ordinary ones. Blue is the third colour,
    // so its ordinary bit is 0x004 and its paint bit is 0x004 shifted by six, 0x100. The exact
    // value also shows that the gate's blue does not flow back into the painter.
    EXPECT_EQ(At(1, 3).reachMask, 0x100);
    EXPECT_EQ(At(3, 3).reachMask & 0x100, 0x100);
    EXPECT_EQ(At(4, 3).reachMask & 0x100, 0x100);
    // The gate is a source of its own colour.
    EXPECT_EQ(At(3, 3).reachMask & 0x004, 0x004);

    At(1, 3).extraColour = C_RED;
    rules.AnalyseReach(board);
    // Red paint has bit 0x040, and the blue gate holds it back.
    EXPECT_EQ(At(3, 3).reachMask & 0x040, 0);
}

TEST_F(Reachability, ASpringTakesTheBitsAndStopsTheFlood)
{
    At(1, 1).ground = D_OFF;
    At(1, 2).ground = ST_UP_DOWN;
    At(1, 2).extraKind = E_SPRING;
    At(1, 3).ground = ST_UP_DOWN;
    rules.AnalyseReach(board);
    EXPECT_EQ(At(1, 2).reachMark, MARK_SPRING);
    // The spring's own cell still receives the colours; it is the track below it that stays at 0.
    EXPECT_EQ(At(1, 2).reachMask, 0x3F);
    EXPECT_EQ(At(1, 3).reachMask, 0);
}

TEST_F(Reachability, ATeleportContinuesAtItsDestinationOnEveryConnectedSide)
{
    At(3, 1).ground = D_OFF;
    At(3, 2).ground = ST_UP_DOWN;
    At(3, 2).extraKind = E_TELEPORT;
    // Exits are stored in pixels, 480 and 320 here, and divided by the cell size they give column
    // 6, row 4. The four-way track there is left on all sides, whichever way the marble came in.
    At(3, 2).exitX = 80 * 6;
    At(3, 2).exitY = 80 * 4;
    At(6, 4).ground = ST_UP_RIGHT_DOWN_LEFT;
    At(6, 3).ground = ST_UP_DOWN;
    At(5, 4).ground = ST_RIGHT_LEFT;
    At(7, 4).ground = ST_RIGHT_LEFT;
    At(6, 5).ground = ST_UP_DOWN;
    rules.AnalyseReach(board);
    EXPECT_EQ(At(6, 4).reachMask, 0x3F);
    EXPECT_EQ(At(6, 3).reachMask, 0x3F);
    EXPECT_EQ(At(5, 4).reachMask, 0x3F);
    EXPECT_EQ(At(7, 4).reachMask, 0x3F);
    EXPECT_EQ(At(6, 5).reachMask, 0x3F);
}

TEST_F(Reachability, TeleportsWithoutOrOutsideTheBoardGoNowhere)
{
    At(3, 1).ground = D_OFF;
    At(3, 2).ground = ST_UP_DOWN;
    At(3, 2).extraKind = E_TELEPORT;
    rules.AnalyseReach(board);
    // An exit left at 0,0 means no destination, although the same numbers would be the corner of
    // the top left cell.
    EXPECT_EQ(At(0, 0).reachMask, 0);

    // Column 40 and row -3 lie outside the board and must not be written to. The teleport itself
    // still takes the colours.
    At(3, 2).exitX = 80 * 40;
    At(3, 2).exitY = -80 * 3;
    rules.AnalyseReach(board);
    EXPECT_EQ(At(3, 2).reachMask, 0x3F);
}

TEST_F(Reachability, ABlockAtTheEdgeMarksOnlyTheCellsInsideTheBoard)
{
    // The block extends right and down from its cell, over columns 7 to 10 and rows 4 to 7. Two of
    // those cells are on the board.
    At(7, 4).ground = 901;  // 4 x 4
    rules.AnalyseReach(board);
    EXPECT_EQ(At(7, 4).reachMark, MARK_BLOCKED);
    EXPECT_EQ(At(7, 5).reachMark, MARK_BLOCKED);
    EXPECT_EQ(At(6, 4).reachMark, MARK_FREE);
}

TEST_F(Reachability, ColourlessPaintersAndGatesFloodNothing)
{
    At(1, 3).ground = ST_RIGHT_LEFT;
    At(1, 3).extraKind = E_PAINT;
    // The joker is the seventh colour and has no bit among the six, and the gate below has no
    // colour at all. Neither can act as a source.
    At(1, 3).extraColour = C_JOKER;
    At(2, 3).ground = ST_RIGHT_LEFT;
    At(2, 3).extraKind = E_ALLOW;
    At(3, 3).ground = ST_RIGHT_LEFT;
    rules.AnalyseReach(board);
    EXPECT_EQ(At(3, 3).reachMask, 0);
}
