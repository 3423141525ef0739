// The letter matrix: typing, Backspace, the 8-letter limit and Enter, which stores a new player
// into the players file as it is at that moment.

#include "store/PlayerList.h"
#include "tests/view/MenuScreen.h"

#include <string>

namespace {

// Puts each test on the name entry page of a menu built over a fresh folder. Keys are tapped
// through OnTap, and the tests then check two places: the menu's own name and notice, and the
// players file read anew from disk. A test that stores players and rebuilds the menu must set the
// page again, as the new menu replaces the one prepared here.
class NameEntry : public MenuScreen {
protected:
    void SetUp() override
    {
        MenuScreen::SetUp();
        menu->page = MENU_NAME_ENTRY;
    }

    // Reads the file through a list of its own, so the result shows what Enter wrote to disk and
    // not what the menu holds in memory.
    static PlayerRecord Stored(const wchar_t* name)
    {
        PlayerList players;
        players.Load();
        return players.FindPlayer(name);
    }

    // Looks the button up on each call, so it stays valid after RebuildMenu has replaced the menu.
    const MenuButton& Notice() const { return *menu->ButtonById(BUTTON_EXISTING_PLAYER); }
};

TEST_F(NameEntry, LettersAreTypedUpToEight)
{
    // Nine letters: the H finds eight typed already and is dropped, as is the Z after it.
    TypeName(*menu, "QUORALITH");
    EXPECT_STREQ(menu->playerName, L"QUORALIT");
    EXPECT_EQ(TapKey(*menu, 'Z'), 0);
    EXPECT_STREQ(menu->playerName, L"QUORALIT");
}

TEST_F(NameEntry, ALetterTapEndsTheTapUntilTheNameIsFull)
{
    TypeName(*menu, "ABCDEFG");
    TapKey(*menu, 'H');
    EXPECT_FALSE(menu->pointerDown);
    // The ninth letter is not typed, and the tap goes on as a tap on the page.
    TapKey(*menu, 'I');
    EXPECT_TRUE(menu->pointerDown);
}

TEST_F(NameEntry, BackspaceTakesTheLastLetterAndLeavesAnEmptyNameAlone)
{
    TypeName(*menu, "AB");
    TapKey(*menu, BACKSPACE_KEY);
    EXPECT_STREQ(menu->playerName, L"A");
    TapKey(*menu, BACKSPACE_KEY);
    // The second Backspace has emptied the name, so this one must not step in front of its start;
    // the Z typed next has to land as the first letter.
    TapKey(*menu, BACKSPACE_KEY);
    EXPECT_STREQ(menu->playerName, L"");
    TypeName(*menu, "Z");
    EXPECT_STREQ(menu->playerName, L"Z");
}

TEST_F(NameEntry, TheSpaceKeyTypesAnUnderscore)
{
    TypeName(*menu, "A_B");
    EXPECT_STREQ(menu->playerName, L"A_B");
}

TEST_F(NameEntry, EveryLetterKeyTypesItsLetter)
{
    for (char c = 'A'; c <= 'Z'; ++c) {
        menu->playerName[0] = L'\0';
        TapKey(*menu, static_cast<unsigned char>(c));
        EXPECT_EQ(menu->playerName[0], static_cast<wchar_t>(c));
        EXPECT_EQ(menu->playerName[1], L'\0');
    }
}

TEST_F(NameEntry, EnterWithANewNameStoresANewGameAtTheFirstLevel)
{
    PlayerList().StorePlayer(L"BORIS", 4500, 12, 2, 7);
    RebuildMenu();
    // Boris picked on the continue page first, then a new game for another name.
    menu->page = MENU_CONTINUE;
    ASSERT_EQ(menu->OnTap(PlayerRow(0).x, PlayerRow(0).y), MENU_RESULT_CONTINUE);
    ASSERT_EQ(menu->pickedScore, 4500);
    menu->page = MENU_NAME_ENTRY;
    // Picking a row also puts that player's name into playerName, so it is emptied before NEWBIE
    // is typed.
    menu->playerName[0] = L'\0';
    TypeName(*menu, "NEWBIE");

    EXPECT_EQ(TapKey(*menu, ENTER_KEY), MENU_RESULT_NEW_PLAYER);
    EXPECT_EQ(menu->page, MENU_NAME_ENTRY);
    const PlayerRecord stored = Stored(L"NEWBIE");
    EXPECT_STREQ(stored.name, L"NEWBIE");
    // The 4500 points and level 12 picked with Boris must not leak into the new player, who starts
    // with no score, level 0 and three lives.
    EXPECT_EQ(stored.score, 0);
    EXPECT_EQ(stored.level, 0);
    EXPECT_EQ(stored.lives, 3);
    EXPECT_EQ(stored.gems, 0);
    EXPECT_EQ(Stored(L"BORIS").level, 12);
}

// The menu read Boris at level 1 with 100 points. Were Enter to write back that older list with
// Clara added, his level 9 and 2600 points would be lost.
TEST_F(NameEntry, EnterKeepsTheProgressStoredSinceTheMenuReadTheFile)
{
    PlayerList().StorePlayer(L"BORIS", 100, 1, 3, 0);
    RebuildMenu();
    menu->page = MENU_NAME_ENTRY;
    // The level controller's own list stores Boris's levels won meanwhile.
    PlayerList controllerPlayers;
    controllerPlayers.Load();
    controllerPlayers.StorePlayer(L"BORIS", 2600, 9, 2, 4);

    TypeName(*menu, "CLARA");
    ASSERT_EQ(TapKey(*menu, ENTER_KEY), MENU_RESULT_NEW_PLAYER);
    const PlayerRecord boris = Stored(L"BORIS");
    EXPECT_EQ(boris.score, 2600);
    EXPECT_EQ(boris.level, 9);
    EXPECT_EQ(boris.lives, 2);
    EXPECT_EQ(boris.gems, 4);
    EXPECT_STREQ(Stored(L"CLARA").name, L"CLARA");
}

TEST_F(NameEntry, EnterFindsANameStoredSinceTheMenuReadTheFile)
{
    // Stored after SetUp built the menu and with no rebuild, so Enter can find Anna just by
    // looking at the file again.
    PlayerList().StorePlayer(L"ANNA", 300, 2, 3, 0);
    TypeName(*menu, "ANNA");
    EXPECT_EQ(TapKey(*menu, ENTER_KEY), 0);
    EXPECT_EQ(Notice().state, BUTTON_TIMED);
    EXPECT_EQ(Stored(L"ANNA").score, 300);
}

TEST_F(NameEntry, EnterWithATakenNameShowsTheNoticeForThreeHundredAndOneFrames)
{
    PlayerList().StorePlayer(L"ROLLER", 900, 4, 2, 1);
    RebuildMenu();
    menu->page = MENU_NAME_ENTRY;
    EXPECT_EQ(Notice().state, BUTTON_HIDDEN);
    const std::string before = ReadResource("players.dat");
    TypeName(*menu, "ROLLER");

    EXPECT_EQ(TapKey(*menu, ENTER_KEY), 0);
    EXPECT_STREQ(menu->playerName, L"");
    EXPECT_EQ(Notice().state, BUTTON_TIMED);
    EXPECT_EQ(Notice().countdown, 300);
    EXPECT_EQ(ReadResource("players.dat"), before);

    // The state is counted after each Update: 301 of them leave the notice timed and the next one
    // hides it. The limit of 400 ends the loop should it never hide.
    int framesShown = 0;
    for (int frame = 0; frame < 400; ++frame) {
        menu->Update(&backBuffer);
        framesShown += Notice().state == BUTTON_TIMED;
        if (Notice().state == BUTTON_HIDDEN)
            break;
    }
    EXPECT_EQ(framesShown, 301);
    EXPECT_EQ(Notice().state, BUTTON_HIDDEN);
}

TEST_F(NameEntry, EnterWithoutANameIsIgnored)
{
    EXPECT_EQ(TapKey(*menu, ENTER_KEY), 0);
    EXPECT_EQ(menu->page, MENU_NAME_ENTRY);
    EXPECT_EQ(Notice().state, BUTTON_HIDDEN);
    EXPECT_FALSE(ResourceExists("players.dat"));
}

// Being hidden does not take the notice out of the hit test: the first tap arms it and the second
// returns its id, with the page unchanged.
TEST_F(NameEntry, TheHiddenNoticeTakesTapsLikeATwoTapButton)
{
    EXPECT_EQ(TapButton(*menu, BUTTON_EXISTING_PLAYER), 0);
    EXPECT_TRUE(Notice().armed);
    EXPECT_EQ(TapButton(*menu, BUTTON_EXISTING_PLAYER), BUTTON_EXISTING_PLAYER);
    EXPECT_EQ(menu->page, MENU_NAME_ENTRY);
}

TEST_F(NameEntry, LeavingThePageHidesTheNoticeAtOnce)
{
    PlayerList().StorePlayer(L"ROLLER", 900, 4, 2, 1);
    RebuildMenu();
    menu->page = MENU_NAME_ENTRY;
    TypeName(*menu, "ROLLER");
    TapKey(*menu, ENTER_KEY);
    ASSERT_EQ(Notice().state, BUTTON_TIMED);
    EXPECT_EQ(TapButton(*menu, BUTTON_NAME_BACK), BUTTON_NAME_BACK);
    EXPECT_EQ(Notice().state, BUTTON_HIDDEN);
    // No frame is drawn after Enter, so the countdown of 300 is dropped by the page change itself
    // and not by running out.
    EXPECT_EQ(Notice().countdown, -1);
}

TEST_F(NameEntry, TheTypedNameStaysWhenThePageIsLeft)
{
    TypeName(*menu, "ELSA");
    TapButton(*menu, BUTTON_NAME_BACK);
    menu->page = MENU_NAME_ENTRY;
    EXPECT_STREQ(menu->playerName, L"ELSA");
}

}  // namespace
