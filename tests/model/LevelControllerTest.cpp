/*
 * Plays levels of a controller against the game folder's maps and compares board, messages, sound
 * cues and the player record with what the rules demand. The tests write controller fields
 * directly, then call Update for a game tick and Draw, with a null target, for a frame. Draw also
 * moves the clock that messages are timed by, so tests that expect a level to end draw once before
 * the first Update. Results are read from the controller and, for records, from storage through a
 * new PlayerList. The order of setup matters: a loaded map belongs to the level set before
 * loading, and changing the level afterwards leaves the board as it is.
 */
#include "tests/model/GameFolder.h"

#include "model/LevelMap.h"
#include "model/PyramidPlaces.h"
#include "store/PlayerList.h"
#include "store/Settings.h"
#include "view/GraphicsBank.h"
#include "view/Menu.h"

#include <cwchar>
#include <filesystem>

namespace {

class LevelControllerTest : public GameFolder {
protected:
    // A game under way for player "ANNA" at the given level.
    std::unique_ptr<LevelController> PlayLevel(int level, int lives = 3)
    {
        // Level and lives are written after StartNewGame, because that call puts the level back to
        // 0 and loads the first map. LoadCurrentLevel then replaces that map with the one for the
        // requested level. The name is needed for the tests that look up a stored record.
        auto controller = MakeController();
        std::wcscpy(controller->menu->playerName, L"ANNA");
        controller->StartNewGame();
        controller->level = level;
        controller->lives = lives;
        controller->LoadCurrentLevel();
        return controller;
    }

    // A new PlayerList is loaded for every call, so the answer comes from storage and not from the
    // controller's memory. A player without a record comes back with an empty name, which is how
    // the tests below recognise that nothing was stored.
    PlayerRecord StoredRecord(const wchar_t* name)
    {
        PlayerList players;
        players.Load();
        return players.FindPlayer(name);
    }
};

}  // namespace

TEST_F(LevelControllerTest, ANewProgramWithoutAPlayerHasNoGame)
{
    auto controller = MakeController();
    EXPECT_EQ(controller->state, STATE_INTRO);
    // Level -1 stands for no game, in the controller and in the menu alike; level 0 is already the
    // first playable one.
    EXPECT_EQ(controller->level, -1);
    EXPECT_EQ(controller->lives, 3);
    EXPECT_EQ(controller->menu->playerLevel, -1);
    EXPECT_FALSE(controller->gameFinished);
    EXPECT_TRUE(controller->arrowHintsDismissed);
    EXPECT_EQ(controller->messageAlpha, 255);
    EXPECT_EQ(controller->scoreTableTicks, 0);
    EXPECT_FALSE(controller->hasDiscHints);
    // The last cell of the 8 by 6 board shows that cells are set up before any map has been
    // loaded.
    EXPECT_EQ(controller->board[7][5].discAngle, 360);
}

TEST_F(LevelControllerTest, TheCurrentPlayerIsRestoredAndAFinishedOneStaysFinished)
{
    {
        // Player and settings are written, and their objects destroyed, before the controller is
        // made, since it picks up the current player while being built. The settings name BORIS,
        // and the player list supplies his score 4500, level 66, 2 lives and 7 gems.
        PlayerList players;
        players.StorePlayer(L"BORIS", 4500, 66, 2, 7);
        Settings settings;
        settings.Load();
        settings.Save(50, 60, false, false, true, L"BORIS");
    }
    auto controller = MakeController();
    EXPECT_STREQ(controller->menu->playerName, L"BORIS");
    EXPECT_EQ(controller->score, 4500);
    EXPECT_EQ(controller->level, 66);
    EXPECT_EQ(controller->lives, 2);
    EXPECT_EQ(controller->gemsCollected, 7);
    EXPECT_EQ(controller->menu->playerLevel, 66);
    // No flag is stored for a finished game: level 66, one past the last level 65, is what marks
    // it.
    EXPECT_TRUE(controller->gameFinished);
    EXPECT_EQ(controller->menu->musicVolume, 50);
    EXPECT_EQ(controller->menu->soundVolume, 60);
    EXPECT_FALSE(controller->graphics->shadows);
}

