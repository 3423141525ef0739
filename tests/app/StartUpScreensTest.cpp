// What the program shows from its start to the menu: the logos, made at start-up with the menu's
// images loaded, stepping once a frame until they end; a key skips them; then eight loading frames
// with the bar growing from empty to full, each before its stage loads; the ninth frame is the
// menu's.

#include "tests/app/GameRun.h"

#include "os/SystemClock.h"
#include "view/LogoSequence.h"

#include <vector>

namespace {

class StartUpScreens : public GameRun {
protected:
    // The bar's middle row as a loading frame shows it.
    static std::vector<Pixel> BarRow(WatchedGame& game)
    {
        const KitSurface& bar = *game.GameMenu().loadingBarGreen;
        const Pixel* row = game.screen->Row(200 + static_cast<int>(bar.GetHeight()) / 2);
        return std::vector<Pixel>(row + 165, row + 165 + bar.GetWidth());
    }
};

TEST_F(StartUpScreens, TheLogosStepOnceAFrameAndEndInTheLoadingScreen)
{
    int introFrames = 0;
    DWORD introEnd = 0;
    bool logosAtFirstFrame = false;
    bool imagesAtFirstFrame = false;
    Play({
        When("the first frame",
             [&](WatchedGame& game) {
                 logosAtFirstFrame = game.logos != nullptr && game.Game().state == STATE_INTRO;
                 imagesAtFirstFrame = game.GameMenu().background->GetWidth() == 640;
                 return true;
             }),
        When(
            "the logos end",
            [&](WatchedGame& game) {
                if (game.Game().state == STATE_INTRO)
                    ++introFrames;
                return game.Game().state != STATE_INTRO;
            },
            [&](WatchedGame& game) {
                introEnd = GetTickCount();
                EXPECT_EQ(game.logos, nullptr);
                EXPECT_EQ(game.Game().state, STATE_MENU);
                EXPECT_EQ(GameApp::loadingStage, 0);
            }),
        When(
            "the next frame", [](WatchedGame&) { return true; },
            [](WatchedGame&) { EXPECT_EQ(GameApp::loadingStage, 1); }),
    });

    EXPECT_TRUE(logosAtFirstFrame);
    EXPECT_TRUE(imagesAtFirstFrame);
    // 58 steps, a step a frame while no hold lasts, and the two holds of two seconds.
    EXPECT_GE(introFrames, 58);
    EXPECT_GE(introEnd, 4000u);
    EXPECT_LT(introEnd, 4000u + 3 * 58 * 7);
}

TEST_F(StartUpScreens, AKeyDuringTheLogosSkipsThemAndTheLoadingScreenFollowsAtOnce)
{
    Play({
        When(
            "the tenth frame", [](WatchedGame& game) { return game.frames == 10; }, [this](WatchedGame&) { Key(); }),
        When(
            "the frame after the key", [](WatchedGame&) { return true; },
            [](WatchedGame& game) {
                EXPECT_EQ(game.Game().state, STATE_MENU);
                EXPECT_EQ(GameApp::loadingStage, 1);
                // Skipped logos are never deleted.
                EXPECT_NE(game.logos, nullptr);
            }),
    });
}

TEST_F(StartUpScreens, EightLoadingFramesFillTheBarAndTheNinthDrawsTheMenu)
{
    std::vector<std::vector<Pixel>> bars;
    Play({
        SkipLogos(),
        When("eight loading frames",
             [&](WatchedGame& game) {
                 if (GameApp::loadingStage > static_cast<int>(bars.size()))
                     bars.push_back(BarRow(game));
                 EXPECT_EQ(game.GameMenu().framesDrawn, 0);
                 return GameApp::loadingStage == 8;
             }),
        When(
            "the ninth frame", [](WatchedGame&) { return true; },
            [](WatchedGame& game) {
                EXPECT_EQ(game.GameMenu().framesDrawn, 1);
                EXPECT_EQ(GameApp::menuDrawCount, 1);
            }),
    });

    ASSERT_EQ(bars.size(), 8u);
    const size_t width = bars[0].size();
    ASSERT_GT(width, 7u);
    // The first frame shows the bar all yellow, the last all green; frame k the first k sevenths
    // green and the rest yellow.
    EXPECT_NE(bars[0], bars[7]);
    for (size_t k = 0; k < 8; ++k) {
        const size_t done = k * width / 7;
        for (size_t column = 0; column < width; ++column)
            EXPECT_EQ(bars[k][column], column < done ? bars[7][column] : bars[0][column])
                << "frame " << k << " column " << column;
    }
}

}  // namespace
