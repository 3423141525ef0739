// Taps on the score table after a won level: until its counter has passed 100 they do nothing;
// the first tap after that plays the next level.

#include "tests/app/GameRun.h"

#include "model/ElementCodes.h"

namespace {

class ScoreTableTaps : public GameRun {};

// The table is set up by hand instead of by winning a level, so the counter starts from a known 0
// and the taps can be placed at exact values.
TEST_F(ScoreTableTaps, ATapWithTheCounterAt100DoesNothingAndOneAt102PlaysTheNextLevel)
{
    Play(Join({NewGamePlaying("TAB"),
               {Then("level 0 won",
                     [](WatchedGame& game) {
                         // The level is already 1 while the table is shown: a won level is counted
                         // before the table appears.
                         LevelController& level = game.Game();
                         level.level = 1;
                         level.state = STATE_SCORE_TABLE;
                         level.scoreTableTicks = 0;
                     }),
                When(
                    "the counter at 100", [](WatchedGame& game) { return game.Game().scoreTableTicks == 100; },
                    [this](WatchedGame&) { Tap(320, 240); }),
                Then("the tap at 100",
                     [](WatchedGame& game) { ASSERT_EQ(game.Game().state, STATE_SCORE_TABLE) << "it moved on"; }),
                When(
                    "the counter at 102", [](WatchedGame& game) { return game.Game().scoreTableTicks == 102; },
                    [this](WatchedGame&) { Tap(320, 240); }),
                Then("the tap at 102", [](WatchedGame& game) {
                    EXPECT_EQ(game.Game().state, STATE_PLAYING);
                    // Still 1, so the tap plays the level already set and does not advance it a
                    // second time.
                    EXPECT_EQ(game.Game().level, 1);
                    // Being in the playing state is not enough; the level's map must have been
                    // read as well.
                    EXPECT_TRUE(game.Game().levelMapLoaded);
                })}}));
}

}  // namespace