TEST_F(LevelControllerTest, ANewGameLoadsTheFirstMapAndDealsItsMarbles)
{
    auto controller = MakeController();
    // Stale values in the message fields would make the new game start with an old message half
    // faded, so StartNewGame has to clear them all.
    controller->messageId = MSG_GAME_OVER;  // left by a key press during the last game
    controller->messageStartTick = 900;
    controller->messageAlpha = 40;
    controller->StartNewGame();
    EXPECT_EQ(controller->state, STATE_PLAYING);
    EXPECT_EQ(controller->level, 0);
    EXPECT_EQ(controller->menu->playerLevel, 0);
    EXPECT_EQ(controller->messageId, 0);
    EXPECT_EQ(controller->messageStartTick, 0);
    EXPECT_EQ(controller->messageAlpha, 255);
    EXPECT_EQ(controller->messageAlphaDirection, D_DOWN);
    EXPECT_TRUE(controller->levelMapLoaded);
    EXPECT_EQ(controller->board[4][1].ground, D_OFF);
    EXPECT_EQ(controller->board[4][2].discColour, C_RED);
    // 0x3F has the low six bits set, one for each ordinary colour. The disc lies directly below
    // the rail disc at column 4, row 1, and gets its colours from there.
    EXPECT_EQ(controller->board[4][2].reachMask, 0x3F);
    // The map's whole marble supply has been moved to the launch queue, which is why the supply is
    // empty while eight marbles wait.
    EXPECT_EQ(controller->launchQueue.size(), 8u);
    EXPECT_TRUE(controller->ballSupply.empty());
    EXPECT_EQ(controller->discHints.size(), 2u);
    EXPECT_TRUE(controller->hasDiscHints);
    EXPECT_FALSE(controller->hasArrowHints);

    // With marbles still queued, a tick must find the level neither won nor lost.
    controller->Update();
    EXPECT_EQ(controller->messageId, 0);
}

TEST_F(LevelControllerTest, HintsSitOverTheChangersAndDiscsAndATapOnOneDismissesItsKind)
{
    auto controller = PlayLevel(3);
    ASSERT_EQ(controller->arrowHints.size(), 2u);
    const HintMarker& down = controller->arrowHints[0];
    // The marker is drawn 15 pixels left of and 27 above its hit point: 88 + 15 = 103 and 179 + 27
    // = 206. The second arrow's hit point at 423 is 320 pixels further right, which is four cells
    // of 80.
    EXPECT_EQ(down.drawX, 88);
    EXPECT_EQ(down.drawY, 179);
    EXPECT_EQ(down.hitX, 103);
    EXPECT_EQ(down.hitY, 206);
    EXPECT_EQ(controller->arrowHints[1].hitX, 423);
    ASSERT_EQ(controller->discHints.size(), 1u);
    EXPECT_EQ(controller->discHints[0].hitX, 80);

    // The point is well within reach of the first arrow, 7 and 4 pixels away, so it is the missing
    // draw that makes the tap count for nothing.
    controller->DismissHintMarkers(110, 210);  // before the first draw: nothing
    EXPECT_FALSE(controller->arrowHintsDismissed);
    controller->Draw(nullptr);
    // The reach of an arrow includes offset 35 and ends before 36. The vertical offset stays at 35
    // in both taps, so the horizontal one decides.
    controller->DismissHintMarkers(103 + 36, 206 + 35);
    EXPECT_FALSE(controller->arrowHintsDismissed);
    controller->DismissHintMarkers(103 + 35, 206 + 35);
    EXPECT_TRUE(controller->arrowHintsDismissed);
    EXPECT_FALSE(controller->discHintsDismissed);
    // This tap is 80 pixels right of the disc hint's hit point, so disc hints reach further than
    // the arrows' 35. The two kinds are dismissed independently of each other.
    controller->DismissHintMarkers(160, 160);
    EXPECT_TRUE(controller->discHintsDismissed);

    // A dismissed kind is neither emptied nor rebuilt by the next level.
    controller->LoadCurrentLevel();
    EXPECT_EQ(controller->arrowHints.size(), 2u);
    EXPECT_EQ(controller->discHints.size(), 1u);
}

TEST_F(LevelControllerTest, ThePyramidHitTestFindsEachPlaceAndNothingElse)
{
    auto controller = MakeController();
    // The index in the table is the level number. An offset of 31 across and 35 down still belongs
    // to the same place, and no earlier place may claim that point.
    for (int i = 0; i < PYRAMID_PLACE_COUNT; ++i) {
        const PyramidPlace& place = PYRAMID_PLACES[i];
        EXPECT_EQ(controller->PyramidLevelAt(place.x, place.y), i);
        EXPECT_EQ(controller->PyramidLevelAt(place.x + 31, place.y + 35), i);
    }
    // 32 pixels across is one more than the offset accepted above, so it hits nothing and gives
    // -1.
    EXPECT_EQ(controller->PyramidLevelAt(297 + 32, 49), -1);
    EXPECT_EQ(controller->PyramidLevelAt(0, 0), -1);
}

