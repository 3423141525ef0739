// The continue page: the resume line, the player rows (read from the players file as it is when
// the page is used) and the list arrows.

#include "store/PlayerList.h"
#include "tests/view/MenuScreen.h"

#include <string>

namespace {

// The tests write players through a PlayerList of their own, then open the continue page and tap
// its bands, its resume line or its arrows. The menu must therefore take the players from the file
// and not from what it read earlier. A successful pick or resume replaces menu->page with the
// result code, so a test that taps again first puts the page back.
class ContinuePage : public MenuScreen {
protected:
    // Players named P0, P1, ... with level i and score 100 i.
    void StorePlayers(int count)
    {
        PlayerList players;
        // The arguments are name, score, level, lives and gems. P2, for example, gets score 200,
        // level 2, 1 + 2 % 3 = 3 lives and 2 gems.
        for (int i = 0; i < count; ++i)
            players.StorePlayer((L"P" + std::to_wstring(i)).c_str(), 100 * i, i, 1 + i % 3, i);
    }

    void OpenPage()
    {
        // The continue button belongs to the main page, so the page is set first; this also lets a
        // test open the list a second time.
        menu->page = MENU_MAIN;
        ASSERT_EQ(TapButtonTwice(*menu, BUTTON_CONTINUE), BUTTON_CONTINUE);
        ASSERT_EQ(menu->page, MENU_CONTINUE);
    }

