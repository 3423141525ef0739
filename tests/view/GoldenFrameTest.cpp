// Whole frames drawn headless from the built pictures, compared with reviewed frames kept in
// tests/view/golden/ within a small tolerance a pixel: a level at its start, a busy level in the
// middle of play, the score table as it fades in, and the level choice.
//
// When the art or the drawing changes on purpose, the reviewed frames are drawn again with
//   QUORALITH_UPDATE_GOLDEN=1 ctest --test-dir build -R Golden
// and looked at before they are committed.

#include "harness/HeadlessLevel.h"
#include "harness/RandomPlayer.h"
#include "tests/view/BusyArchive.h"
#include "tests/view/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string BUILT_ARCHIVE = QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs";

void MarkEveryCell(LevelController& game)
{
    for (auto& column : game.board)
        for (CellRecord& cell : column)
            cell.redrawCount = 1;
}

TEST(GoldenFrame, LevelZeroAtItsStart)
{
    HeadlessLevel level(BUILT_ARCHIVE, LevelOptions{});
    level.Draw();
    EXPECT_TRUE(MatchesGolden(level.Screen(), "level00-start"));
}

TEST(GoldenFrame, ABusyLevelMidPlay)
{
    const BusyArchive busy("golden-busy");
    LevelOptions options;
    options.seed = 1234;
    HeadlessLevel level(busy.Path(), options);
    level.SetPlayer(RandomPlayer(1234, 8));
    level.Play(250);
    LevelController& game = level.Game();
    ASSERT_EQ(game.messageId, 0);

    // What the moment shows besides the marbles the play has sent rolling.
    CellRecord& turning = game.board[2][1];
    ASSERT_TRUE(IsDisc(turning.ground));
    turning.discAngle -= 36;
    for (int& angle : turning.slotAngle)
        angle -= 36;
    game.gems.push_back(GemRecord{3 * CELL_SIZE, 3 * CELL_SIZE, G_TYPE8, 6, 300, 2000});
    game.board[5][2].bombFrame = 6;
    game.board[5][3].teleportFrame = 9;
    game.board[4][4].gravitronFrame = 4;
    game.board[2][4].painterCooldown = 12;
    game.board[1][3].trapdoorOpening = 8;
    game.board[0][4].gemHitFrame = 5;
    game.railExplosion = RailExplosion{300, 3};
    game.messageId = MSG_LEVEL_UP;
    game.messageStartTick = static_cast<int>(game.drawTicks);
    game.messageEffect = EFFECT_WAVE;
    game.messageAlpha = 220;
    game.messageAlphaDirection = D_UP;
    game.messageFrames = 40;
    game.messagePeriod = 14.0f;
    BallRecord across;
    across.x = 112.0f;
    across.y = 106.6f;
    across.direction = D_RIGHT;
    across.colour = C_GREEN;
    across.rollFrame = 9;
    BallRecord down = across;
    down.x = 26.4f;
    down.y = 181.0f;
    down.direction = D_DOWN;
    down.colour = C_JOKER;
    down.spriteSet = SPRITES_DOWN;
    down.spriteAngle = 180;
    game.balls.push_back(across);
    game.balls.push_back(down);
    MarkEveryCell(game);
    level.Draw();
    EXPECT_TRUE(MatchesGolden(level.Screen(), "busy-mid-play"));
}

class ScoreTableFrames : public ::testing::TestWithParam<int> {};

TEST_P(ScoreTableFrames, GoldenFrameOfTheScoreTableFadingIn)
{
    HeadlessLevel level(BUILT_ARCHIVE, LevelOptions{});
    level.Bank().DrawScoreTable(&level.Screen(), GetParam(), 23, 4, 45678);
    EXPECT_TRUE(MatchesGolden(level.Screen(), "score-table-" + std::to_string(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Counters, ScoreTableFrames, ::testing::Values(0, 50, 100));

TEST(GoldenFrame, TheLevelChoiceOnceEveryLevelIsDone)
{
    HeadlessLevel level(BUILT_ARCHIVE, LevelOptions{});
    // Twelve calls bring the prompt's pulse to 240.
    for (int counter = 78; counter <= 100; counter += 2)
        level.Bank().DrawScoreTable(&level.Screen(), counter, 66, 31, 98765);
    EXPECT_TRUE(MatchesGolden(level.Screen(), "level-choice"));
}

}  // namespace