TEST_F(LevelControllerTest, TooFewMarblesLoseTheLevelWithALifeAndStoreTheRecord)
{
    auto controller = PlayLevel(1);
    controller->Draw(nullptr);
    // A score that differs from the starting one proves that the record is written with the values
    // of the moment the level ends.
    controller->score = 350;
    controller->Update();
    EXPECT_EQ(controller->messageId, MSG_NOT_ENOUGH_MARBLES);
    EXPECT_EQ(controller->messageEffect, EFFECT_WAVE);
    EXPECT_EQ(controller->messageAlpha, 0);
    // The single draw above brought the clock to 1, and the message is stamped with it.
    EXPECT_EQ(controller->messageStartTick, 1);
    EXPECT_EQ(controller->lives, 2);
    EXPECT_EQ(CountCues(*controller, L"LEVELEND_FAILED"), 1);
    const PlayerRecord stored = StoredRecord(L"ANNA");
    EXPECT_EQ(stored.level, 1);
    EXPECT_EQ(stored.lives, 2);
    EXPECT_EQ(stored.score, 350);

    // The level ends once: later ticks test nothing.
    controller->Update();
    EXPECT_EQ(controller->lives, 2);

    // The message lasts 300 draws. Starting at 1, these 299 bring the clock to 300, a difference
    // of 299, and the next one to 301, where the follow-up message takes over and is stamped 301.
    for (int draw = 0; draw < 299; ++draw)
        controller->Draw(nullptr);
    EXPECT_EQ(controller->messageId, MSG_NOT_ENOUGH_MARBLES);
    controller->Draw(nullptr);
    EXPECT_EQ(controller->messageId, MSG_LEVEL_FAILED);
    EXPECT_EQ(controller->messageStartTick, 301);
    // A lost level is not advanced, so the player repeats it with one life fewer.
    EXPECT_EQ(controller->level, 1);
}

TEST_F(LevelControllerTest, LosingTheLastLifeEndsTheGame)
{
    auto controller = PlayLevel(4, 1);
    controller->Draw(nullptr);
    controller->Update();
    // This map has marbles enough but lacks a needed colour, which is a separate way to lose with
    // its own message.
    EXPECT_EQ(controller->messageId, MSG_NOT_ENOUGH_COLOURS);
    EXPECT_EQ(controller->lives, 0);
    EXPECT_EQ(StoredRecord(L"ANNA").name[0], L'\0');  // a record without lives is dropped
    for (int draw = 0; draw < 300; ++draw)
        controller->Draw(nullptr);
    EXPECT_EQ(controller->messageId, MSG_GAME_OVER);
    // The end of the game is applied when the first message runs out and not when the life is
    // lost. It brings the level back to -1, the same value as in a program without a player.
    EXPECT_EQ(controller->level, -1);
    EXPECT_EQ(controller->menu->playerLevel, -1);
}

TEST_F(LevelControllerTest, AWonLevelAdvancesAndStoresTheNextLevel)
{
    auto controller = PlayLevel(2);
    controller->Draw(nullptr);
    controller->score = 1234;
    // Nothing has to be played: the map of level 2 meets the winning condition at the first tick.
    controller->Update();
    EXPECT_EQ(controller->messageId, MSG_LEVEL_UP);
    EXPECT_EQ(CountCues(*controller, L"LEVELEND_OK"), 1);
    EXPECT_EQ(controller->level, 3);
    EXPECT_EQ(controller->menu->playerLevel, 3);
    const PlayerRecord stored = StoredRecord(L"ANNA");
    // The level goes up before the record is written, so the player resumes at level 3 and not at
    // the one just won.
    EXPECT_EQ(stored.level, 3);
    EXPECT_EQ(stored.score, 1234);
    EXPECT_EQ(stored.lives, 3);
}

