// The real backend on SDL's dummy video and audio drivers: a window, the display, one frame and
// a tiny effect.

#include "os/KitStatus.h"
#include "os/SystemClock.h"
#include "platform/drivers/PlatformChoice.h"
#include "platform/kit/KitDisplay.h"
#include "platform/kit/KitTimer.h"
#include "platform/sound/hssMusic.h"
#include "platform/sound/hssSound.h"
#include "platform/sound/hssSpeaker.h"
#include "platform/system/SystemLibrary.h"
#include "tests/platform/sound/SoundFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Polls until the check holds, up to two seconds of real time.
template <typename Check>
bool Within2Seconds(Check check)
{
    // Makes up to 200 tries, 10 ms apart, and one last check after the final sleep. It relies on
    // the real clock: what it waits for happens on the audio side while this thread sleeps.
    for (int waited = 0; waited < 2000; waited += 10) {
        if (check())
            return true;
        Sleep(10);
    }
    return check();
}

// The caller frees its bytes right after a load: wipe them and give them back.
void Wipe(std::vector<uint8_t>& bytes)
{
    // The zeros spoil the data for anyone still reading it, and the swap with an empty vector
    // gives up the memory, which clear() alone would keep.
    std::fill(bytes.begin(), bytes.end(), 0);
    std::vector<uint8_t>().swap(bytes);
}

// These tests need a window but none of its messages, so all of them take the default handling.
LRESULT SmokeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TEST(SdlSmoke, OpensTheDisplayFlipsAFramePlaysAnEffectAndCloses)
{
    // The last argument of 0 keeps a driver already named in the environment. The variables must
    // be set before the platform starts SDL, which reads them when it opens video and audio.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    UseSdlPlatform();
    EXPECT_FALSE(SystemClock::Instance().IsVirtual());

    WNDCLASSW windowClass{
        CS_HREDRAW | CS_VREDRAW, SmokeProc, 0, 0, GetModuleHandleW(nullptr), nullptr, nullptr, nullptr, nullptr,
        L"Smoke WndCls"};
    ASSERT_NE(RegisterClassW(&windowClass), 0);
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"Smoke WndCls", nullptr, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);

    {
        // The block ends the life of the display, the timer and the speaker before their window is
        // destroyed and the platform is switched.
        KitContext context;
        KitDisplay display(&context);
        ASSERT_EQ(display.Open(0x8020, window, 640, 480, 0, 0, 0, 0), S_OK);
        display.GetBackBuffer()->FillRect(nullptr, 0x00FF00, 0, nullptr);
        EXPECT_EQ(display.Flip(), S_OK);
        // The back buffer still holds the drawn picture after the flip; the pixel checked is in
        // the middle of the 640x480 frame.
        EXPECT_EQ(display.GetBackBuffer()->Row(240)[320], PixelFromColour(0x00FF00));
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);

        KitTimer timer(&context);
        timer.Start(300);
        DWORD before = GetTickCount();
        // Thirty frames at 300 a second take 100 ms; asking for 90 leaves room for rounding at the
        // start and the end.
        for (int frame = 0; frame < 30; ++frame)
            timer.WaitNextFrame();
        EXPECT_GE(GetTickCount() - before, 90u);

        hssSpeaker speaker;
        ASSERT_EQ(speaker.open(44100, 16, true, 10, 10), HSS_OK);
        std::vector<uint8_t> wav = soundfiles::Wav(200);
        hssSound effect;
        ASSERT_EQ(effect.load(wav.data(), wav.size(), true), HSS_OK);
        // The sound must play without the caller's bytes, so they are dropped before playSound.
        wav.clear();
        EXPECT_EQ(speaker.playSound(&effect, 0x10000000), HSS_OK);
        EXPECT_EQ(speaker.playingChannelSounds(), 1u);
        // Stopping takes effect at once: the count is read straight afterwards, with no wait.
        speaker.stopSounds();
        EXPECT_EQ(speaker.playingChannelSounds(), 0u);
        EXPECT_EQ(speaker.close(), HSS_OK);
        // The fallback output of 8 bits opens as well.
        EXPECT_EQ(speaker.open(44100, 8, true, 10, 10), HSS_OK);
        // The effect was loaded before the speaker was closed and opened again in another format,
        // and it has to play without a new load.
        EXPECT_EQ(speaker.playSound(&effect, 0x10000000), HSS_OK);
        EXPECT_EQ(speaker.close(), HSS_OK);
        EXPECT_EQ(display.Close(), S_OK);
    }
    EXPECT_TRUE(DestroyWindow(window));
    // Goes back to the headless platform, so the tests that follow do not run on SDL and real
    // time.
    UseHeadlessPlatform();
}

// Here sounds and music end by themselves, unlike the effect above, which is stopped. The sources
// are wiped before playing, so only data the loaded objects hold themselves can be heard.
TEST(SdlSmoke, TheMixerPlaysItsOwnCopiesAndReportsNothingPlayingOnceTheyEnd)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    UseSdlPlatform();
    {
        hssSpeaker speaker;
        ASSERT_EQ(speaker.open(44100, 16, true, 10, 10), HSS_OK);
        speaker.volumeSounds(64);
        speaker.volumeMusics(64);

        std::vector<uint8_t> wav = soundfiles::Wav(50);
        hssSound effect;
        ASSERT_EQ(effect.load(wav.data(), wav.size(), true), HSS_OK);
        Wipe(wav);
        ASSERT_EQ(speaker.playSound(&effect, 0x10000000), HSS_OK);
        EXPECT_EQ(speaker.playingChannelSounds(), 1u);
        EXPECT_TRUE(Within2Seconds([&] { return speaker.playingChannelSounds() == 0; }));

        std::vector<uint8_t> mod = soundfiles::EndingMod();
        hssMusic music;
        ASSERT_EQ(music.load(mod.data(), mod.size(), true), HSS_OK);
        Wipe(mod);
        // Looping is turned off so that the module can end; a repeating one would keep its channel
        // busy and the wait below would run out.
        music.loop(false);
        ASSERT_EQ(speaker.playMusic(&music, 0x10000000), HSS_OK);
        EXPECT_EQ(speaker.playingChannelMusics(), 1u);
        EXPECT_TRUE(Within2Seconds([&] { return speaker.playingChannelMusics() == 0; }));
        // Closed inside the block, while the effect and the music it played still exist.
        speaker.close();
    }
    UseHeadlessPlatform();
}

TEST(SdlSmoke, AMessageBoxWithoutAScreenGoesToStandardError)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    UseSdlPlatform();
    WNDCLASSW windowClass{0, SmokeProc, 0, 0, GetModuleHandleW(nullptr), nullptr, nullptr, nullptr, nullptr, L"Box"};
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"Box", nullptr, WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Capturing has to begin before the call, or the text would go to the test's own output.
    testing::internal::CaptureStderr();
    MessageBoxW(window, L"Could not open display.\nError code=0xc86600a0.", L"Error", MB_ICONHAND | MB_SETFOREGROUND);
    std::string written = testing::internal::GetCapturedStderr();
    // Title and text are joined by a colon and a space, the line break inside the text stays, and
    // one more ends the message.
    EXPECT_EQ(written, "Error: Could not open display.\nError code=0xc86600a0.\n");
    DestroyWindow(window);
    UseHeadlessPlatform();
}
