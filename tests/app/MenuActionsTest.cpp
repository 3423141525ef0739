// Taps on every page of the menu as the program acts on them: the options saved to the settings
// file when the page is left, with the volumes set at once; the instructions from the options and
// back; the hall of fame; a new player's name entered into a game; a name already taken; a stored
// player continued; a game resumed, or no game to resume; the free level choice; exit, which saves
// the settings and ends the program.

#include "tests/app/GameRun.h"

#include "store/PlayerList.h"
#include "store/Settings.h"
#include "view/GraphicsBank.h"
#include "view/InstructionsScreen.h"

#include <algorithm>
#include <string>

namespace {

// Drives the menu by scripted taps and typed text, then checks both the running program and what
// it wrote to disk. Files that a test needs, such as stored players or settings, are written
// before the steps are played, because the program reads them as it runs. Most scenarios skip the
// logos, wait for the menu to settle and tap through to a page; a step that waits for a page comes
// before the next tap, so that the tap lands on buttons already drawn. Sound is checked through
// the recorded list of calls to the sound layer.
class MenuActions : public GameRun {
protected:
    // A tap on a slider where it takes the volume value.
    ScenarioStep TapSlider(int id, int x) const
    {
        // The height comes from the button's place in the menu at the time of the tap; only x,
        // which sets the volume, is the caller's choice.
        return When(
            "a tap on slider " + std::to_string(id), [](WatchedGame& game) { return OnPage(game, MENU_OPTIONS); },
            [this, id, x](WatchedGame& game) { Tap(x, ButtonMiddle(game.GameMenu(), id).y); });
    }

    // True if the whole text of some recorded call equals this one, at any point of the run. It
    // says nothing about order; a test that needs order must index SoundCalls() itself.
    bool Called(const std::string& call) const
    {
        return std::find(SoundCalls().begin(), SoundCalls().end(), call) != SoundCalls().end();
    }

    // Loads a new object from the settings file, so it shows what has been saved, not what the
    // running program holds in memory.
    static Settings SavedSettings()
    {
        Settings settings;
        settings.Load();
        return settings;
    }
};

TEST_F(MenuActions, OptionsLeftByTheirBackButtonAreSavedAndTheVolumesChangeAtOnce)
{
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_OPTIONS),
        {TapSlider(BUTTON_MUSIC, 370), TapSlider(BUTTON_SOUND, 400), TapOn(MENU_OPTIONS, BUTTON_SHADOWS),
         TapOn(MENU_OPTIONS, BUTTON_SPECIAL_EFFECTS)},
        {When(
             "the options before Back", [](WatchedGame& game) { return OnPage(game, MENU_OPTIONS); },
             [this](WatchedGame& game) {
                 // Nothing is saved before the page is left; the volumes are set already.
                 EXPECT_EQ(SavedSettings().musicVolume, 50);
                 // The sound layer gets a scaled number, not the percentage that is saved: the
                 // music slider at x 370 gives 19 here and 30 in the file, the sound slider at x
                 // 400 gives 35 and 55.
                 EXPECT_TRUE(Called("volumeMusics 19"));
                 EXPECT_TRUE(Called("volumeSounds 35"));
                 EXPECT_TRUE(Called("stopSounds"));
                 Tap(ButtonMiddle(game.GameMenu(), BUTTON_OPTIONS_BACK));
             }),
         When("the main page", [](WatchedGame& game) { return OnPage(game, MENU_MAIN); })},
    }));

    const Settings saved = SavedSettings();
    EXPECT_EQ(saved.musicVolume, 30);
    EXPECT_EQ(saved.soundVolume, 55);
    EXPECT_FALSE(saved.shadows);
    EXPECT_FALSE(saved.specialEffects);
    EXPECT_TRUE(saved.showInstructions);
    // Switching shadows off must reach the graphics in use as well as the file.
    EXPECT_FALSE(app->Game().graphics->shadows);
}

