// Whole games through the program as a player plays them: a new game from the menu through the
// first level by taps alone to the score table and into the second level; a game lost to its game
// over and into the hall of fame.

#include "tests/app/GameRun.h"
#include "tests/app/LevelZeroPlayer.h"

#include "store/HallOfFame.h"
#include "store/PlayerList.h"

#include <cwchar>

namespace {

class PlayThrough : public GameRun {};

TEST_F(PlayThrough, ANewGameFromTheMenuThroughTheFirstLevelToTheScoreTableAndIntoTheNext)
{
    int taps = 0;
    Play(Join({NewGamePlaying("ADA"),
               {When(
                    "the first level played",
                    [&](WatchedGame& game) {
                        if (game.Game().messageId == 0) {
                            if (std::optional<BoardPoint> tap = LevelZeroPlayer::NextTap(game.Game())) {
                                Tap(tap->x, tap->y);
                                ++taps;
                            }
                        }
                        return game.Game().messageId != 0;
                    },
                    [](WatchedGame& game) {
                        EXPECT_EQ(game.Game().messageId, MSG_LEVEL_UP);
                        EXPECT_EQ(game.Game().level, 1);
                        EXPECT_GT(game.Game().score, 0);
                    }),
                // After its first 50 draws the message moves on at a tap.
                When(
                    "the message shown a while",
                    [](WatchedGame& game) {
                        return game.Game().drawTicks > static_cast<DWORD>(game.Game().messageStartTick) + 60;
                    },
                    [this](WatchedGame&) { Tap(320, 240); }),
                WhenState(STATE_SCORE_TABLE),
                When(
                    "the score table takes taps", [](WatchedGame& game) { return game.Game().scoreTableTicks > 100; },
                    [this](WatchedGame&) { Tap(320, 240); }),
                WhenState(STATE_PLAYING,
                          [](WatchedGame& game) {
                              EXPECT_EQ(game.Game().level, 1);
                              EXPECT_EQ(game.Game().lives, 3);
                              EXPECT_FALSE(game.Game().launchQueue.empty());
                          })}}),
         60000);

    EXPECT_GE(taps, 3);  // a quarter turn for each of the disc's other three slots
    PlayerList players;
    players.Load();
    EXPECT_EQ(players.FindPlayer(L"ADA").level, 1);
}

TEST_F(PlayThrough, AGameLostToItsGameOverEntersTheHallOfFame)
{
    // Nobody plays: marbles wait on the rail until they explode, and the level is lost.
    Play(Join({NewGamePlaying("LOU"),
               {Then("one life left", [](WatchedGame& game) { game.Game().lives = 1; }),
                When(
                    "the level lost",
                    [](WatchedGame& game) {
                        return game.Game().messageId == MSG_NOT_ENOUGH_COLOURS ||
                               game.Game().messageId == MSG_NOT_ENOUGH_MARBLES;
                    },
                    [](WatchedGame& game) { EXPECT_EQ(game.Game().lives, 0); }),
                When(
                    "the game-over message", [](WatchedGame& game) { return game.Game().messageId == MSG_GAME_OVER; },
                    [](WatchedGame& game) { EXPECT_EQ(game.Game().level, -1); }),
                WhenState(STATE_MENU,
                          [](WatchedGame& game) {
                              EXPECT_EQ(game.GameMenu().page, MENU_HALL_OF_FAME);
                              EXPECT_EQ(game.Game().messageId, 0);
                          })}}),
         200000);

    HallOfFame hall;
    hall.Load();
    ASSERT_GE(hall.last, 0);
    EXPECT_EQ(std::wstring(hall.entries[0].name), L"LOU");
    PlayerList players;
    players.Load();
    EXPECT_EQ(players.FindPlayer(L"LOU").name[0], L'\0');
}

}  // namespace
