// A game held for "RESUME GAME" stays its player's: a name typed on the name entry, entered or
// not, changes neither the record its progress goes to nor its lives; only a new game that starts
// takes the new name and three lives.

#include "tests/app/GameRun.h"

#include "store/PlayerList.h"
#include "store/Settings.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

class HeldGame : public GameRun {
protected:
    // AL's level 3 resumed, left by a key, and the name entry reached with AL's name on it.
    std::vector<ScenarioStep> ALsGameHeldOnTheNameEntry() const
    {
        return Join(
            {{SkipLogos(), MenuSettled()},
             Resume(),
             {WhenState(STATE_PLAYING), After(10), Then("a key", [this](WatchedGame&) { Key(); }), MenuSettled()},
             TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
             TapTwiceOn(MENU_GAME_MODE, BUTTON_STEPPING_STONES),
             {When(
                 "the name entry", [](WatchedGame& game) { return OnPage(game, MENU_NAME_ENTRY); },
                 [](WatchedGame& game) { EXPECT_EQ(std::wstring(game.GameMenu().playerName), L"AL"); })},
             TypeOn("\b\bZED")});
    }

public:
    // The ways out of the name entry.
    std::vector<ScenarioStep> BackTwice() const
    {
        return {TapOn(MENU_NAME_ENTRY, BUTTON_NAME_BACK), TapOn(MENU_GAME_MODE, BUTTON_MODE_BACK)};
    }
    std::vector<ScenarioStep> AKey() const
    {
        return {Then("a key", [this](WatchedGame&) { Key(); })};
    }
    std::vector<ScenarioStep> EnterThen(bool startTheGame) const
    {
        return Join({TypeOn("\n"), {WhenState(STATE_HELP_NEW_GAME, [this, startTheGame](WatchedGame&) {
                         if (startTheGame)
                             Tap(320, 300);
                         else
                             Key();
                     })}});
    }

protected:
    // Nothing left to play with: the level is lost at the next tick.
    static void TakeEveryMarble(LevelController& game)
    {
        game.balls.clear();
        game.launchQueue.clear();
        game.ballSupply.clear();
        game.physics->transits.clear();
    }
};

// How the name entry is left after ZED was typed over AL's name, and whose game is played then.
struct LeaveCase {
    const char* name;
    std::function<std::vector<ScenarioStep>(const HeldGame&)> leave;
    bool resumed;        // the held game is resumed; else ZED's new game starts
    const WCHAR* owner;  // whose game goes on
    int level;           // its level
    int lives;           // its lives when it goes on
    int zedLevelStored;  // ZED's record after the loss: -1 when there is none
    int zedLivesStored;
    int alLivesStored;  // AL's record after the loss, at level 3
};

void PrintTo(const LeaveCase& c, std::ostream* out) { *out << c.name; }

class LeftNameEntry : public HeldGame, public ::testing::WithParamInterface<LeaveCase> {};

const LeaveCase kLeaveCases[] = {
    {"TypedThenBackTwice", [](const HeldGame& t) { return t.BackTwice(); }, true, L"AL", 3, 2, -1, 0, 1},
    {"TypedThenAKey", [](const HeldGame& t) { return t.AKey(); }, true, L"AL", 3, 2, -1, 0, 1},
    {"EnteredThenAKeyOnTheInstructions", [](const HeldGame& t) { return t.EnterThen(false); }, true, L"AL", 3, 2, 0, 3,
     1},
    {"EnteredThenTheNewGameStarts", [](const HeldGame& t) { return t.EnterThen(true); }, false, L"ZED", 0, 3, 0, 2, 2},
};

TEST_P(LeftNameEntry, TheHeldGameStaysItsPlayersWithItsLives)
{
    const LeaveCase& c = GetParam();
    StorePlayer(L"AL", 500, 3, 2, 0);
    Settings().Save(50, 50, true, true, true, L"AL");
    std::vector<ScenarioStep> steps = Join({ALsGameHeldOnTheNameEntry(), c.leave(*this)});
    if (c.resumed)
        steps = Join({steps, {MenuSettled()}, Resume()});
    steps = Join(
        {steps,
         {When(
              "the game goes on",
              [](WatchedGame& game) { return game.Game().state == STATE_PLAYING && game.Game().drawTicks > 0; },
              [&c](WatchedGame& game) {
                  EXPECT_EQ(std::wstring(game.GameMenu().playerName), c.owner);
                  EXPECT_EQ(game.Game().level, c.level);
                  EXPECT_EQ(game.Game().lives, c.lives);
                  TakeEveryMarble(game.Game());
              }),
          When("the level lost", [](WatchedGame& game) {
              return game.Game().messageId == MSG_NOT_ENOUGH_MARBLES || game.Game().messageId == MSG_NOT_ENOUGH_COLOURS;
          })}});
    Play(steps);

    const PlayerRecord al = Stored(L"AL");
    EXPECT_EQ(al.level, 3);
    EXPECT_EQ(al.score, 500);
    EXPECT_EQ(al.lives, c.alLivesStored);
    const PlayerRecord zed = Stored(L"ZED");
    if (c.zedLevelStored < 0) {
        EXPECT_EQ(zed.name[0], L'\0') << "ZED played nothing";
    } else {
        EXPECT_EQ(zed.level, c.zedLevelStored);
        EXPECT_EQ(zed.score, 0);
        EXPECT_EQ(zed.lives, c.zedLivesStored);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeftNameEntry, ::testing::ValuesIn(kLeaveCases),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

TEST_F(HeldGame, ANameTypedAndLeftIsNotSavedAsTheCurrentPlayer)
{
    StorePlayer(L"AL", 500, 3, 2, 0);
    Settings().Save(50, 50, true, true, true, L"AL");
    EXPECT_EQ(PlayToTheEnd(Join({ALsGameHeldOnTheNameEntry(), BackTwice(), TapTwiceOn(MENU_MAIN, BUTTON_EXIT)})), S_OK);

    Settings saved;
    saved.Load();
    EXPECT_EQ(std::wstring(saved.actualName), L"AL");
}

}  // namespace
