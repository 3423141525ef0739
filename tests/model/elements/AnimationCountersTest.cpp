/*
 * Advances animation counters one call at a time and checks where they start, stop or wrap. Most
 * tests hand a single cell to the BallPhysics step methods, where -1 means idle for the effect
 * frames and 0 means idle for emergeFrame. The completion sequence chains three of these methods
 * through one shared cell. The last two tests run through the game instead, to see which counters
 * move while a message is shown and what a second hit does to a running explosion.
 */
#include "tests/model/elements/ElementTick.h"

#include <gtest/gtest.h>

namespace {

using Stepper = void (BallPhysics::*)(CellRecord&);

class AnimationCounters : public ::testing::Test {
protected:
    BallPhysics physics;
};

TEST_F(AnimationCounters, EffectsRunTheirFramesOnTheirOwnExtraThenGoIdle)
{
    // Member pointers pair a counter with its step method, so one loop covers all four effects.
    // The bomb, for example, shows 1 to 17 and goes to -1 on the 18th call, where a further call
    // must leave it.
    struct Case {
        const char* name;
        int extra;
        int CellRecord::*frame;
        Stepper step;
        int lastFrame;
    };
    const Case cases[] = {
        {"bomb", E_BOMB, &CellRecord::bombFrame, &BallPhysics::StepBombFrame, 17},
        {"teleport", E_TELEPORT, &CellRecord::teleportFrame, &BallPhysics::StepTeleportFrame, 16},
        {"paint", E_PAINT, &CellRecord::painterFrame, &BallPhysics::StepPainterFrame, 15},
        {"gem hit", 0, &CellRecord::gemHitFrame, &BallPhysics::StepGemHitFrame, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellRecord cell;
        cell.extraKind = c.extra;
        cell.*c.frame = 0;
        for (int frame = 1; frame <= c.lastFrame; ++frame) {
            (physics.*c.step)(cell);
            EXPECT_EQ(cell.*c.frame, frame);
        }
        (physics.*c.step)(cell);
        EXPECT_EQ(cell.*c.frame, -1);
        (physics.*c.step)(cell);
        EXPECT_EQ(cell.*c.frame, -1);

        if (c.extra == 0)
            continue;
        CellRecord other;
        other.extraKind = E_SPRING;
        other.*c.frame = 3;
        (physics.*c.step)(other);
        EXPECT_EQ(other.*c.frame, 3);
    }
}

TEST_F(AnimationCounters, GravitronSwirlsRunOnEveryGravitronCell)
{
    Board board;
    board[2][3].extraKind = E_GRAVITRON;
    board[2][3].gravitronFrame = 0;
    board[6][1].extraKind = E_GRAVITRON;
    board[6][1].gravitronFrame = 15;
    // A bomb cell with a gravitron counter of its own shows that the board-wide step picks cells
    // by their extra.
    board[4][4].extraKind = E_BOMB;
    board[4][4].gravitronFrame = 5;
    physics.StepGravitronFrames(board);
    EXPECT_EQ(board[2][3].gravitronFrame, 1);
    EXPECT_EQ(board[6][1].gravitronFrame, 16);
    EXPECT_EQ(board[4][4].gravitronFrame, 5);
    physics.StepGravitronFrames(board);
    EXPECT_EQ(board[6][1].gravitronFrame, -1);
}

TEST_F(AnimationCounters, TheEndOfAPaintBlotStartsACoolDownSeenFromNineteen)
{
    CellRecord cell;
    cell.extraKind = E_PAINT;
    cell.painterFrame = 15;
    physics.StepPainterFrame(cell);
    EXPECT_EQ(cell.painterFrame, -1);
    EXPECT_EQ(cell.painterCooldown, 19);
    // From 19 the cool-down needs 19 calls to reach 0, and the call after that must leave it at 0
    // instead of going below.
    for (int tick = 0; tick < 19; ++tick)
        physics.StepPainterFrame(cell);
    EXPECT_EQ(cell.painterCooldown, 0);
    physics.StepPainterFrame(cell);
    EXPECT_EQ(cell.painterCooldown, 0);
}

TEST_F(AnimationCounters, AFirstCompletionRunsThePieceEggAndFadeInTheirOrder)
{
    CellRecord cell;
    cell.ground = D_ON;
    cell.emergeFrame = 1;  // set by the completion in tick T
    int eggStart = -1, fadeStart = -1, fadeEnd = -1;
    for (int tick = 1; tick <= 80; ++tick) {
        // The order matters: StepEmergeFrame reaches 13 in tick 12, and FadeInPiece, running
        // first, sees that value in tick 13. From alpha 3 the fade then climbs 252 in 63 ticks,
        // four a tick on average, and ends in tick 76.
        physics.FadeInPiece(cell);
        physics.StepEmergeFrame(cell);
        physics.StepEggFrame(cell);
        if (eggStart < 0 && cell.eggFrame == 0)
            eggStart = tick;
        if (fadeStart < 0 && cell.pieceAlpha == 3)
            fadeStart = tick;
        if (fadeEnd < 0 && cell.pieceAlpha == 255)
            fadeEnd = tick;
        ASSERT_LE(cell.emergeFrame, 13);
        ASSERT_LE(cell.eggFrame, 16);
        ASSERT_LE(cell.pieceAlpha, 255);
        if (tick == 12) {
            EXPECT_EQ(cell.emergeFrame, 13);
        }
    }
    EXPECT_EQ(eggStart, 11);
    EXPECT_EQ(fadeStart, 13);
    EXPECT_EQ(fadeEnd, 76);
    EXPECT_EQ(cell.eggFrame, 16);
}

TEST_F(AnimationCounters, ThePieceFadesInOnlyOnCompletedDiscs)
{
    for (int ground : {D_OFF, ST_UP_DOWN, 0}) {
        SCOPED_TRACE(ground);
        CellRecord cell;
        cell.ground = ground;
        cell.emergeFrame = 13;
        physics.FadeInPiece(cell);
        physics.StepEggFrame(cell);
        EXPECT_EQ(cell.pieceAlpha, -1);
        // The egg starts on a disc that is still off although its piece stays hidden, so the two
        // steps accept different grounds.
        EXPECT_EQ(cell.eggFrame, ground == D_OFF ? 0 : -1);
    }
}

TEST_F(AnimationCounters, AnIdlePieceDoesNotEmerge)
{
    CellRecord cell;
    cell.ground = D_OK;
    physics.StepEmergeFrame(cell);
    EXPECT_EQ(cell.emergeFrame, 0);
}

TEST_F(AnimationCounters, GemsSparkleThroughFifteenFrames)
{
    GemList gems = {GemRecord{}, GemRecord{}};
    // 14 is the last of the fifteen values; the next step wraps it to 0 instead of to an idle
    // value.
    gems[1].sparkleFrame = 14;
    physics.StepGemSparkle(gems);
    EXPECT_EQ(gems[0].sparkleFrame, 1);
    EXPECT_EQ(gems[1].sparkleFrame, 0);
    for (int tick = 0; tick < 100; ++tick) {
        physics.StepGemSparkle(gems);
        ASSERT_GE(gems[0].sparkleFrame, 0);
        ASSERT_LE(gems[0].sparkleFrame, 14);
    }
}

class AnimationCountersInTheTick : public ElementTick {};

TEST_F(AnimationCountersInTheTick, EffectsStandStillWhileAMessageIsShown)
{
    Cell(1, 1).extraKind = E_BOMB;
    Cell(1, 1).bombFrame = 4;
    Cell(2, 2).gemHitFrame = 4;
    Cell(3, 3).ground = D_ON;
    Cell(3, 3).emergeFrame = 5;
    game->gems = {GemRecord{160, 160, G_TYPE1, 3, 100, 2010}};
    // From 5 the emerging piece needs eight calls to reach 13; the last two show that it stops
    // there.
    for (int frame = 0; frame < 10; ++frame)
        game->UpdateDuringMessage();
    EXPECT_EQ(Cell(1, 1).bombFrame, 4);
    EXPECT_EQ(Cell(2, 2).gemHitFrame, 4);
    EXPECT_EQ(game->gems[0].sparkleFrame, 3);
    EXPECT_EQ(Cell(3, 3).emergeFrame, 13);
}

TEST_F(AnimationCountersInTheTick, ABombStruckAgainRestartsItsExplosion)
{
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        Cell(column, 2).ground = ST_RIGHT_LEFT;
    Cell(3, 2).extraKind = E_BOMB;
    Cell(3, 2).bombFrame = 10;
    game->balls = {Marble(264.0f, 187.0f, D_RIGHT)};
    Tick();
    EXPECT_TRUE(game->balls.empty());
    // Without the restart the tick would have moved the counter from 10 to 11.
    EXPECT_EQ(Cell(3, 2).bombFrame, 1);
}

}  // namespace