TEST_F(MenuActions, TheSoundSliderPlaysASampleAtTheNewVolume)
{
    size_t before = 0;
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_OPTIONS),
        {When(
             "the options", [](WatchedGame& game) { return OnPage(game, MENU_OPTIONS); },
             [&](WatchedGame& game) {
                 // Taken just before the tap, so it is the index of the first call the tap causes.
                 // The empty step after it gives the program a frame to act on the tap.
                 before = SoundCalls().size();
                 Tap(400, ButtonMiddle(game.GameMenu(), BUTTON_SOUND).y);
             }),
         Then("the tap", [](WatchedGame&) {})},
    }));

    // An assertion that stops the test, since the lines below index three entries: with 10 calls
    // before the tap, they read 10, 11 and 12 and need a size of at least 13.
    ASSERT_GE(SoundCalls().size(), before + 3);
    EXPECT_EQ(SoundCalls()[before], "stopSounds");
    EXPECT_EQ(SoundCalls()[before + 1], "volumeSounds 35");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the size of the sample open.
    EXPECT_EQ(SoundCalls()[before + 2].rfind("loadSound ", 0), 0u) << SoundCalls()[before + 2];
}

TEST_F(MenuActions, ExitSavesTheSettingsWithTheCurrentPlayerAndEndsTheProgram)
{
    StorePlayer(L"BOB", 700, 3, 2, 1);
    Settings().Save(20, 40, true, true, true, L"BOB");

    // Runs until the program ends by itself and yields its result, so the saved file is read only
    // after the exit has done its work.
    EXPECT_EQ(PlayToTheEnd(Join({{SkipLogos(), MenuSettled()}, TapTwiceOn(MENU_MAIN, BUTTON_EXIT)})), S_OK);

    const Settings saved = SavedSettings();
    EXPECT_EQ(saved.musicVolume, 20);
    EXPECT_EQ(saved.soundVolume, 40);
    EXPECT_EQ(std::wstring(saved.actualName), L"BOB");
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

TEST_F(MenuActions, TheInstructionsFromTheOptionsGoBackToThemAndTheNextTapWaitsForTheMenu)
{
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_OPTIONS),
        {TapOn(MENU_OPTIONS, BUTTON_GAME_HELP),
         When(
             "the instructions", [](WatchedGame& game) { return game.Game().state == STATE_HELP; },
             [this](WatchedGame& game) {
                 EXPECT_FALSE(game.Game().instructions->tickOffered);
                 // The tap falls where the Back button of the options lies, though the
                 // instructions are on the screen. It must close only them: had it reached the
                 // button as well, the next step would find the main page instead of the options.
                 Tap(ButtonMiddle(game.GameMenu(), BUTTON_OPTIONS_BACK));
             }),
         Then("the tap that closes them",
              [this](WatchedGame& game) {
                  EXPECT_EQ(game.Game().state, STATE_MENU);
                  EXPECT_EQ(game.GameMenu().page, MENU_OPTIONS);
              }),
         When(
             "the options drawn again", [](WatchedGame& game) { return OnPage(game, MENU_OPTIONS); },
             [this](WatchedGame& game) { Tap(ButtonMiddle(game.GameMenu(), BUTTON_OPTIONS_BACK)); }),
         When("the main page", [](WatchedGame& game) { return OnPage(game, MENU_MAIN); })},
    }));
}

TEST_F(MenuActions, ATapThatClosesTheInstructionsReachesNoMenuButton)
{
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_OPTIONS),
        {TapOn(MENU_OPTIONS, BUTTON_GAME_HELP),
         When(
             "the instructions", [](WatchedGame& game) { return game.Game().state == STATE_HELP; },
             [this](WatchedGame& game) { Tap(ButtonMiddle(game.GameMenu(), BUTTON_OPTIONS_BACK)); }),
         Then("the tap", [](WatchedGame&) {}),
         Then("a frame later",
              [](WatchedGame& game) {
                  // Looks one frame later than the test above, when the menu has been drawn again,
                  // so a tap kept back and handed to the menu late would show up here as a change
                  // of page.
                  EXPECT_EQ(game.GameMenu().page, MENU_OPTIONS);
                  EXPECT_GT(GameApp::menuDrawCount, 0);
              })},
    }));
}

TEST_F(MenuActions, TheHallOfFameAndBack)
{
    // There are no expectations here; the steps are the check, since the last one waits for the
    // main page to come back.
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_HALL_OF_FAME),
        {TapOn(MENU_HALL_OF_FAME, BUTTON_HALL_BACK),
         When("the main page", [](WatchedGame& game) { return OnPage(game, MENU_MAIN); })},
    }));
}

