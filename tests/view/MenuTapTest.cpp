// Taps on the menu's pages with the built images: arming and acting, the page changes and the
// results the application acts on.

#include "tests/view/MenuScreen.h"

namespace {

using MenuTap = MenuScreen;

// The first tap returns 0 and changes nothing but the armed flag; the second returns the button's
// id, turns the page and clears the flag, so that coming back to the page finds the button
// unarmed.
TEST_F(MenuTap, ATwoTapButtonArmsOnTheFirstTapAndActsOnTheSecond)
{
    EXPECT_EQ(TapButton(*menu, BUTTON_NEW_GAME), 0);
    EXPECT_TRUE(menu->ButtonById(BUTTON_NEW_GAME)->armed);
    EXPECT_EQ(menu->page, MENU_MAIN);

    EXPECT_EQ(TapButton(*menu, BUTTON_NEW_GAME), BUTTON_NEW_GAME);
    EXPECT_EQ(menu->page, MENU_GAME_MODE);
    EXPECT_FALSE(menu->ButtonById(BUTTON_NEW_GAME)->armed);
}

// A tap on empty background returns 0 as an arming tap does, but it also forgets the armed button.
// The next tap on New Game therefore counts as a first one again.
TEST_F(MenuTap, ATapBetweenTheTwoDisarms)
{
    TapButton(*menu, BUTTON_NEW_GAME);
    EXPECT_EQ(menu->OnTap(EMPTY.x, EMPTY.y), 0);
    EXPECT_FALSE(menu->ButtonById(BUTTON_NEW_GAME)->armed);
    EXPECT_EQ(TapButton(*menu, BUTTON_NEW_GAME), 0);
    EXPECT_EQ(menu->page, MENU_MAIN);
}

// One button is armed at a time: arming Options takes the flag from New Game, whose next tap arms
// it anew and returns 0 instead of opening its page.
TEST_F(MenuTap, ArmingAnotherButtonDisarmsTheFirst)
{
    TapButton(*menu, BUTTON_NEW_GAME);
    TapButton(*menu, BUTTON_OPTIONS);
    EXPECT_FALSE(menu->ButtonById(BUTTON_NEW_GAME)->armed);
    EXPECT_TRUE(menu->ButtonById(BUTTON_OPTIONS)->armed);
    EXPECT_EQ(TapButton(*menu, BUTTON_NEW_GAME), 0);
}

TEST_F(MenuTap, EveryEdgeOfAButtonImageMisses)
{
    const MenuButton& button = *menu->ButtonById(BUTTON_NEW_GAME);
    const int w = button.imageA->Width();
    const int h = button.imageA->Height();
    const int midY = button.y + h / 2;
    const int midX = button.x + w / 2;
    // The hit test excludes all four borders: a tap at x or at x + w misses, while x + 1 and x + w
    // - 1 hit, and likewise for the height.
    const Point misses[] = {{button.x, midY}, {button.x + w, midY}, {midX, button.y}, {midX, button.y + h}};
    for (const Point& p : misses) {
        menu->OnTap(p.x, p.y);
        EXPECT_FALSE(menu->ButtonById(BUTTON_NEW_GAME)->armed) << p.x << ", " << p.y;
    }
    const Point hits[] = {
        {button.x + 1, midY}, {button.x + w - 1, midY}, {midX, button.y + 1}, {midX, button.y + h - 1}};
    for (const Point& p : hits) {
        // Disarms the button between two hits. Without it the second hit would act, open the game
        // mode page and leave the remaining points with no button to arm.
        menu->OnTap(EMPTY.x, EMPTY.y);
        menu->OnTap(p.x, p.y);
        EXPECT_TRUE(menu->ButtonById(BUTTON_NEW_GAME)->armed) << p.x << ", " << p.y;
    }
}

// One button on its page. With twoTaps set, a first tap must return 0 before the second gives
// result; otherwise a single tap gives it. The page is checked after the last tap.
struct PageButtonCase {
    int page;
    int button;
    bool twoTaps;
    int result;
    int pageAfter;
};

class MenuPageButton : public MenuTap, public ::testing::WithParamInterface<PageButtonCase> {};

TEST_P(MenuPageButton, ShowsItsTargetAndReturnsItsId)
{
    const PageButtonCase& c = GetParam();
    menu->page = c.page;
    if (c.twoTaps) {
        EXPECT_EQ(TapButton(*menu, c.button), 0);
    }
    EXPECT_EQ(TapButton(*menu, c.button), c.result);
    EXPECT_EQ(menu->page, c.pageAfter);
}

// Back buttons and the help button act on one tap, the others listed here on two. Exit returns its
// id and stays on the main page, leaving the rest to the caller. Free Game is not in the list
// because its outcome depends on the player's level; it has two tests of its own below.
INSTANTIATE_TEST_SUITE_P(
    EveryPage, MenuPageButton,
    ::testing::Values(PageButtonCase{MENU_MAIN, BUTTON_NEW_GAME, true, BUTTON_NEW_GAME, MENU_GAME_MODE},
                      PageButtonCase{MENU_MAIN, BUTTON_CONTINUE, true, BUTTON_CONTINUE, MENU_CONTINUE},
                      PageButtonCase{MENU_MAIN, BUTTON_OPTIONS, true, BUTTON_OPTIONS, MENU_OPTIONS},
                      PageButtonCase{MENU_MAIN, BUTTON_HALL_OF_FAME, true, BUTTON_HALL_OF_FAME, MENU_HALL_OF_FAME},
                      PageButtonCase{MENU_MAIN, BUTTON_EXIT, true, BUTTON_EXIT, MENU_MAIN},
                      PageButtonCase{MENU_GAME_MODE, BUTTON_STEPPING_STONES, true, BUTTON_STEPPING_STONES,
                                     MENU_NAME_ENTRY},
                      PageButtonCase{MENU_GAME_MODE, BUTTON_MODE_BACK, false, BUTTON_MODE_BACK, MENU_MAIN},
                      PageButtonCase{MENU_OPTIONS, BUTTON_GAME_HELP, false, BUTTON_GAME_HELP, MENU_GAME_HELP},
                      PageButtonCase{MENU_OPTIONS, BUTTON_OPTIONS_BACK, false, BUTTON_OPTIONS_BACK, MENU_MAIN},
                      PageButtonCase{MENU_HALL_OF_FAME, BUTTON_HALL_BACK, false, BUTTON_HALL_BACK, MENU_MAIN},
                      PageButtonCase{MENU_CONTINUE, BUTTON_CONTINUE_BACK, false, BUTTON_CONTINUE_BACK, MENU_MAIN},
                      PageButtonCase{MENU_NAME_ENTRY, BUTTON_NAME_BACK, false, BUTTON_NAME_BACK, MENU_GAME_MODE}));

TEST_F(MenuTap, AButtonOfAnotherPageTakesNoTap)
{
    const Point back = ButtonMiddle(*menu, BUTTON_OPTIONS_BACK);
    EXPECT_EQ(menu->OnTap(back.x, back.y), 0);
    EXPECT_EQ(menu->page, MENU_MAIN);
    // The tap could also have armed a main page button lying at the same point, which a result of
    // 0 would not reveal.
    for (const MenuButton& button : menu->buttons)
        EXPECT_FALSE(button.armed) << button.id;
}

TEST_F(MenuTap, FreeGameLeadsToTheNameEntryUntilEveryLevelIsDone)
{
    menu->page = MENU_GAME_MODE;
    // The last level value that still counts as unfinished; at 66 the same button acts on its
    // first tap.
    menu->playerLevel = 65;
    EXPECT_EQ(TapButton(*menu, BUTTON_FREE_GAME), 0);
    EXPECT_EQ(TapButton(*menu, BUTTON_FREE_GAME), BUTTON_FREE_GAME);
    EXPECT_EQ(menu->page, MENU_NAME_ENTRY);
}

// With all levels done the button skips the arming and returns a result code of its own in place
// of its id. The page stays, so the caller has to open the level choice.
TEST_F(MenuTap, FreeGameOpensTheLevelChoiceAtOnceWhenEveryLevelIsDone)
{
    menu->page = MENU_GAME_MODE;
    menu->playerLevel = 66;
    EXPECT_EQ(TapButton(*menu, BUTTON_FREE_GAME), MENU_RESULT_FREE_GAME);
    EXPECT_EQ(menu->page, MENU_GAME_MODE);
    EXPECT_FALSE(menu->ButtonById(BUTTON_FREE_GAME)->armed);
}

TEST_F(MenuTap, LeavingTheHallOfFameClearsItsNewEntries)
{
    WriteResource("hall_of_fame.dat", "QUORA\t20000\nNOVICE\t2000\n");
    // The hall of fame is read when the menu is built, so the file has to be written first.
    RebuildMenu();
    // Insert marks the entry as new. Were it to fail, no entry would carry the mark and the check
    // at the end would prove nothing.
    ASSERT_TRUE(menu->hallOfFame.Insert(L"NEWBIE", 10000));
    menu->page = MENU_HALL_OF_FAME;
    EXPECT_EQ(TapButton(*menu, BUTTON_HALL_BACK), BUTTON_HALL_BACK);
    for (const HallOfFameEntry& entry : menu->hallOfFame.entries)
        EXPECT_FALSE(entry.isNew);
}

TEST_F(MenuTap, TheOptionsHelpButtonLeavesTheHelpPageForTheApplication)
{
    menu->page = MENU_OPTIONS;
    EXPECT_EQ(TapButton(*menu, BUTTON_GAME_HELP), BUTTON_GAME_HELP);
    EXPECT_EQ(menu->page, MENU_GAME_HELP);
    // The menu has nothing of its own on that page: taps there find no button.
    EXPECT_EQ(menu->OnTap(320, 240), 0);
    EXPECT_EQ(menu->page, MENU_GAME_HELP);
    // Back from the instructions, the application shows the options again.
    menu->page = MENU_OPTIONS;
    EXPECT_EQ(TapButton(*menu, BUTTON_OPTIONS_BACK), BUTTON_OPTIONS_BACK);
    EXPECT_EQ(menu->page, MENU_MAIN);
}

TEST_F(MenuTap, AMissingImageMakesAButtonThatIsNeverHit)
{
    UseArchiveWithoutImages();
    // Built after the archive has been swapped, so its buttons get images of width 0 where the
    // fixture's menu keeps the real ones.
    Menu bare(&context);
    bare.LoadImages();
    for (const MenuButton& button : bare.buttons)
        EXPECT_EQ(button.imageA->Width(), 0);
    // The position comes from the fixture's menu, ten pixels inside the real image. With a width
    // of 0 no point lies strictly between the two side edges, so the same tap misses.
    const MenuButton& newGame = *menu->ButtonById(BUTTON_NEW_GAME);
    // Two taps, because a button that had been armed by the first would give itself away only on
    // the second.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(bare.OnTap(newGame.x + 10, newGame.y + 10), 0);
    EXPECT_EQ(bare.page, MENU_MAIN);
}

}  // namespace