TEST_F(LevelControllerTest, ALevelWonFromThePyramidKeepsTheFinishedRecord)
{
    {
        PlayerList players;
        players.StorePlayer(L"ANNA", 99000, 66, 3, 40);
    }
    auto controller = MakeController();
    std::wcscpy(controller->menu->playerName, L"ANNA");
    // The flag is set by hand, since this controller did not restore ANNA as its current player.
    // StartNewGame is avoided because it would begin again at level 0.
    controller->gameFinished = true;
    controller->level = 2;
    controller->score = 120;
    controller->LoadCurrentLevel();
    controller->Draw(nullptr);
    controller->Update();
    EXPECT_EQ(controller->messageId, MSG_LEVEL_UP);
    EXPECT_EQ(controller->level, 3);
    const PlayerRecord stored = StoredRecord(L"ANNA");
    // Storing here would replace level 66 with 3 and 99000 with 120, and the player would lose the
    // finished state.
    EXPECT_EQ(stored.level, 66);
    EXPECT_EQ(stored.score, 99000);
}

TEST_F(LevelControllerTest, ALevelWhoseMapCannotBeReadIsNeitherWonNorLost)
{
    auto controller = PlayLevel(28);  // there is no map 28
    EXPECT_FALSE(controller->levelMapLoaded);
    controller->Draw(nullptr);
    // An unread map has no discs and no marbles, which could pass for a won or a lost level.
    // Several ticks show that levelMapLoaded keeps both tests from running.
    for (int tick = 0; tick < 5; ++tick)
        controller->Update();
    EXPECT_EQ(controller->messageId, 0);
    EXPECT_EQ(controller->level, 28);
    // No record exists although a game was started, so it is the end of a level that stores one.
    EXPECT_EQ(StoredRecord(L"ANNA").name[0], L'\0');
}

TEST_F(LevelControllerTest, WithoutTheImageArchiveANewGameIsNeitherWonNorLost)
{
    // The archive has to be gone before the controller is made. The cell checked below would be
    // D_OFF if the first map had been read.
    std::filesystem::remove(Resource("demo640x480.vfs"));
    auto controller = MakeController();
    std::wcscpy(controller->menu->playerName, L"ANNA");
    controller->StartNewGame();
    EXPECT_FALSE(controller->levelMapLoaded);
    EXPECT_TRUE(controller->launchQueue.empty());
    EXPECT_EQ(controller->board[4][1].ground, 0);
    controller->Draw(nullptr);
    for (int tick = 0; tick < 5; ++tick)
        controller->Update();
    EXPECT_EQ(controller->messageId, 0);
    EXPECT_EQ(controller->level, 0);
    EXPECT_EQ(StoredRecord(L"ANNA").name[0], L'\0');
}

TEST_F(LevelControllerTest, TheMapIsReadFromTheArchiveUpToItsFirstUnknownLine)
{
    Board board;
    BallSupply supply;
    GemCountList gemCounts;
    // Stopping at an unknown line still counts as a loaded map, while a member that does not exist
    // gives false.
    EXPECT_TRUE(LoadLevelMap(L"/maps/05.map", board, supply, gemCounts));
    ASSERT_EQ(supply.size(), 1u);
    EXPECT_EQ(supply[0].count, 4);
    EXPECT_EQ(board[2][1].ground, 0);
    EXPECT_FALSE(LoadLevelMap(L"/maps/28.map", board, supply, gemCounts));
}

TEST_F(LevelControllerTest, AMarbleHeldOnTheRailExplodesOnThe1071stTick)
{
    auto controller = PlayLevel(6);
    controller->Draw(nullptr);
    BallRecord still;  // no direction: it stays where it is
    still.x = 200.0f;
    still.y = 53.0f;
    still.colour = C_RED;
    still.direction = 0;
    // The marble goes straight to the moving balls, bypassing the launch queue. At a height of 53
    // it counts as lying on the rail.
    controller->balls.push_back(still);
    for (int tick = 1; tick < 1071; ++tick) {
        controller->Update();
        ASSERT_EQ(controller->balls.size(), 1u) << tick;
    }
    // The timer grows by about 0.2 a tick, so 1070 ticks bring it to about 214. The bound is
    // slightly lower because repeated float additions are not exact.
    EXPECT_GT(controller->railTimer, 213.9f);
    controller->Update();
    EXPECT_TRUE(controller->balls.empty());
    EXPECT_EQ(CountCues(*controller, L"BOMBA"), 1);
    EXPECT_EQ(controller->railExplosion.x, 200);
    EXPECT_EQ(controller->railExplosion.frame, 1);  // stepped once in the same tick
    // The timer returns to zero on the tick after the explosion, once the rail is empty.
    controller->Update();
    EXPECT_EQ(controller->railTimer, 0.0f);
}

