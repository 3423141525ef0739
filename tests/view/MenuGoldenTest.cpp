// Menu pages, the instructions screen and the logos drawn headless from the built archive,
// compared with reviewed frames (see GoldenImage.h for the refresh command).

#include "model/ElementCodes.h"
#include "store/PlayerList.h"
#include "tests/view/GoldenImage.h"
#include "tests/view/MenuTaps.h"
#include "tests/view/ScreenFolder.h"
#include "view/InstructionsScreen.h"
#include "view/LogoSequence.h"
#include "view/Menu.h"

#include <memory>

namespace {

// Far enough into the animations for the title to wave and the second logo to have swung.
constexpr int SETTLED_FRAMES = 120;

class MenuGolden : public ScreenFolder {
protected:
    std::unique_ptr<Menu> MakeMenu()
    {
        auto menu = std::make_unique<Menu>(&context);
        menu->SetOptions(50, 80, true, false);
        menu->LoadImages();
        return menu;
    }

    void DrawFrames(Menu& menu, int frames)
    {
        for (int i = 0; i < frames; ++i)
            menu.Update(&backBuffer);
    }
};

TEST_F(MenuGolden, MainPage)
{
    auto menu = MakeMenu();
    DrawFrames(*menu, SETTLED_FRAMES);
    EXPECT_TRUE(MatchesGolden(backBuffer, "menu_main"));
}

TEST_F(MenuGolden, GameModeWithFreeGameLocked)
{
    auto menu = MakeMenu();
    DrawFrames(*menu, SETTLED_FRAMES);
    ASSERT_EQ(TapButtonTwice(*menu, BUTTON_NEW_GAME), BUTTON_NEW_GAME);
    TapButton(*menu, BUTTON_STEPPING_STONES);  // armed: drawn with its image A
    DrawFrames(*menu, 1);
    EXPECT_TRUE(MatchesGolden(backBuffer, "menu_game_mode"));
}

TEST_F(MenuGolden, NameEntryWithATypedName)
{
    auto menu = MakeMenu();
    menu->page = MENU_NAME_ENTRY;
    TypeName(*menu, "MARBLE_Q");
    DrawFrames(*menu, SETTLED_FRAMES);
    EXPECT_TRUE(MatchesGolden(backBuffer, "menu_name_entry"));
}

TEST_F(MenuGolden, NameEntryWithTheTakenNameNotice)
{
    PlayerList().StorePlayer(L"ROLLER", 100, 4, 2, 0);
    auto menu = MakeMenu();
    menu->page = MENU_NAME_ENTRY;
    TypeName(*menu, "ROLLER");
    TapKey(*menu, ENTER_KEY);
    DrawFrames(*menu, SETTLED_FRAMES);
    EXPECT_TRUE(MatchesGolden(backBuffer, "menu_name_entry_taken"));
}

TEST_F(MenuGolden, OptionsWithBothSlidersAndOneTick)
{
    auto menu = MakeMenu();
    DrawFrames(*menu, SETTLED_FRAMES);
    ASSERT_EQ(TapButtonTwice(*menu, BUTTON_OPTIONS), BUTTON_OPTIONS);
    DrawFrames(*menu, 1);
    EXPECT_TRUE(MatchesGolden(backBuffer, "menu_options"));
}

TEST_F(MenuGolden, HallOfFameWithANewEntry)
{
    WriteResource("hall_of_fame.dat",
                  "QUORA\t20000\nMARBLER\t16000\nDISC_KID\t12500\nROLLER\t9000\nSPINNER\t6000\nNOVICE\t2000\n");
    auto menu = MakeMenu();
    ASSERT_TRUE(menu->hallOfFame.Insert(L"NEWBIE", 10000));
    DrawFrames(*menu, SETTLED_FRAMES);
    ASSERT_EQ(TapButtonTwice(*menu, BUTTON_HALL_OF_FAME), BUTTON_HALL_OF_FAME);
    DrawFrames(*menu, 2);  // the new entry in yellow
    EXPECT_TRUE(MatchesGolden(backBuffer, "menu_hall_of_fame"));
}

TEST_F(MenuGolden, ContinueWithPlayersAndAGameToResume)
{
    PlayerList players;
    for (const wchar_t* name : {L"ANNA", L"BORIS", L"CLARA", L"DMITRI"})
        players.StorePlayer(name, 1000, 3, 2, 1);
    auto menu = MakeMenu();
    menu->playerLevel = 3;
    DrawFrames(*menu, SETTLED_FRAMES);
    ASSERT_EQ(TapButtonTwice(*menu, BUTTON_CONTINUE), BUTTON_CONTINUE);
    DrawFrames(*menu, 1);
    EXPECT_TRUE(MatchesGolden(backBuffer, "menu_continue"));
}

TEST_F(MenuGolden, InstructionsBeforeANewGameTicked)
{
    InstructionsScreen screen(&context);
    screen.SetTickOffered(true);
    ASSERT_TRUE(screen.OnTap(145, 10));
    screen.Draw(&backBuffer);
    EXPECT_TRUE(MatchesGolden(backBuffer, "instructions_new_game_ticked"));
}

TEST_F(MenuGolden, InstructionsFromTheOptions)
{
    InstructionsScreen screen(&context);
    screen.SetTickOffered(false);
    screen.Draw(&backBuffer);
    EXPECT_TRUE(MatchesGolden(backBuffer, "instructions_from_options"));
}

// Each draw blends over the frame before, so the fifth draw that shows leaves a logo about half
// built.
constexpr int HALF_BUILT = 50;

class LogoGolden : public ScreenFolder {
protected:
    // One frame with the clock a millisecond on, so that every call steps outside the holds.
    int Frame(LogoSequence& logos)
    {
        SystemClock::Instance().Advance(1000);
        return logos.Update(&backBuffer);
    }
};

TEST_F(LogoGolden, FirstLogoMidFade)
{
    LogoSequence logos(&context);
    while (logos.alpha < HALF_BUILT)
        Frame(logos);
    Frame(logos);  // the fifth draw that shows, at 50
    EXPECT_TRUE(MatchesGolden(backBuffer, "logo_first_mid_fade"));
}

TEST_F(LogoGolden, SecondLogoMidFadeOverTheFirst)
{
    LogoSequence logos(&context);
    while (logos.index == 0) {
        Frame(logos);
        SystemClock::Instance().Advance(100000);
    }
    while (logos.alpha < HALF_BUILT)
        Frame(logos);
    Frame(logos);
    EXPECT_TRUE(MatchesGolden(backBuffer, "logo_second_mid_fade"));
}

}  // namespace
