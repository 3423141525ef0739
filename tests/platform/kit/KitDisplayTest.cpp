/*
 * Drives a display, the surfaces it hands out and the input device against a headless window that
 * stands in for the screen. The tests act through the display and then read the outcome from the
 * headless side, which counts frames, keeps the last one and can be told to fail a call. One
 * context is shared by the display and the input, and it records whether the display is open.
 * Tests that need a back buffer have to open the display first, because there is none before that
 * or after closing.
 */
#include "platform/kit/KitDisplay.h"
#include "os/KitStatus.h"
#include "platform/kit/KitInput.h"
#include "tests/platform/system/HeadlessWindow.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

class KitDisplayTest : public HeadlessWindow {
protected:
    // Opens at 640 by 480 with the bit depth, the seventh argument, left at 0. That is accepted
    // just as 16 is, while 24 is refused.
    HRESULT Open() { return display.Open(0x8020, window, 640, 480, 0, 0, 0, 0); }

    KitContext context;
    KitDisplay display{&context};
};

TEST_F(KitDisplayTest, OpeningGivesABlackBackBufferAndMarksTheContextOpen)
{
    EXPECT_EQ(display.GetBackBuffer(), nullptr);
    EXPECT_FALSE(context.IsDisplayOpen());
    ASSERT_EQ(Open(), S_OK);
    KitSurface* back = display.GetBackBuffer();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetWidth(), 640u);
    EXPECT_EQ(back->GetHeight(), 480u);
    EXPECT_TRUE(back->HasClipRect());
    // Samples ten rows from 0 to 477 and uses the row number as the column too, so the check runs
    // along a diagonal instead of reading all 307200 pixels.
    for (int y = 0; y < 480; y += 53)
        EXPECT_EQ(back->Row(y)[y], 0);
    EXPECT_TRUE(context.IsDisplayOpen());

    EXPECT_EQ(display.Close(), S_OK);
    EXPECT_EQ(display.GetBackBuffer(), nullptr);
    EXPECT_FALSE(context.IsDisplayOpen());
}

TEST_F(KitDisplayTest, InjectedOpenFaultsComeBackAsTheirCodes)
{
    // A failed open must leave nothing behind, so every round starts again from a closed display.
    for (HRESULT code : {KIT_E_NOT_16BIT, KIT_E_NO_GX, KitCode(0xC86600A0u)}) {
        headless->FailDisplayOpen(code);
        EXPECT_EQ(Open(), code);
        EXPECT_EQ(display.GetBackBuffer(), nullptr);
        EXPECT_FALSE(context.IsDisplayOpen());
    }
    // Injecting S_OK clears the fault. The refusal that follows therefore comes from the depth of
    // 24 and not from the headless side.
    headless->FailDisplayOpen(S_OK);
    EXPECT_EQ(display.Open(0x8020, window, 640, 480, 0, 0, 24, 0), KIT_E_NOT_16BIT);
    EXPECT_EQ(display.Open(0x8020, window, 640, 480, 0, 0, 16, 0), S_OK);
}

TEST_F(KitDisplayTest, FlipShowsTheBackBufferAndKeepsItsPixels)
{
    ASSERT_EQ(Open(), S_OK);
    KitSurface* back = display.GetBackBuffer();
    RECT cell{80, 80, 160, 160};
    back->FillRect(&cell, 0x0000FF, 0, nullptr);
    EXPECT_EQ(display.Flip(), S_OK);
    EXPECT_EQ(headless->FramesShown(), 1);
    // The last frame is one flat array of 640 pixels a row, so pixel (100, 100) is at index 64100.
    // It lies inside the filled cell, and (10, 10) lies outside it.
    EXPECT_EQ(headless->LastFrame()[100 * 640 + 100], PixelFromColour(0x0000FF));
    EXPECT_EQ(headless->LastFrame()[10 * 640 + 10], 0);
    EXPECT_EQ(back->Row(100)[100], PixelFromColour(0x0000FF));

    // A flip while suspended still reports success but shows no frame, so callers need not stop
    // flipping. The count moves from 1 to 2 only after the resume.
    display.Suspend();
    EXPECT_EQ(display.Flip(), S_OK);
    EXPECT_EQ(headless->FramesShown(), 1);
    display.Resume();
    display.Flip();
    EXPECT_EQ(headless->FramesShown(), 2);
}

TEST_F(KitDisplayTest, AFlipTellsTheScreenWhetherTheBackBufferChangedSinceTheLast)
{
    ASSERT_EQ(Open(), S_OK);
    KitSurface* back = display.GetBackBuffer();
    // The first flip after opening counts as changed although nothing was drawn. The second has
    // nothing new to show and raises only the total.
    display.Flip();
    display.Flip();
    EXPECT_EQ(headless->FramesShown(), 2);
    EXPECT_EQ(headless->ChangedFramesShown(), 1);

    RECT cell{80, 80, 160, 160};
    back->FillRect(&cell, 0x00FF00, 0, nullptr);
    display.Flip();
    EXPECT_EQ(headless->ChangedFramesShown(), 2);
    // Pixels written through a row count as a change too.
    back->Row(5)[5] = 1;
    // Only the first of these two flips carries the new pixel. The totals are 2 + 1 + 2 = 5 frames
    // shown and 1 + 1 + 1 = 3 changed.
    display.Flip();
    display.Flip();
    EXPECT_EQ(headless->FramesShown(), 5);
    EXPECT_EQ(headless->ChangedFramesShown(), 3);
}