TEST_F(MenuActions, ANewNameEnteredStartsAGameAfterTheInstructionsWhoseBoxTurnsThemOff)
{
    // The typed text runs through ABCDEFGH, with the ninth letter dropped, then ABCDEFG after
    // Backspace, and ends as ABCDEFGZ.
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
        TapTwiceOn(MENU_GAME_MODE, BUTTON_STEPPING_STONES),
        // Nine letters make eight; Backspace takes the last one back.
        TypeOn("ABCDEFGHI\bZ"),
        {When(
            "the name typed", [](WatchedGame& game) { return OnPage(game, MENU_NAME_ENTRY); },
            [](WatchedGame& game) { EXPECT_EQ(std::wstring(game.GameMenu().playerName), L"ABCDEFGZ"); })},
        TypeOn("\n"),
        {When(
             "the instructions before the game",
             [](WatchedGame& game) { return game.Game().state == STATE_HELP_NEW_GAME; },
             [this](WatchedGame& game) {
                 EXPECT_TRUE(game.Game().instructions->tickOffered);
                 EXPECT_EQ(game.Game().lives, 3);
                 // This point lies on the tick box. The tap must only tick it and keep the
                 // instructions open; the tap at 320, 300 in the next step is the one that closes
                 // them and starts the game.
                 Tap(140, 0);
             }),
         Then("the box ticked",
              [this](WatchedGame& game) {
                  EXPECT_TRUE(game.Game().instructions->ticked);
                  EXPECT_EQ(game.Game().state, STATE_HELP_NEW_GAME);
                  Tap(320, 300);
              }),
         Then("the game started",
              [](WatchedGame& game) {
                  EXPECT_EQ(game.Game().state, STATE_PLAYING);
                  EXPECT_EQ(game.Game().level, 0);
                  EXPECT_EQ(game.Game().score, 0);
              })},
    }));

    // Ticking the box is what turned this setting off.
    EXPECT_FALSE(SavedSettings().showInstructions);
    EXPECT_EQ(std::wstring(SavedSettings().actualName), L"ABCDEFGZ");
    PlayerList players;
    players.Load();
    const PlayerRecord stored = players.FindPlayer(L"ABCDEFGZ");
    EXPECT_EQ(stored.level, 0);
    EXPECT_EQ(stored.lives, 3);
}

TEST_F(MenuActions, WithTheInstructionsOffANewNameStartsTheGameAtOnce)
{
    // The third argument is the show-instructions setting, so Enter leads straight into play with
    // no STATE_HELP_NEW_GAME between.
    Settings().Save(50, 50, false, true, true, L"");
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
        TapTwiceOn(MENU_GAME_MODE, BUTTON_STEPPING_STONES),
        TypeOn("EVE\n"),
        {Then("the game",
              [](WatchedGame& game) {
                  EXPECT_EQ(game.Game().state, STATE_PLAYING);
                  EXPECT_EQ(game.Game().level, 0);
              })},
    }));
}

TEST_F(MenuActions, ANameAlreadyStoredStartsNothing)
{
    StorePlayer(L"ANNA", 100, 4, 2, 0);
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
        TapTwiceOn(MENU_GAME_MODE, BUTTON_STEPPING_STONES),
        TypeOn("ANNA\n"),
        {Then("Enter",
              [](WatchedGame& game) {
                  EXPECT_EQ(game.Game().state, STATE_MENU);
                  EXPECT_EQ(game.GameMenu().page, MENU_NAME_ENTRY);
                  // The refused name is cleared from the field, while the page stays open for
                  // another.
                  EXPECT_EQ(game.GameMenu().playerName[0], L'\0');
              })},
    }));
    PlayerList players;
    players.Load();
    // A new player would start at level 0, so level 4 shows that the stored record was not
    // overwritten.
    EXPECT_EQ(players.FindPlayer(L"ANNA").level, 4);
}

