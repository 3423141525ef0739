// Any key opens the main menu from every state but the score table, where keys do nothing: during
// the logos, during loading (whose stages go on), on any menu page, in play (also while a message
// shows; the game stays for a resume), on both instructions screens. Key releases do nothing.

#include "tests/app/GameRun.h"

#include "store/PlayerList.h"
#include "store/Settings.h"

#include <ostream>

namespace {

// Brings the game to a chosen state by scripted steps, presses a key there and checks which state
// and menu page follow. Each row of the case table holds a function that asks the fixture for the
// steps to its state; the parameterized test appends the press, the check and the release, then
// plays the whole list. A separate test leaves a running game by a key and resumes it from the
// continue page. The fixture is declared ahead because the case type refers to it and is also its
// parameter type.
class Keys;

struct KeyCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the
    // fixture as an argument instead.
    std::vector<ScenarioStep> (*reach)(const Keys& test);
    int state;  // after the key
    int page;   // after the key, in the menu
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class Keys : public GameRun, public ::testing::WithParamInterface<KeyCase> {
public:
    std::vector<ScenarioStep> Logos() const { return {After(5)}; }
    std::vector<ScenarioStep> Loading() const
    {
        // Stage 3 is below 8, so in this case the test also checks that loading moves on, to stage
        // 4.
        return {SkipLogos(), When("three stages", [](WatchedGame&) { return GameApp::loadingStage == 3; })};
    }
    std::vector<ScenarioStep> MenuPage() const
    {
        return Join({{SkipLogos(), MenuSettled()},
                     TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
                     {When("the game mode page", [](WatchedGame& game) { return OnPage(game, MENU_GAME_MODE); })}});
    }
    std::vector<ScenarioStep> Playing() const
    {
        return Join({NewGameSteps("KEY"),
                     {WhenState(STATE_HELP_NEW_GAME, [this](WatchedGame&) { Tap(320, 300); }), WhenState(STATE_PLAYING),
                      After(20)}});
    }
    std::vector<ScenarioStep> PlayWithMessage() const
    {
        return Join({Playing(),
                     {Then("a level-up message",
                           [](WatchedGame& game) {
                               // The message is set by hand, with the current draw count as its
                               // start, so the level treats it as just shown.
                               LevelController& level = game.Game();
                               level.messageId = MSG_LEVEL_UP;
                               level.messageStartTick = static_cast<int>(level.drawTicks);
                           }),
                      After(5)}});
    }
    std::vector<ScenarioStep> Instructions() const
    {
        return Join({{SkipLogos(), MenuSettled()},
                     TapTwiceOn(MENU_MAIN, BUTTON_OPTIONS),
                     {TapOn(MENU_OPTIONS, BUTTON_GAME_HELP), WhenState(STATE_HELP)}});
    }
    std::vector<ScenarioStep> InstructionsBeforeAGame() const
    {
        return Join({NewGameSteps("KEY"), {WhenState(STATE_HELP_NEW_GAME)}});
    }
    std::vector<ScenarioStep> ScoreTable() const
    {
        // Both files are written while the list is being built, before Play() runs a step. ZOE is
        // stored at level 66 and named in the settings as the current player, so the free game
        // leads to the score table.
        StorePlayer(L"ZOE", 900, 66, 2, 0);
        Settings().Save(50, 50, true, true, true, L"ZOE");
        return Join({{SkipLogos(), MenuSettled()},
                     TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
                     {TapOn(MENU_GAME_MODE, BUTTON_FREE_GAME), WhenState(STATE_SCORE_TABLE)}});
    }
};

// The last row expects MENU_GAME_MODE because that page led to the score table and the key must
// leave the menu as it was.
const KeyCase kKeyCases[] = {
    {"Logos", [](const Keys& t) { return t.Logos(); }, STATE_MENU, MENU_MAIN},
    {"Loading", [](const Keys& t) { return t.Loading(); }, STATE_MENU, MENU_MAIN},
    {"AMenuPage", [](const Keys& t) { return t.MenuPage(); }, STATE_MENU, MENU_MAIN},
    {"Play", [](const Keys& t) { return t.Playing(); }, STATE_MENU, MENU_MAIN},
    {"PlayWithAMessage", [](const Keys& t) { return t.PlayWithMessage(); }, STATE_MENU, MENU_MAIN},
    {"Instructions", [](const Keys& t) { return t.Instructions(); }, STATE_MENU, MENU_MAIN},
    {"InstructionsBeforeAGame", [](const Keys& t) { return t.InstructionsBeforeAGame(); }, STATE_MENU, MENU_MAIN},
    {"ScoreTable", [](const Keys& t) { return t.ScoreTable(); }, STATE_SCORE_TABLE, MENU_GAME_MODE},
};

TEST_P(Keys, AKeyOpensTheMainMenuExceptOnTheScoreTable)
{
    int stageAtKey = 0;
    int levelAtKey = 0;
    std::vector<ScenarioStep> steps = GetParam().reach(*this);
    steps.push_back(Then("the key", [&](WatchedGame& game) {
        stageAtKey = GameApp::loadingStage;
        levelAtKey = game.Game().level;
        headless->ScriptKey(VK_SPACE, true);
    }));
    steps.push_back(Then("the frame after", [&](WatchedGame& game) {
        EXPECT_EQ(game.Game().state, GetParam().state);
        EXPECT_EQ(game.GameMenu().page, GetParam().page);
        EXPECT_EQ(game.Game().level, levelAtKey);
        // Loading goes on whatever the keys do.
        if (stageAtKey < 8) {
            // One stage per frame: a key at stage 3 must find stage 4 here. At stage 8 nothing is
            // left to count, so the check is skipped.
            EXPECT_EQ(GameApp::loadingStage, stageAtKey + 1);
        }
        headless->ScriptKey(VK_SPACE, false);
    }));
    steps.push_back(Then("the release", [](WatchedGame& game) {
        EXPECT_EQ(game.Game().state, GetParam().state);
        EXPECT_EQ(game.GameMenu().page, GetParam().page);
    }));
    Play(steps);
}

// GoogleTest needs these names to be unique and without spaces, which binds the name of a new case
// too.
INSTANTIATE_TEST_SUITE_P(States, Keys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Runs without a parameter although the fixture can take one, so GetParam() must not be called
// here.
TEST_F(Keys, AGameLeftByAKeyIsResumedAsItWas)
{
    int drawTicks = 0;
    size_t marbles = 0;
    Play(Join({NewGameSteps("KEY"),
               {WhenState(STATE_HELP_NEW_GAME, [this](WatchedGame&) { Tap(320, 300); }), WhenState(STATE_PLAYING),
                When(
                    "marbles on the board", [](WatchedGame& game) { return game.Game().balls.size() >= 1; },
                    [&](WatchedGame& game) {
                        drawTicks = static_cast<int>(game.Game().drawTicks);
                        marbles = game.Game().balls.size();
                        Key();
                    }),
                After(30)},
               TapTwiceOn(MENU_MAIN, BUTTON_CONTINUE),
               {When(
                    "the continue page", [](WatchedGame& game) { return OnPage(game, MENU_CONTINUE); },
                    [this](WatchedGame&) { Tap(ResumeLine()); }),
                Then("the resume", [&](WatchedGame& game) {
                    EXPECT_EQ(game.Game().state, STATE_PLAYING);
                    // The count must be equal because the board may not run on behind the menu.
                    // The draw count may have risen again since the resume, so it is only required
                    // not to fall, as it would if the level had started afresh.
                    EXPECT_EQ(game.Game().balls.size(), marbles);
                    EXPECT_GE(static_cast<int>(game.Game().drawTicks), drawTicks);
                })}}));
}

}  // namespace
