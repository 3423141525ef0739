// Faults of the game's frame and tap handling that the program mends, each by its own case: the
// menu stays usable after a key during a won game's end; the paces hold at any tick count; a
// message left behind never ends a game that starts later; the hall of fame gets the game's score
// and a finished player keeps their record; the continue start takes the stored progress as it now
// is and the picked player's own status; a resume adds nothing to the level's lists and is no tap
// on the board; the won game's score is entered once; the first draw of a level comes before its
// first tick; the instructions before a game are drawn while an old message is kept.

#include "tests/app/GameRun.h"
#include "tests/app/InstructionsDraws.h"

#include "os/SystemClock.h"
#include "store/HallOfFame.h"
#include "store/PlayerList.h"
#include "store/Settings.h"

#include <cstring>
#include <ostream>
#include <string>

namespace {

// Plays whole games on the headless backend and checks what the level controller, the menu, the
// hall of fame and the players file hold afterwards. A case first writes players and settings,
// since the program is created inside Play, then joins lists of steps into one scenario. Play runs
// one step a frame at most, so a tap or key given in one step has reached the program by the time
// the next is tried. Steps may also change the running game directly, to set up a won level, a
// kept message or a stale flag without playing up to it. Checks stand either in a step, for a
// state that passes, or after Play, for what has been stored.
constexpr uint64_t kMs = 1000;

class GameFaults : public GameRun {
protected:
    // Counts the entries that have both this name and this score, so a test can tell a missing
    // entry (0) from one made twice (2). The hall is loaded anew at each call and shows what has
    // been saved by then, even while the program is still running.
    static int HallEntries(const WCHAR* name, int score)
    {
        HallOfFame hall;
        hall.Load();
        int found = 0;
        // The index in last is itself an entry, hence the <=; with last at -1 nothing is looked
        // at.
        for (int i = 0; i <= hall.last; ++i)
            found += std::wcscmp(hall.entries[i].name, name) == 0 && hall.entries[i].score == score;
        return found;
    }
    // As the tick that wins level 65 leaves the game.
    static void WinTheLastLevel(LevelController& game)
    {
        game.level = 66;
        game.gameFinished = true;
        // Starting at the current draw count gives the message an age of 0, so its whole run is
        // still ahead.
        ShowMessage(game, MSG_GAME_WON, static_cast<int>(game.drawTicks));
    }
    // The level picked on the score table, with what happens on the table before.
    std::vector<ScenarioStep> FreeLevel(int level, std::function<void(WatchedGame&)> beforeTap = nullptr) const
    {
        // The table gets its tap only after its counter has passed 100. beforeTap runs in the same
        // frame as that tap, so what it sets up is still in place when the program receives the
        // tap.
        return Join({TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
                     {TapOn(MENU_GAME_MODE, BUTTON_FREE_GAME),
                      When(
                          "the choice takes taps", [](WatchedGame& game) { return game.Game().scoreTableTicks > 100; },
                          [this, level, beforeTap](WatchedGame& game) {
                              // Without a callback the std::function is empty, and calling it
                              // would throw.
                              if (beforeTap)
                                  beforeTap(game);
                              TapPyramid(game, level);
                          })}});
    }
    // Finds the place of a level by asking the game's own hit test point by point, so the tests
    // hold no coordinates of the pyramid. The first hit in row order is tapped.
    void TapPyramid(WatchedGame& game, int level) const
    {
        // Steps of 2 keep both coordinates even. Tap halves them, so an odd point such as 201
        // would arrive as 100, which stands for 200, and could miss a place that was found only at
        // 201.
        for (int y = 0; y < 480; y += 2)
            for (int x = 0; x < 640; x += 2)
                if (game.Game().PyramidLevelAt(x, y) == level) {
                    Tap(x, y);
                    return;
                }
        // The failure is recorded here, next to its cause; without a tap the following step would
        // then wait until the frame limit.
        ADD_FAILURE() << "no place of level " << level;
    }
    // The virtual clock counts 1000 units to the millisecond, while the tests think in tick
    // counts. Call it before Play, so that the program starts with this time.
    static void StartClockAt(uint64_t milliseconds) { SystemClock::Instance().UseVirtualTime(milliseconds * kMs); }
};

TEST_F(GameFaults, AKeyDuringTheEndOfAWonGameLeavesAMenuThatTakesTaps)
{
    // The key comes 5 frames after the win, while the game-won message is still fresh. Reaching
    // the game mode page afterwards proves that the menu's buttons work, as it takes two taps on
    // the main page.
    Play(Join({NewGamePlaying("WIN"),
               {Then("the last level won", [](WatchedGame& game) { WinTheLastLevel(game.Game()); }), After(5),
                Then("a key", [this](WatchedGame&) { Key(); }), MenuSettled()},
               TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
               {When("the game mode page", [](WatchedGame& game) { return OnPage(game, MENU_GAME_MODE); })}}));
}

TEST_F(GameFaults, TapsOnTheBoardDuringTheEndOfAWonGameAreIgnored)
{
    // The win is set directly on a running level 0. Sixty draws later the message is well under
    // way, and the tap falls on the board beneath it.
    Play(Join({NewGamePlaying("WIN"),
               {Then("the last level won", [](WatchedGame& game) { WinTheLastLevel(game.Game()); }),
                When(
                    "60 draws of the message",
                    [](WatchedGame& game) {
                        return game.Game().drawTicks > static_cast<DWORD>(game.Game().messageStartTick) + 60;
                    },
                    [this](WatchedGame&) { Tap(200, 200); }),
                Then("the tap", [](WatchedGame& game) {
                    // This step runs a frame after the tap at the earliest, so the program has
                    // already received it.
                    EXPECT_EQ(game.Game().state, STATE_PLAYING);
                    EXPECT_EQ(game.Game().messageId, MSG_GAME_WON);
                })}}));
}

TEST_F(GameFaults, TheScoreTableStepsWithATickCountAboveTwoToThe31)
{
    // Level 66 marks a player who has won every level.
    StorePlayer(L"ZOE", 900, 66, 2, 0);
    Settings().Save(50, 50, true, true, true, L"ZOE");
    // 3,000,000,000 lies above 2,147,483,648, so the tick count read as a signed 32-bit number
    // would be 3,000,000,000 - 4,294,967,296 = -1,294,967,296. A pace reckoned with such a number
    // may never come due.
    StartClockAt(3'000'000'000ull);
    // A counter that stands still shows up as a failure of Run, because the last step is not
    // reached within the 2000 frames.
    Play(Join({{SkipLogos(), MenuSettled()},
               TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
               {TapOn(MENU_GAME_MODE, BUTTON_FREE_GAME), WhenState(STATE_SCORE_TABLE),
                When("the counter past 100", [](WatchedGame& game) { return game.Game().scoreTableTicks > 100; })}}),
         2000);
}

// The time stamps of one pace as they change, frame by frame.
struct PaceLog {
    // Meant to be called once a frame. A stamp that has not changed since the last call is the
    // same draw or tick and is not logged again.
    void Look(DWORD stamp)
    {
        // Zero stands for a stamp not yet set and would make a false first gap.
        if (stamp != last && stamp != 0)
            stamps.push_back(stamp);
        last = stamp;
    }
    // Checks that neighbouring stamps lie between period and period + 10 milliseconds apart, and
    // that the log really crosses the wrap.
    void ExpectPace(DWORD period, const char* what) const
    {
        // With too few stamps the loop would prove little or nothing. ASSERT leaves this method
        // only, not the test that called it.
        ASSERT_GT(stamps.size(), 10u) << what;
        bool wrapped = false;
        for (size_t i = 1; i < stamps.size(); ++i) {
            // Unsigned subtraction gives the right gap across the wrap too: from 0xFFFFFFF0 to
            // 0x00000014 it is 0x24, that is 36, which fits a period of 35.
            const DWORD gap = stamps[i] - stamps[i - 1];
            EXPECT_GE(gap, period) << what << " at " << stamps[i];
            EXPECT_LE(gap, period + 10) << what << " at " << stamps[i];
            // A later stamp is smaller than the one before it only where the count went over the
            // top.
            wrapped = wrapped || stamps[i] < stamps[i - 1];
        }
        // Without this a run whose log began after the wrap would pass and show nothing about it.
        EXPECT_TRUE(wrapped) << what;
    }
    // The stamp of the previous call, 0 before the first.
    DWORD last = 0;
    std::vector<DWORD> stamps;
};

TEST_F(GameFaults, TheMenuKeepsItsPaceAcrossTheWrapOfTheTickCount)
{
    // The count starts 800 ms before it returns to 0, which must be enough for the menu to settle,
    // as the log begins only then.
    StartClockAt(0x1'0000'0000ull - 800);
    PaceLog draws;
    // The condition doubles as the sampler: while this step is the awaited one, Run asks it after
    // every frame.
    Play({SkipLogos(), MenuSettled(), When("a second past the wrap", [&](WatchedGame&) {
              draws.Look(GameApp::lastDrawTime);
              const DWORD now = GetTickCount();
              // The upper bound is needed because the counts before the wrap, near 0xFFFFFFFF, are
              // also above 1000 and would end the scenario at once.
              return now > 1000 && now < 0x8000'0000u;
          })});
    draws.ExpectPace(35, "menu draws");
}

TEST_F(GameFaults, TheBoardAndTheTicksKeepTheirPacesAcrossTheWrapOfTheTickCount)
{
    Settings().Save(50, 50, false, true, true, L"");
    // The lead is longer than for the menu, since a whole new game has to be started and drawn
    // before the wrap.
    StartClockAt(0x1'0000'0000ull - 3000);
    PaceLog draws;
    PaceLog ticks;
    Play(Join({NewGamePlaying("WRAP"), {When("a second past the wrap", [&](WatchedGame&) {
                   draws.Look(GameApp::lastDrawTime);
                   ticks.Look(GameApp::lastTickTime);
                   const DWORD now = GetTickCount();
                   return now > 1000 && now < 0x8000'0000u;
               })}}));
    draws.ExpectPace(35, "board draws");
    ticks.ExpectPace(40, "ticks");
}

// A start of a game made while a message of the last one is kept, and what it leads to.
struct HeldMessageCase {
    // Names the test and also picks the way of starting: the test compares it with Continue and
    // Pyramid, and takes any other name as a resume.
    const char* name;
    int state;  // after the start
};

// Googletest finds this by the type of its argument and prints the name instead of the raw bytes
// of the case.
void PrintTo(const HeldMessageCase& c, std::ostream* out) { *out << c.name; }

class HeldMessage : public GameFaults, public ::testing::WithParamInterface<HeldMessageCase> {};

// Three ways into a game are tried with the same old message held. ZOE has finished, so resuming
// her game leads to the level choice; BOB is the second row of the continue page and goes straight
// into his level.
TEST_P(HeldMessage, IsClearedByTheStartAndEndsNothing)
{
    const std::string start = GetParam().name;
    StorePlayer(L"ZOE", 900, 66, 2, 0);
    StorePlayer(L"BOB", 800, 2, 3, 0);
    Settings().Save(50, 50, true, true, true, L"ZOE");
    auto hold = [](WatchedGame& game) {
        // A level-up message that began long ago, as a key press leaves it.
        game.Game().drawTicks = 5000;
        ShowMessage(game.Game(), MSG_LEVEL_UP, 4000);
    };
    std::vector<ScenarioStep> steps{SkipLogos(), MenuSettled(), Then("a message kept", hold)};
    if (start == "Continue")
        steps = Join({steps, ContinuePlayer(1)});
    else if (start == "Pyramid")
        steps = Join({steps, FreeLevel(3, hold)});
    else
        steps = Join({steps, Resume()});
    // The message must be gone in the first frame that shows the new state, not some frames later.
    steps.push_back(WhenState(GetParam().state, [](WatchedGame& game) {
        EXPECT_EQ(game.Game().messageId, 0);
        EXPECT_EQ(game.Game().messageStartTick, 0);
    }));
    // A message that still had an effect would have changed the state within these frames.
    // GetParam is static, which is why the lambda needs no capture for it.
    steps.push_back(After(600));
    steps.push_back(Then("600 frames later", [](WatchedGame& game) {
        EXPECT_EQ(game.Game().state, GetParam().state);
        EXPECT_EQ(game.Game().messageId, 0);
    }));
    Play(steps);
}

INSTANTIATE_TEST_SUITE_P(Starts, HeldMessage,
                         ::testing::Values(HeldMessageCase{"Continue", STATE_PLAYING},
                                           HeldMessageCase{"Pyramid", STATE_PLAYING},
                                           HeldMessageCase{"ResumeToTheLevelChoice", STATE_SCORE_TABLE}),
                         [](const ::testing::TestParamInfo<HeldMessageCase>& info) { return info.param.name; });

// How a game over ends: by a tap on its message, or by itself after 200 draws.
struct GameOverCase {
    const char* name;
    bool byTap;
    bool finished;  // the player had won every level before
};

void PrintTo(const GameOverCase& c, std::ostream* out) { *out << c.name; }

class GameOver : public GameFaults, public ::testing::WithParamInterface<GameOverCase> {};

// The lost game is set up by hand in the middle of a level, then the message is left to a tap or
// to its own end. What the menu shows is checked at once, the files only after the program has
// closed.
TEST_P(GameOver, EntersTheGamesScoreEmptiesTheNameAndRemovesThePlayerUnlessTheirGameWasFinished)
{
    const GameOverCase& c = GetParam();
    // The level decides whether the player counts as finished: 66 for one who has won everything,
    // 4 for one still under way.
    StorePlayer(L"ANNA", 100, c.finished ? 66 : 4, 1, 0);
    Settings().Save(50, 50, true, true, true, L"ANNA");
    std::vector<ScenarioStep> steps{SkipLogos(), MenuSettled()};
    // A finished player's resume ends at the level choice instead of a level, so that case picks
    // level 5 on the pyramid.
    steps = Join({steps,
                  c.finished ? FreeLevel(5) : Resume(),
                  {When(
                      "the board drawn",
                      [](WatchedGame& game) { return game.Game().state == STATE_PLAYING && game.Game().drawTicks > 0; },
                      [](WatchedGame& game) {
                          // The lost level's follow-up, with a stale pick on the menu.
                          LevelController& lost = game.Game();
                          lost.score = 4321;
                          lost.lives = 0;
                          lost.level = -1;
                          game.GameMenu().playerLevel = -1;
                          // A decoy: if the menu's picked score were entered instead of the game's
                          // own, the hall would show 17 and not 4321.
                          game.GameMenu().pickedScore = 17;
                          ShowMessage(lost, MSG_GAME_OVER, static_cast<int>(lost.drawTicks));
                      })}});
    // A few frames pass so that the tap meets a message that is already up. Without a tap no step
    // is added, and the next one simply waits for the message to run out.
    if (c.byTap)
        steps.push_back(After(3));
    if (c.byTap)
        steps.push_back(Then("a tap", [this](WatchedGame&) { Tap(300, 300); }));
    steps.push_back(WhenState(STATE_MENU, [](WatchedGame& game) {
        EXPECT_EQ(game.GameMenu().page, MENU_HALL_OF_FAME);
        EXPECT_EQ(game.Game().messageId, 0);
        // The next name entry starts empty, and the removed player is no current one to save.
        EXPECT_EQ(std::wstring(game.GameMenu().playerName), L"");
        EXPECT_EQ(std::wstring(game.Game().playerName), L"");
    }));
    Play(steps);

    EXPECT_EQ(HallEntries(L"ANNA", 4321), 1);
    EXPECT_EQ(HallEntries(L"ANNA", 17), 0);
    // Level 0 is what the lookup gives for a player who is not in the file.
    EXPECT_EQ(Stored(L"ANNA").level, c.finished ? 66 : 0);
    // The application object outlives Play, so the menu's own list can be checked beside the file:
    // the removed player must be gone from both.
    EXPECT_EQ(app->GameMenu().players.FindPlayer(L"ANNA").name[0] != L'\0', c.finished);
}

INSTANTIATE_TEST_SUITE_P(Ends, GameOver,
                         ::testing::Values(GameOverCase{"ByATap", true, false}, GameOverCase{"ByItself", false, false},
                                           GameOverCase{"ByATapAfterAFinishedGame", true, true},
                                           GameOverCase{"ByItselfAfterAFinishedGame", false, true}),
                         [](const ::testing::TestParamInfo<GameOverCase>& info) { return info.param.name; });

// The same player is continued twice in one run. Between the two the record is changed in score,
// level and gems, so each of the three checks at the end would show a value left over from the
// first read.
TEST_F(GameFaults, TheContinueStartTakesTheProgressStoredSinceTheMenuReadThePlayers)
{
    StorePlayer(L"BOB", 800, 2, 3, 0);
    Play(Join({{SkipLogos(), MenuSettled()},
               ContinuePlayer(0),
               {WhenState(STATE_PLAYING,
                          [this](WatchedGame& game) {
                              // Level 2 won: the level controller stores the next one.
                              game.Game().players->Load();
                              // Stands for the win of level 2: the record moves to level 3 with
                              // 1900 points and 2 gems, while the menu read 800 points and level 2
                              // at the start.
                              game.Game().players->StorePlayer(L"BOB", 1900, 3, 3, 2);
                              // The key leaves the level for the menu within the same run, as a
                              // restart would read the players afresh.
                              Key();
                          }),
                MenuSettled()},
               ContinuePlayer(0),
               {WhenState(STATE_PLAYING, [](WatchedGame& game) {
                   EXPECT_EQ(game.Game().level, 3);
                   EXPECT_EQ(game.Game().score, 1900);
                   EXPECT_EQ(game.Game().gemsCollected, 2);
               })}}));
}

TEST_F(GameFaults, APlayerPickedOnTheContinuePageHasTheirOwnFinishedStatusAndALevelThatCanEnd)
{
    StorePlayer(L"ZOE", 900, 66, 2, 0);
    StorePlayer(L"BOB", 800, 2, 3, 0);
    Settings().Save(50, 50, true, true, true, L"ZOE");
    Play(Join({{SkipLogos(), MenuSettled(),
                Then("a stale map flag",
                     [](WatchedGame& game) {
                         // The starting condition: only if ZOE's finished status is really set
                         // does the check for false after picking BOB mean anything.
                         EXPECT_TRUE(game.Game().gameFinished);
                         // With the flag down beforehand, finding it up later shows that the start
                         // itself loaded the map.
                         game.Game().levelMapLoaded = false;
                     })},
               ContinuePlayer(1),
               {WhenState(STATE_PLAYING, [](WatchedGame& game) {
                   EXPECT_EQ(game.Game().level, 2);
                   EXPECT_FALSE(game.Game().gameFinished);
                   EXPECT_TRUE(game.Game().levelMapLoaded);
               })}}));
}

// The counterpart for a start from the pyramid: the flag is lowered on the menu and must be up
// again in the first frame of level 4.
TEST_F(GameFaults, APyramidStartReadsItsMapIntoALevelThatCanEnd)
{
    StorePlayer(L"ZOE", 900, 66, 2, 0);
    Settings().Save(50, 50, true, true, true, L"ZOE");
    Play(Join({{SkipLogos(), MenuSettled(),
                Then("a stale map flag", [](WatchedGame& game) { game.Game().levelMapLoaded = false; })},
               FreeLevel(4),
               {WhenState(STATE_PLAYING, [](WatchedGame& game) {
                   EXPECT_EQ(game.Game().level, 4);
                   EXPECT_TRUE(game.Game().levelMapLoaded);
               })}}));
}

TEST_F(GameFaults, ResumingALevelUnderWayAddsNothingToItsLists)
{
    StorePlayer(L"GEM", 0, 13, 3, 0);
    Settings().Save(50, 50, true, true, true, L"GEM");
    // Declared before Play because the steps hold a reference to it and run inside that call.
    GemCountList wanted;
    Play(Join({{SkipLogos(), MenuSettled()},
               Resume(),
               {WhenState(STATE_PLAYING), After(30),
                Then("a key",
                     [&](WatchedGame& game) {
                         // Taken in the frame of the key, as the measure for the list after the
                         // resume.
                         wanted = game.Game().gemCounts;
                         // An empty list would make the comparison pass without showing anything.
                         EXPECT_FALSE(wanted.empty());
                         Key();
                     }),
                MenuSettled()},
               Resume(),
               {WhenState(STATE_PLAYING, [&](WatchedGame& game) {
                   // The sizes must agree before the loop indexes both lists. ASSERT leaves only
                   // this lambda; the scenario goes on.
                   ASSERT_EQ(game.Game().gemCounts.size(), wanted.size());
                   for (size_t i = 0; i < wanted.size(); ++i)
                       EXPECT_EQ(game.Game().gemCounts[i].count, wanted[i].count);
               })}}));
}

// The tap on the resume line lies over a board cell. A disc is put there with angle 0, so a tap
// passed on to the board would show as a turned disc.
TEST_F(GameFaults, TheResumingTapIsNoTapOnTheBoard)
{
    StorePlayer(L"BOB", 800, 2, 3, 0);
    Settings().Save(50, 50, true, true, true, L"BOB");
    Play(
        Join({{SkipLogos(), MenuSettled()},
              Resume(),
              {WhenState(STATE_PLAYING), After(30),
               Then("a disc under the resume line",
                    [this](WatchedGame& game) {
                        // The line lies over cell (4, 2).
                        CellRecord& cell = game.Game().board[4][2];
                        cell.ground = D_OFF;
                        cell.discAngle = 0;
                        cell.completionCountdown = 20;
                        // With no balls left, none can reach the disc and change it before the
                        // check.
                        game.Game().balls.clear();
                        Key();
                    }),
               MenuSettled()},
              Resume(),
              {WhenState(STATE_PLAYING, [](WatchedGame& game) { EXPECT_EQ(game.Game().board[4][2].discAngle, 0); })}}));
}

// The score is looked up at three moments: none while the game-over picture shows, one at the
// level choice, and still one after 200 more frames.
TEST_F(GameFaults, TheWonGamesScoreIsEnteredOnceWhenItsEndGivesWayToTheLevelChoice)
{
    Play(Join({NewGamePlaying("WIN"),
               {Then("the last level won",
                     [](WatchedGame& game) {
                         game.Game().score = 77777;
                         WinTheLastLevel(game.Game());
                     }),
                When(
                    "the game-over picture", [](WatchedGame& game) { return game.Game().messageId == MSG_GAME_OVER; },
                    [](WatchedGame&) { EXPECT_EQ(HallEntries(L"WIN", 77777), 0); }),
                WhenState(STATE_SCORE_TABLE, [](WatchedGame&) { EXPECT_EQ(HallEntries(L"WIN", 77777), 1); }),
                After(200)}}),
         6000);
    // Counted again after the program has closed, so an entry added on the way out would show as
    // well.
    EXPECT_EQ(HallEntries(L"WIN", 77777), 1);
    EXPECT_TRUE(app->Game().gameFinished);
}

// A won game's closing pictures cut short, and what the player does next.
enum class AfterTheKey { Resume, NewGame, Exit, NoKeyTheProgramCloses };

struct ClosingCase {
    const char* name;
    bool onTheWave;  // the key comes on the game-over picture's wave, else on the game-won message
    AfterTheKey next;
};

void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class ClosingCutShort : public GameFaults, public ::testing::WithParamInterface<ClosingCase> {};

// The closing pictures are broken off before the score has been entered in the normal way, and
// each way on from there must still lead to exactly one entry.
TEST_P(ClosingCutShort, StillEntersTheWonGamesScoreOnce)
{
    const ClosingCase& c = GetParam();
    std::vector<ScenarioStep> steps =
        Join({NewGamePlaying("WIN"),
              {Then("the last level won",
                    [](WatchedGame& game) {
                        game.Game().score = 77777;
                        WinTheLastLevel(game.Game());
                    }),
               When(
                   "the picture",
                   [&c](WatchedGame& game) {
                       // The effect alone would not do, as ShowMessage gives the game-won message
                       // the wave too; the message number tells the two pictures apart.
                       return c.onTheWave
                                  ? game.Game().messageId == MSG_GAME_OVER && game.Game().messageEffect == EFFECT_WAVE
                                  : game.Game().drawTicks > static_cast<DWORD>(game.Game().messageStartTick) + 60;
                   },
                   [this, &c](WatchedGame&) {
                       // Without a key this is the last step, so Run closes the program in the
                       // same frame, with the message still showing.
                       if (c.next != AfterTheKey::NoKeyTheProgramCloses)
                           Key();
                   })}});
    // The game is won, so its resume leads to the level choice. The 400 frames leave time for a
    // second entry to appear.
    if (c.next == AfterTheKey::Resume)
        steps = Join({steps, {MenuSettled()}, Resume(), {WhenState(STATE_SCORE_TABLE), After(400)}});
    // The three backspaces match the letters of WIN, so a name still standing on the entry page
    // cannot run into the new one.
    if (c.next == AfterTheKey::NewGame)
        steps = Join({steps,
                      {MenuSettled()},
                      TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
                      TapTwiceOn(MENU_GAME_MODE, BUTTON_STEPPING_STONES),
                      TypeOn("\b\b\bNEW\n"),
                      {WhenState(STATE_HELP_NEW_GAME, [this](WatchedGame&) { Tap(320, 300); }),
                       WhenState(STATE_PLAYING), After(400)}});
    // Here the program must end by its own exit button, hence PlayToTheEnd, which does not close
    // it after the last step.
    if (c.next == AfterTheKey::Exit)
        EXPECT_EQ(PlayToTheEnd(Join({steps, {MenuSettled()}, TapTwiceOn(MENU_MAIN, BUTTON_EXIT)}), 8000), S_OK);
    else
        Play(steps, 8000);

    // Zero would mean that the cut lost the score, two that a later step entered it again.
    EXPECT_EQ(HallEntries(L"WIN", 77777), 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, ClosingCutShort,
                         ::testing::Values(ClosingCase{"AKeyOnTheGameWonMessageThenResume", false, AfterTheKey::Resume},
                                           ClosingCase{"AKeyOnTheWaveThenResume", true, AfterTheKey::Resume},
                                           ClosingCase{"AKeyOnTheGameWonMessageThenANewGame", false,
                                                       AfterTheKey::NewGame},
                                           ClosingCase{"AKeyOnTheWaveThenExit", true, AfterTheKey::Exit},
                                           ClosingCase{"TheProgramClosedDuringTheGameWonMessage", false,
                                                       AfterTheKey::NoKeyTheProgramCloses}),
                         [](const ::testing::TestParamInfo<ClosingCase>& info) { return info.param.name; });

// The look comes after every frame, so the first one in STATE_PLAYING cannot be missed. One draw
// by then shows that the board was not left waiting for its pace.
TEST_F(GameFaults, TheFirstFrameOfANewLevelDrawsTheWholeBoardBeforeAnyTick)
{
    // NewGameSteps ends at the name and has no tap for the instructions, so this start has to
    // reach STATE_PLAYING without them.
    Settings().Save(50, 50, false, true, true, L"");
    Play(Join({NewGameSteps("NEW"),
               {When(
                   "the game's first frame", [](WatchedGame& game) { return game.Game().state == STATE_PLAYING; },
                   [&](WatchedGame& game) {
                       EXPECT_EQ(game.Game().drawTicks, 1u);
                       EXPECT_EQ(game.Game().playFrames, 1);
                   })}}));
}

TEST_F(GameFaults, TheFirstFrameAfterAResumeDrawsTheWholeBoardBeforeAnyTick)
{
    StorePlayer(L"BOB", 800, 2, 3, 0);
    Settings().Save(50, 50, true, true, true, L"BOB");
    DWORD drawsAtKey = 0;
    Play(Join(
        {{SkipLogos(), MenuSettled()},
         Resume(),
         {WhenState(STATE_PLAYING), After(30),
          Then("a key",
               [&](WatchedGame& game) {
                   // Noted in the frame of the key, which the program receives before its next
                   // frame.
                   drawsAtKey = game.Game().drawTicks;
                   Key();
               }),
          MenuSettled()},
         TapTwiceOn(MENU_MAIN, BUTTON_CONTINUE),
         // Right after a menu draw, whose time stamp the board shares.
         {When(
              "a draw of the continue page",
              [](WatchedGame& game) { return OnPage(game, MENU_CONTINUE) && GameApp::lastDrawTime == GetTickCount(); },
              [this](WatchedGame&) { Tap(ResumeLine()); }),
          WhenState(STATE_PLAYING, [&](WatchedGame& game) { EXPECT_EQ(game.Game().drawTicks, drawsAtKey + 1); })}}));
}

// The key leaves the message in the level controller while a new game is chosen on the menu. If
// the kept message held back the instructions, the last step would never be ready and the frame
// limit would fail the test.
TEST_F(GameFaults, TheInstructionsBeforeANewGameAreDrawnWhileAnOldMessageIsKept)
{
    InstructionsDraws draws;
    Play(Join({NewGamePlaying("OLD"),
               {Then("a level-up message",
                     [this](WatchedGame& game) {
                         ShowMessage(game.Game(), MSG_LEVEL_UP, static_cast<int>(game.Game().drawTicks));
                         Key();
                     })},
               Join({{MenuSettled()},
                     TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
                     TapTwiceOn(MENU_GAME_MODE, BUTTON_STEPPING_STONES),
                     TypeOn("NEW")}),
               {When(
                    "ENTER", [](WatchedGame& game) { return OnPage(game, MENU_NAME_ENTRY); },
                    [&, this](WatchedGame& game) {
                        // The picture the instructions come over.
                        draws.Keep(game);
                        Tap(KeyMiddle(game.GameMenu(), '\n'));
                    }),
                When(
                    "the first draw of the instructions",
                    [&](WatchedGame& game) { return draws.Drew(game) && game.Game().state == STATE_HELP_NEW_GAME; },
                    [&](WatchedGame& game) { EXPECT_EQ(game.Game().messageId, MSG_LEVEL_UP); })}}));
}

}  // namespace
