// The program suspended while its window is inactive and resumed when it is active again: no frame
// runs and the game stands still meanwhile, the speaker pauses; after the resumption every pace
// sees one long gap and acts once, and the game goes on where it was.

#include "tests/app/GameRun.h"

#include "os/SystemClock.h"

#include <algorithm>

namespace {

class Suspension : public GameRun {};

TEST_F(Suspension, AGameInPlayStandsStillWhileSuspendedAndGoesOnAfterwards)
{
    int framesAtDeactivation = 0;
    int playFrames = 0;
    DWORD drawTicks = 0;
    DWORD resumedAt = 0;
    Play(Join({NewGamePlaying("SUS"),
               {After(50),
                Then("the window deactivated",
                     [&](WatchedGame& game) {
                         framesAtDeactivation = game.frames;
                         playFrames = game.Game().playFrames;
                         drawTicks = game.Game().drawTicks;
                         headless->ScriptActivate(false);
                         resumedAt = GetTickCount() + 3000;
                         headless->ScriptActivate(true, resumedAt);
                     }),
                Then("the frame after the deactivation",
                     [&](WatchedGame& game) {
                         // The suspension is posted by this frame step and takes effect after it.
                         EXPECT_EQ(game.frames, framesAtDeactivation + 1);
                         playFrames = game.Game().playFrames;
                         drawTicks = game.Game().drawTicks;
                     }),
                Then("the first frame after the resumption",
                     [&](WatchedGame& game) {
                         EXPECT_GE(GetTickCount(), resumedAt);
                         EXPECT_EQ(game.Game().state, STATE_PLAYING);
                         EXPECT_EQ(game.Game().playFrames, playFrames + 1);
                         // The board is drawn at once after the long gap.
                         EXPECT_EQ(game.Game().drawTicks, drawTicks + 1);
                         EXPECT_EQ(GameApp::lastTickTime, GetTickCount());
                     }),
                After(100), Then("the game goes on", [&](WatchedGame& game) {
                    EXPECT_GT(game.Game().drawTicks, drawTicks + 10);
                })}}));

    const auto& calls = SoundCalls();
    const auto suspend = std::find(calls.begin(), calls.end(), "suspend");
    ASSERT_NE(suspend, calls.end());
    EXPECT_NE(std::find(suspend, calls.end(), "resume"), calls.end());
}

}  // namespace