TEST_F(LevelControllerTest, DuringAMessageAFullDiscStillCompletesAndScoresSilently)
{
    auto controller = PlayLevel(0);
    // Setting the message directly puts the game in the state that UpdateDuringMessage serves,
    // without ending a level first.
    controller->messageId = MSG_LEVEL_UP;
    CellRecord& disc = controller->board[4][1];
    for (int& slot : disc.slotColour)
        slot = C_RED;
    for (int frame = 0; frame < 21; ++frame)
        controller->UpdateDuringMessage();
    EXPECT_EQ(disc.ground, D_OK);
    EXPECT_EQ(controller->score, 600);
    EXPECT_TRUE(controller->soundCues.empty());
    // The counter runs on every frame, including the one that completes the disc.
    EXPECT_EQ(disc.idleTicks, 21);
}

TEST_F(LevelControllerTest, EachDiscChangeOfATickQueuesItsOwnCue)
{
    auto controller = PlayLevel(0);
    controller->Draw(nullptr);
    CellRecord& disc = controller->board[4][2];  // red, below the rail disc
    // Fills the disc and counts the cues of the 21 ticks it takes to complete.
    auto completeWith = [&](int colour, const wchar_t* cue) {
        for (int& slot : disc.slotColour)
            slot = colour;
        int cues = 0;
        for (int tick = 0; tick < 21; ++tick) {
            controller->Update();
            cues += CountCues(*controller, cue);
            if (tick < 20) {
                EXPECT_EQ(cues, 0) << tick;
            }
        }
        return cues;
    };
    // Blue marbles in a red disc complete it in the wrong colour: it turns D_ON for 200 points.
    // Red ones then turn it D_OK for 300 more, which makes 500.
    EXPECT_EQ(completeWith(C_BLUE, L"QUORALITH_ON"), 1);
    EXPECT_EQ(disc.ground, D_ON);
    EXPECT_EQ(controller->score, 200);
    EXPECT_EQ(completeWith(C_RED, L"QUORALITH_ON2OK"), 1);
    EXPECT_EQ(disc.ground, D_OK);
    EXPECT_EQ(controller->score, 500);
    EXPECT_EQ(controller->messageId, 0);
}

TEST_F(LevelControllerTest, WinningTheLastLevelFinishesTheGame)
{
    auto controller = PlayLevel(2);
    controller->level = 65;  // the map of level 2 stands in for the last one
    controller->Draw(nullptr);
    controller->Update();
    EXPECT_EQ(controller->messageId, MSG_GAME_WON);
    EXPECT_EQ(CountCues(*controller, L"LEVEL_END_OK"), 1);
    // The two cue names differ by one underscore, and the final win must play its own cue in place
    // of the ordinary one.
    EXPECT_EQ(CountCues(*controller, L"LEVELEND_OK"), 0);
    EXPECT_EQ(controller->level, 66);
    EXPECT_EQ(controller->menu->playerLevel, 66);
    EXPECT_TRUE(controller->gameFinished);
    EXPECT_EQ(StoredRecord(L"ANNA").level, 66);

    // Won again from the pyramid, level 65 only shows the level-up message and stores nothing.
    {
        PlayerList players;
        // Score 5 serves as a marker: a second store would overwrite it with the controller's
        // score.
        players.StorePlayer(L"ANNA", 5, 66, 3, 0);
    }
    controller->level = 2;
    controller->LoadCurrentLevel();
    controller->level = 65;
    // While a message is set, Update does not test for the end of the level, so the old one must
    // be cleared. The map is loaded as level 2 first because changing the level alone loads
    // nothing.
    controller->messageId = 0;
    controller->messageStartTick = 0;
    controller->Update();
    EXPECT_EQ(controller->messageId, MSG_LEVEL_UP);
    EXPECT_EQ(controller->level, 66);
    EXPECT_EQ(StoredRecord(L"ANNA").score, 5);
}

TEST_F(LevelControllerTest, APyramidLevelWonByAFinishedPlayerKeepsTheLevelChoiceOpen)
{
    auto controller = PlayLevel(2);
    controller->gameFinished = true;
    controller->menu->playerLevel = 66;
    controller->Draw(nullptr);
    controller->Update();
    EXPECT_EQ(controller->messageId, MSG_LEVEL_UP);
    EXPECT_EQ(controller->level, 3);
    // In an unfinished game the menu's level follows the controller's. Here it has to stay at 66,
    // or the pyramid would offer fewer levels than before.
    EXPECT_EQ(controller->menu->playerLevel, 66);
}