    int TapRow(int k) { return menu->OnTap(PlayerRow(k).x, PlayerRow(k).y); }
};

TEST_F(ContinuePage, APickedRowCopiesThePlayerAndHandsOver)
{
    StorePlayers(3);
    OpenPage();
    EXPECT_EQ(TapRow(2), MENU_RESULT_CONTINUE);
    EXPECT_EQ(menu->page, MENU_RESULT_CONTINUE);
    EXPECT_STREQ(menu->playerName, L"P2");
    EXPECT_EQ(menu->pickedScore, 200);
    EXPECT_EQ(menu->pickedLevel, 2);
    EXPECT_EQ(menu->pickedLives, 3);
    EXPECT_EQ(menu->pickedGems, 2);
    EXPECT_EQ(menu->playerLevel, 2);
}

TEST_F(ContinuePage, OpeningThePageShowsThePlayersStoredSinceStartUp)
{
    StorePlayers(1);
    RebuildMenu();
    // P0 is stored a second time and still counts once, so the page shows four records and not
    // five.
    StorePlayers(4);
    OpenPage();
    EXPECT_EQ(menu->players.records.size(), 4u);
}

TEST_F(ContinuePage, APickCopiesTheProgressStoredSinceThePageWasShown)
{
    PlayerList().StorePlayer(L"ANNA", 100, 2, 3, 0);
    RebuildMenu();
    // A game played on from the continue page: the key press returns to it through the resume
    // line without the continue button.
    menu->page = MENU_CONTINUE;
    // A second list stands in for the game's own, so the menu's copy still has the old score of
    // 100 when the row is tapped.
    PlayerList controllerPlayers;
    controllerPlayers.Load();
    controllerPlayers.StorePlayer(L"ANNA", 900, 5, 2, 3);

    EXPECT_EQ(TapRow(0), MENU_RESULT_CONTINUE);
    EXPECT_EQ(menu->pickedScore, 900);
    EXPECT_EQ(menu->pickedLevel, 5);
    EXPECT_EQ(menu->pickedLives, 2);
    EXPECT_EQ(menu->pickedGems, 3);
}

TEST_F(ContinuePage, TheTwoBandsBelowTheShownRowsTakeTapsToo)
{
    StorePlayers(8);
    OpenPage();
    // Six rows are shown, numbered 0 to 5; bands 6 and 7 below them still pick the seventh and
    // eighth player.
    EXPECT_EQ(TapRow(7), MENU_RESULT_CONTINUE);
    EXPECT_STREQ(menu->playerName, L"P7");
    menu->page = MENU_CONTINUE;
    EXPECT_EQ(TapRow(6), MENU_RESULT_CONTINUE);
    EXPECT_STREQ(menu->playerName, L"P6");
}

TEST_F(ContinuePage, ABandWithoutAStoredPlayerTakesNoTap)
{
    StorePlayers(2);
    OpenPage();
    EXPECT_EQ(TapRow(2), 0);
    EXPECT_EQ(menu->page, MENU_CONTINUE);
    EXPECT_STREQ(menu->playerName, L"");
}

TEST_F(ContinuePage, TheRowsFollowTheListOffset)
{
    StorePlayers(8);
    OpenPage();
    menu->listOffset = 1;
    // With the offset at 1, band 6 means record 7, which is P7. Band 7 would mean record 8, past
    // the end of the eight players.
    EXPECT_EQ(TapRow(6), MENU_RESULT_CONTINUE);
    EXPECT_STREQ(menu->playerName, L"P7");
    menu->page = MENU_CONTINUE;
    // The name from the first pick is cleared, so that the check below can tell that nothing was
    // copied.
    menu->playerName[0] = L'\0';
    EXPECT_EQ(TapRow(7), 0);
    EXPECT_STREQ(menu->playerName, L"");
}

TEST_F(ContinuePage, TheResumeLineHandsOverWithOrWithoutAGame)
{
    for (int level : {4, -1}) {
        menu->page = MENU_CONTINUE;
        menu->playerLevel = level;
        EXPECT_EQ(menu->OnTap(ResumeLine().x, ResumeLine().y), MENU_RESULT_RESUME) << level;
        EXPECT_EQ(menu->page, MENU_RESULT_RESUME) << level;
    }
}

TEST_F(ContinuePage, TheDownArrowStopsWithTheLastPlayerInTheLastShownRow)
{
    StorePlayers(7);
    OpenPage();
    // The arrows do not react on a freshly opened page, so the frames must be run before they are
    // tapped.
    Settle(*menu, &backBuffer);
    EXPECT_EQ(TapButton(*menu, BUTTON_PLAYERS_DOWN), BUTTON_PLAYERS_DOWN);
    EXPECT_EQ(menu->listOffset, 1);
    // With seven players and six rows the offset ends at 7 - 6 = 1. At either end the arrow still
    // reports its tap, but the list stays.
    EXPECT_EQ(TapButton(*menu, BUTTON_PLAYERS_DOWN), BUTTON_PLAYERS_DOWN);
    EXPECT_EQ(menu->listOffset, 1);
    EXPECT_EQ(TapButton(*menu, BUTTON_PLAYERS_UP), BUTTON_PLAYERS_UP);
    EXPECT_EQ(menu->listOffset, 0);
    EXPECT_EQ(TapButton(*menu, BUTTON_PLAYERS_UP), BUTTON_PLAYERS_UP);
    EXPECT_EQ(menu->listOffset, 0);
}

TEST_F(ContinuePage, SixPlayersNeverScroll)
{
    StorePlayers(6);
    OpenPage();
    Settle(*menu, &backBuffer);
    // The furthest offset is 6 - 6 = 0, so the tap is taken without moving the list.
    EXPECT_EQ(TapButton(*menu, BUTTON_PLAYERS_DOWN), BUTTON_PLAYERS_DOWN);
    EXPECT_EQ(menu->listOffset, 0);
}

TEST_F(ContinuePage, BeforeTheSixthFrameTheArrowsDoNotReactWhileRowsDo)
{
    StorePlayers(7);
    OpenPage();
    // One frame is too few for the arrows, which answer 0, while the rows take a tap at once.
    menu->Update(&backBuffer);
    EXPECT_EQ(TapButton(*menu, BUTTON_PLAYERS_DOWN), 0);
    EXPECT_EQ(menu->listOffset, 0);
    EXPECT_EQ(TapRow(0), MENU_RESULT_CONTINUE);
}

TEST_F(ContinuePage, TheBackButtonLeavesTheListWhereItWas)
{
    // Nine players allow offsets up to 3, so the 2 reached here comes from the two taps and not
    // from the limit.
    StorePlayers(9);
    OpenPage();
    Settle(*menu, &backBuffer);
    TapButton(*menu, BUTTON_PLAYERS_DOWN);
    TapButton(*menu, BUTTON_PLAYERS_DOWN);
    EXPECT_EQ(TapButton(*menu, BUTTON_CONTINUE_BACK), BUTTON_CONTINUE_BACK);
    OpenPage();
    EXPECT_EQ(menu->listOffset, 2);
}

}  // namespace