TEST_F(KitDisplayTest, TheLastFrameCanBeWrittenToAPng)
{
    ASSERT_EQ(Open(), S_OK);
    display.GetBackBuffer()->FillRect(nullptr, 0xFFFFFF, 0, nullptr);
    display.Flip();
    // mkdtemp writes the unique name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/quoralith-frame-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string path = std::string(folder) + "/frame.png";
    ASSERT_TRUE(headless->WriteLastFramePng(path));
    std::ifstream file(path, std::ios::binary);
    // The first 24 bytes of a PNG hold the signature (8), the length and type of IHDR (8), then
    // width and height as big-endian 32-bit numbers. The letters "PNG" start at byte 1.
    unsigned char head[24] = {};
    file.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 640);
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 480);
    std::remove(path.c_str());
    // The folder can be removed only once it is empty, so the file goes first.
    std::remove(folder);
    EXPECT_FALSE(headless->WriteLastFramePng("/nonexistent-folder/frame.png"));
}

TEST_F(KitDisplayTest, OrientationIsKeptAndItsFaultInjected)
{
    headless->SetStartOrientation(0);
    // A new display is built after the start orientation is set, since the fixture's own display
    // already existed by then.
    KitDisplay turned(&context);
    DWORD code = 99;
    turned.GetOrientation(&code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(turned.SetOrientation(2), S_OK);
    turned.GetOrientation(&code);
    EXPECT_EQ(code, 2u);
    // Setting 0 succeeds but changes nothing: the orientation stays at 2.
    EXPECT_EQ(turned.SetOrientation(0), S_OK);
    turned.GetOrientation(&code);
    EXPECT_EQ(code, 2u);
    EXPECT_LT(turned.SetOrientation(9), 0);

    headless->FailOrientation(KitCode(0xC8660300u));
    // A failed change must keep the previous orientation, so 2 is still read back.
    EXPECT_EQ(turned.SetOrientation(4), KitCode(0xC8660300u));
    turned.GetOrientation(&code);
    EXPECT_EQ(code, 2u);
}

TEST_F(KitDisplayTest, StylusPointsStayInDisplayUnits)
{
    POINT point{319, 239};
    display.ScreenToDisplay(&point);
    EXPECT_EQ(point.x, 319);
    EXPECT_EQ(point.y, 239);
}

TEST_F(KitDisplayTest, ALostDisplayStaysLostUntilRestored)
{
    ASSERT_EQ(Open(), S_OK);
    EXPECT_EQ(display.CheckLost(), S_OK);
    headless->LoseDisplay();
    EXPECT_EQ(display.CheckLost(), KIT_E_DISPLAY_LOST);
    // Asking a second time shows that the check itself does not clear the lost state; RestoreLost
    // does.
    EXPECT_EQ(display.CheckLost(), KIT_E_DISPLAY_LOST);
    EXPECT_EQ(display.RestoreLost(), S_OK);
    EXPECT_EQ(display.CheckLost(), S_OK);
}

TEST_F(KitDisplayTest, CapsReportNoVerticalSyncUnlessTheTestSetsIt)
{
    // Starting with all bits set makes the check below fail if GetCaps succeeds without writing a
    // value.
    int caps = -1;
    ASSERT_EQ(display.GetCaps(&caps), S_OK);
    EXPECT_EQ(caps & KIT_CAPS_VSYNC, 0);
    headless->SetDisplayCaps(KIT_CAPS_VSYNC);
    display.GetCaps(&caps);
    EXPECT_EQ(caps, KIT_CAPS_VSYNC);
}

TEST_F(KitDisplayTest, InputOpensUnlessItsFaultIsInjectedAndListsTheEightKeys)
{
    KitInput input(&context);
    EXPECT_EQ(input.Open(), S_OK);
    EXPECT_TRUE(input.IsOpen());
    headless->FailInputOpen(E_FAIL);
    // Opening again with the fault set also closes an input that was open before. The key list can
    // still be read afterwards, so it does not depend on the input being open.
    EXPECT_EQ(input.Open(), E_FAIL);
    EXPECT_FALSE(input.IsOpen());
    KitKeyList keys;
    ASSERT_EQ(input.GetKeyList(&keys), S_OK);
    EXPECT_EQ(keys.key[0], VK_UP);
    EXPECT_EQ(keys.key[3], VK_RIGHT);
    EXPECT_EQ(keys.key[4], VK_RETURN);
}
