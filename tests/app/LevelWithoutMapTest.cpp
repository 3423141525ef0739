// A level whose map can no longer be read in play (the image archive damaged after the start-up's
// check): however it is started, the level does not start. The player is back on the main menu,
// which takes taps, the players file is as it was, and standard error has the line that the
// start-up writes for such an archive: the box's text after the caption "Error".

#include "tests/app/DamagedMapImages.h"
#include "tests/app/GameRun.h"

#include "archive/ArchiveStatus.h"
#include "store/Settings.h"

#include <cwchar>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

class LevelWithoutMap;
using Steps = std::vector<ScenarioStep> (LevelWithoutMap::*)() const;

// How a level is started: the steps up to the start, and those of the start itself; between them
// the level's map is damaged.
struct LevelStart {
    const char* name;
    int level;
    Steps before;
    Steps start;
};

void PrintTo(const LevelStart& start, std::ostream* out) { *out << start.name; }

class LevelWithoutMap : public GameRun, public ::testing::WithParamInterface<LevelStart> {
public:
    std::vector<ScenarioStep> OnTheContinuePage() const
    {
        return Join({TapTwiceOn(MENU_MAIN, BUTTON_CONTINUE),
                     {When("the continue page", [](WatchedGame& game) { return OnPage(game, MENU_CONTINUE); })}});
    }
    std::vector<ScenarioStep> PlayingTheStoredLevel() const
    {
        return Join({ContinuePlayer(0), {When("the board drawn", [](WatchedGame& game) {
                         return game.Game().state == STATE_PLAYING && game.Game().drawTicks > 0;
                     })}});
    }
    std::vector<ScenarioStep> OnTheInstructionsOfANewGame() const
    {
        return Join({TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
                     TapTwiceOn(MENU_GAME_MODE, BUTTON_STEPPING_STONES),
                     TypeOn("BEA\n"),
                     {WhenState(STATE_HELP_NEW_GAME)}});
    }

    std::vector<ScenarioStep> TapOnThePlayer() const
    {
        return {Then("a tap on the player", [this](WatchedGame&) { Tap(PlayerRow(0)); })};
    }
    std::vector<ScenarioStep> TapOnResume() const
    {
        return {Then("a tap on resume", [this](WatchedGame&) { Tap(ResumeLine()); })};
    }
    std::vector<ScenarioStep> TapPastTheInstructions() const
    {
        return {Then("a tap past the instructions", [this](WatchedGame&) { Tap(320, 300); })};
    }
    std::vector<ScenarioStep> LoseTheLevel() const
    {
        return {Then("the level lost", [](WatchedGame& game) {
            ShowMessage(game.Game(), MSG_LEVEL_FAILED, static_cast<int>(game.Game().drawTicks));
        })};
    }
    std::vector<ScenarioStep> WinTheLevelAndTapTheScoreTable() const
    {
        return {Then("the level won",
                     [](WatchedGame& game) {
                         game.Game().level = STORED_LEVEL + 1;
                         ShowMessage(game.Game(), MSG_LEVEL_UP, static_cast<int>(game.Game().drawTicks));
                     }),
                When(
                    "the score table takes taps",
                    [](WatchedGame& game) {
                        return game.Game().state == STATE_SCORE_TABLE && game.Game().scoreTableTicks > 100;
                    },
                    [this](WatchedGame&) { Tap(320, 240); })};
    }

    static constexpr int STORED_LEVEL = 44;

protected:
    // The folder's image archive, until now a link to the built one, becomes a copy with the
    // level's map damaged.
    void DamageMap(int level) const
    {
        std::filesystem::remove(Resource("demo640x480.vfs"));
        std::string error;
        ASSERT_TRUE(WriteImagesWithDamagedMap(Resource("demo640x480.vfs").string(), level, &error)) << error;
    }

    std::wstring StartUpLine() const
    {
        wchar_t code[32];
        std::swprintf(code, 32, L"\nError code=0x%x.", static_cast<unsigned>(ARCHIVE_E_BAD_DATA));
        return L"Error: The image archive \"" + Resource("demo640x480.vfs").wstring() + L"\" is missing or damaged." +
               code;
    }
};

const LevelStart kLevelStarts[] = {
    {"ContinuedPlayer", LevelWithoutMap::STORED_LEVEL, &LevelWithoutMap::OnTheContinuePage,
     &LevelWithoutMap::TapOnThePlayer},
    {"ResumedGame", LevelWithoutMap::STORED_LEVEL, &LevelWithoutMap::OnTheContinuePage, &LevelWithoutMap::TapOnResume},
    {"NewGame", 0, &LevelWithoutMap::OnTheInstructionsOfANewGame, &LevelWithoutMap::TapPastTheInstructions},
    {"LostLevelPlayedAgain", LevelWithoutMap::STORED_LEVEL, &LevelWithoutMap::PlayingTheStoredLevel,
     &LevelWithoutMap::LoseTheLevel},
    {"NextLevelFromTheScoreTable", LevelWithoutMap::STORED_LEVEL + 1, &LevelWithoutMap::PlayingTheStoredLevel,
     &LevelWithoutMap::WinTheLevelAndTapTheScoreTable},
};

TEST_P(LevelWithoutMap, DoesNotStartButLeadsBackToTheMainMenuSayingSoAndKeepsTheRecord)
{
    const LevelStart& start = GetParam();
    StorePlayer(L"ADA", 5000, STORED_LEVEL, 2, 3);
    Settings().Save(50, 50, true, true, true, L"ADA");
    std::string playersBefore;

    const HRESULT result = Play(Join(
        {{SkipLogos(), MenuSettled()},
         (this->*start.before)(),
         {Then("the map damaged",
               [&](WatchedGame&) {
                   DamageMap(start.level);
                   playersBefore = ReadResource("players.dat");
               })},
         (this->*start.start)(),
         {When(
              "the main menu",
              [](WatchedGame& game) { return game.Game().state == STATE_MENU && game.GameMenu().page == MENU_MAIN; },
              [&](WatchedGame& game) {
                  EXPECT_EQ(game.Game().level, start.level);
                  EXPECT_EQ(headless->ErrorLines(), std::vector<std::wstring>{StartUpLine()});
                  EXPECT_EQ(ReadResource("players.dat"), playersBefore);
              }),
          MenuSettled()},
         OnTheContinuePage()}));

    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(headless->ErrorLines().size(), 1u);
    EXPECT_TRUE(headless->MessageBoxes().empty());
    EXPECT_EQ(ReadResource("players.dat"), playersBefore);
}

INSTANTIATE_TEST_SUITE_P(Starts, LevelWithoutMap, ::testing::ValuesIn(kLevelStarts),
                         [](const ::testing::TestParamInfo<LevelStart>& info) { return info.param.name; });

}  // namespace
