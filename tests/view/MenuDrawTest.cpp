// Drawing the menu: the animations that run with its frames, the stylus holding a ball, the blink
// of a new hall-of-fame entry, and what is drawn when images or values are out of reach.

#include "model/ElementCodes.h"
#include "tests/view/MenuScreen.h"
#include "view/LogoWave.h"

#include <vector>

namespace {

using MenuDraw = MenuScreen;

// Entry i holds the state after i + 1 draws. Both balls have frames 0 to 24: the left one counts
// up from 0, the right one down from 24, and 26 draws pass the wrap of each.
TEST_F(MenuDraw, TheBallsRollOppositeWaysThroughTheirFrames)
{
    std::vector<int> left;
    std::vector<int> right;
    for (int frame = 0; frame < 26; ++frame) {
        menu->Update(&backBuffer);
        left.push_back(menu->leftBallFrame);
        right.push_back(menu->rightBallFrame);
    }
    EXPECT_EQ(left.front(), 1);
    EXPECT_EQ(left[23], 24);
    EXPECT_EQ(left[24], 0);
    EXPECT_EQ(right.front(), 23);
    EXPECT_EQ(right[23], 0);
    EXPECT_EQ(right[24], 24);
    EXPECT_EQ(menu->framesDrawn, 26);
}

TEST_F(MenuDraw, AStylusOnABallHoldsItUntilLiftedOrMoved)
{
    // Three draws bring the left ball to frame 3, well short of its wrap at 24, so held + 1 below
    // needs no wrapping.
    DrawFrames(3);
    menu->OnTap(380, 140);  // the left ball's hold zone, x less 320
    const int held = menu->leftBallFrame;
    const int rightBefore = menu->rightBallFrame;
    DrawFrames(4);
    EXPECT_EQ(menu->leftBallFrame, held);
    EXPECT_NE(menu->rightBallFrame, rightBefore);

    menu->OnPointerUp();
    DrawFrames(1);
    EXPECT_EQ(menu->leftBallFrame, held + 1);

    menu->OnTap(560, 150);  // the right ball's
    const int rightHeld = menu->rightBallFrame;
    DrawFrames(2);
    EXPECT_EQ(menu->rightBallFrame, rightHeld);
    // The framework's moves come undoubled, so a move leaves the zone.
    menu->OnPointerMove(280, 75);
    // The tap at (560, 150) is (280, 75) undoubled. Taking 320 off that x gives -40, so the stylus
    // counts as off the ball although it never left the spot.
    EXPECT_EQ(menu->pointerX, -40);
    EXPECT_EQ(menu->pointerY, 75);
    DrawFrames(1);
    EXPECT_NE(menu->rightBallFrame, rightHeld);
}

TEST_F(MenuDraw, ANewHallOfFameEntryChangesColourEverySixFrames)
{
    // The menu reads the file when it is made, so it is written before the rebuild; 10000 points
    // then fall between the two.
    WriteResource("hall_of_fame.dat", "QUORA\t20000\nNOVICE\t2000\n");
    RebuildMenu();
    ASSERT_TRUE(menu->hallOfFame.Insert(L"NEWBIE", 10000));
    menu->page = MENU_HALL_OF_FAME;
    std::vector<int> states;
    for (int frame = 0; frame < 24; ++frame) {
        menu->Update(&backBuffer);
        states.push_back(menu->blinkState);
    }
    for (int frame = 0; frame < 24; ++frame) {
        // The state flips on the sixth draw and every six after: up for draws 1 to 5, down for 6
        // to 11, up for 12 to 17, down for 18 to 23, up again at 24.
        const bool up = frame < 5 || (frame >= 11 && frame < 17) || frame >= 23;
        EXPECT_EQ(states[static_cast<size_t>(frame)], up ? D_UP : D_DOWN) << "frame " << frame + 1;
    }
}

TEST_F(MenuDraw, TheBlinkRunsOnlyWhileANewEntryIsDrawn)
{
    WriteResource("hall_of_fame.dat", "QUORA\t20000\nNOVICE\t2000\n");
    RebuildMenu();
    menu->page = MENU_HALL_OF_FAME;
    DrawFrames(10);
    EXPECT_EQ(menu->blinkCount, 0);
    ASSERT_TRUE(menu->hallOfFame.Insert(L"NEWBIE", 10000));
    menu->page = MENU_MAIN;
    DrawFrames(10);
    EXPECT_EQ(menu->blinkCount, 0);
}

TEST_F(MenuDraw, TheTitleWaveGrowsInWholePixelsUpToEight)
{
    LogoWave wave;
    for (int frame = 1; frame <= 401; ++frame) {
        wave.Step();
        const int height = static_cast<int>(wave.amplitude);
        // The whole part lags by one step: it is still 0 after 50 steps and turns 1 on the 51st.
        // That is why the loop runs to 401, 8 * 50 + 1, for the full height.
        if (frame <= 100) {
            EXPECT_EQ(height, frame <= 50 ? 0 : 1) << frame;
        }
    }
    EXPECT_GE(wave.amplitude, 8.0f);
    // At the top the amplitude must stay exactly put while the phase goes on by 3 a step: 402
    // steps give 1206.
    const float top = wave.amplitude;
    wave.Step();
    EXPECT_EQ(wave.amplitude, top);
    EXPECT_EQ(wave.phase, 3 * 402);
}

TEST_F(MenuDraw, WithoutItsImagesTheMenuDrawsNothingAndGoesOn)
{
    UseArchiveWithoutImages();
    RebuildMenu();
    backBuffer.FillRect(nullptr, 0x00336699, 0, nullptr);
    KitSurface before(&context);
    Snapshot(&before);
    menu->playerLevel = 3;
    for (int page : {MENU_MAIN, MENU_GAME_MODE, MENU_CONTINUE, MENU_OPTIONS, MENU_HALL_OF_FAME, MENU_NAME_ENTRY}) {
        menu->page = page;
        DrawFrames(3);
    }
    EXPECT_TRUE(SamePixels(before, backBuffer));
}

TEST_F(MenuDraw, ASliderAboveOneHundredDrawsOnlyItsPointer)
{
    const int x = 200;
    const int y = 240;
    // From just past the bar's end to volume 100.
    for (int value : {101, Menu::VOLUME_MAX + Menu::VOLUME_OFFSET}) {
        // Value 101 puts the pointer's middle at x + 100 + 127, since 127.26 is cut to 127.
        const int pointerLeft = x + 100 + static_cast<int>(1.26 * value) - menu->sliderPointer->Width() / 2;
        KitSurface before(&context);
        Snapshot(&before);
        menu->DrawSlider(&backBuffer, x, y, value);
        for (int row = 0; row < SCREEN_HEIGHT; ++row) {
            for (int column = 0; column < SCREEN_WIDTH; ++column) {
                if (backBuffer.Row(row)[column] == before.Row(row)[column])
                    continue;
                EXPECT_GE(column, pointerLeft) << value;
                EXPECT_LT(column, pointerLeft + menu->sliderPointer->Width()) << value;
                EXPECT_GE(row, y - 10) << value;
                EXPECT_LT(row, y - 10 + menu->sliderPointer->Height()) << value;
            }
        }
        // The loop also passes when nothing is drawn, so this checks that the pointer was.
        EXPECT_FALSE(SamePixels(before, backBuffer)) << value;
    }
}

TEST_F(MenuDraw, ASliderIsFilledToItsValue)
{
    const int x = 100;
    const int y = 100;
    const int top = y + static_cast<int>(menu->sliderFull->GetHeight()) / 2;
    auto drawnAt = [&](int value, int column) {
        backBuffer.FillRect(nullptr, 0, 0, nullptr);
        menu->DrawSlider(&backBuffer, x, y, value);
        return backBuffer.Row(top)[column];
    };
    // 65 fills 81 pixels: the last filled column is x + 180, as far as 66 (83 pixels) fills it.
    EXPECT_EQ(drawnAt(65, x + 180), drawnAt(66, x + 180));
    // The pixel count is 1.26 times the value, cut: 64 gives 80, 65 gives 81 and 66 gives 83.
    // Column x + 181 is the 82nd, so of these only 66 fills it.
    EXPECT_NE(drawnAt(65, x + 181), drawnAt(66, x + 181));
    EXPECT_EQ(drawnAt(65, x + 181), drawnAt(64, x + 181));
}

}  // namespace