TEST_F(MenuActions, AStoredPlayerPickedOnTheContinuePagePlaysTheirLevel)
{
    // After the name come score, level, lives and gems: BOB's 700, 3, 1 and 5 are the values
    // expected of the picked game below. Rows count from 0, so row 1 is BOB.
    StorePlayer(L"ANNA", 100, 4, 2, 0);
    StorePlayer(L"BOB", 700, 3, 1, 5);
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_CONTINUE),
        {When(
             "the continue page", [](WatchedGame& game) { return OnPage(game, MENU_CONTINUE); },
             [this](WatchedGame&) { Tap(PlayerRow(1)); }),
         Then("the pick",
              [](WatchedGame& game) {
                  LevelController& picked = game.Game();
                  EXPECT_EQ(picked.state, STATE_PLAYING);
                  EXPECT_EQ(picked.level, 3);
                  EXPECT_EQ(picked.score, 700);
                  EXPECT_EQ(picked.lives, 1);
                  EXPECT_EQ(picked.gemsCollected, 5);
                  EXPECT_FALSE(picked.gameFinished);
                  EXPECT_TRUE(picked.levelMapLoaded);
                  EXPECT_EQ(std::wstring(game.GameMenu().playerName), L"BOB");
              })},
    }));
}

TEST_F(MenuActions, ResumeGoesOnWithThePlayerRestoredAtStartUp)
{
    // No game is played before the resume. BOB is the current player in the settings, so his
    // stored level must already be set up at start-up, with marbles queued for launch.
    StorePlayer(L"BOB", 700, 3, 1, 5);
    Settings().Save(50, 50, true, true, true, L"BOB");
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_CONTINUE),
        {When(
             "the continue page", [](WatchedGame& game) { return OnPage(game, MENU_CONTINUE); },
             [this](WatchedGame&) { Tap(ResumeLine()); }),
         Then("the resume",
              [](WatchedGame& game) {
                  EXPECT_EQ(game.Game().state, STATE_PLAYING);
                  EXPECT_EQ(game.Game().level, 3);
                  EXPECT_EQ(game.Game().score, 700);
                  EXPECT_FALSE(game.Game().launchQueue.empty());
              })},
    }));
}

TEST_F(MenuActions, ResumeWithoutAGameGoesBackToTheContinuePage)
{
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_CONTINUE),
        {When(
             "the continue page", [](WatchedGame& game) { return OnPage(game, MENU_CONTINUE); },
             [this](WatchedGame&) { Tap(ResumeLine()); }),
         Then("the tap",
              [](WatchedGame& game) {
                  // With no player stored and no game begun there is nothing to resume, and the
                  // tap must not start play.
                  EXPECT_EQ(game.Game().state, STATE_MENU);
                  EXPECT_EQ(game.GameMenu().page, MENU_CONTINUE);
              })},
    }));
}

TEST_F(MenuActions, AFinishedPlayerChoosesAFreeLevelOnTheScoreTable)
{
    StorePlayer(L"ZOE", 90000, 66, 2, 40);
    Settings().Save(50, 50, true, true, true, L"ZOE");
    // Stays -1 until a point of the wanted level is found, which also serves as the stop signal
    // for the search.
    int picked = -1;
    Play(Join({
        {SkipLogos(), MenuSettled()},
        TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
        {TapOn(MENU_GAME_MODE, BUTTON_FREE_GAME),
         Then("the level choice",
              [](WatchedGame& game) {
                  EXPECT_EQ(game.Game().state, STATE_SCORE_TABLE);
                  // Counted from 0, and stepped once in the frame after the tap.
                  EXPECT_EQ(game.Game().scoreTableTicks, 2);
              }),
         When(
             "the choice takes taps", [](WatchedGame& game) { return game.Game().scoreTableTicks > 100; },
             [&](WatchedGame& game) {
                 // Asks the game itself which level lies under each second pixel, row by row, so
                 // the test holds no coordinates of the pyramid. Both loops test picked, so the
                 // search ends at the first hit and makes a single tap.
                 for (int y = 0; y < 480 && picked == -1; y += 2)
                     for (int x = 0; x < 640 && picked == -1; x += 2)
                         if (game.Game().PyramidLevelAt(x, y) == 7) {
                             picked = 7;
                             Tap(x, y);
                         }
             }),
         Then("the level picked",
              [](WatchedGame& game) {
                  EXPECT_EQ(game.Game().state, STATE_PLAYING);
                  EXPECT_EQ(game.Game().level, 7);
                  // A free level starts with its own score and lives, not with ZOE's stored 90000
                  // and 2.
                  EXPECT_EQ(game.Game().score, 0);
                  EXPECT_EQ(game.Game().lives, 3);
                  EXPECT_TRUE(game.Game().levelMapLoaded);
              })},
    }));
    EXPECT_EQ(picked, 7);
}

}  // namespace
