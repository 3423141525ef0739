/*
 * Checks hssSpeaker with effects and modules on the headless backend, whose speaker keeps a text
 * record of the calls that reach it. A test opens the speaker, loads sounds made in memory, plays
 * them and counts the playing channels as Sleep moves the time on. An effect lasts as long as its
 * WAV says, while a module's length is set on the backend.
 */
#include "platform/sound/hssSpeaker.h"
#include "os/SystemClock.h"
#include "platform/drivers/HeadlessBackend.h"
#include "platform/drivers/PlatformChoice.h"
#include "platform/sound/hssMusic.h"
#include "platform/sound/hssSound.h"
#include "tests/platform/sound/SoundFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

class hssSpeakerTest : public ::testing::Test {
protected:
    void SetUp() override { headless = &UseHeadlessPlatform(); }

    // A failed ASSERT leaves only this helper, and the test goes on with the failure recorded. The
    // macro also needs a function returning void, as the Load helpers are.
    void OpenSpeaker() { ASSERT_EQ(speaker.open(44100, 16, true, 10, 10), HSS_OK); }

    void Load(hssSound& sound, uint32_t milliseconds)
    {
        std::vector<uint8_t> wav = soundfiles::Wav(milliseconds);
        ASSERT_EQ(sound.load(wav.data(), wav.size(), true), HSS_OK);
        // The library has its own copy: the caller's bytes go at once.
        std::fill(wav.begin(), wav.end(), 0);
    }

    void Load(hssMusic& music)
    {
        std::vector<uint8_t> mod = soundfiles::Mod(1, {200});
        ASSERT_EQ(music.load(mod.data(), mod.size(), true), HSS_OK);
    }

    // Compares the whole text, arguments included, but tells nothing of the order or number of
    // calls.
    bool Called(const std::string& call) const
    {
        const auto& calls = headless->Speaker().Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    HeadlessBackend* headless = nullptr;
    // Constructed before SetUp puts the headless backend in use, and destroyed after the sounds
    // and musics local to a test.
    hssSpeaker speaker;
};

TEST_F(hssSpeakerTest, OpenIsRecordedAndAnEightBitRetryWorksWhenSixteenAreRefused)
{
    headless->RefuseSound(SoundRefusal::Output16Bit);
    EXPECT_NE(speaker.open(44100, 16, true, 10, 10), HSS_OK);
    EXPECT_EQ(speaker.open(44100, 8, true, 10, 10), HSS_OK);
    EXPECT_EQ(headless->Speaker().OpenBits(), 8u);
    // The refused attempt is on record as well, not just the one that worked.
    EXPECT_TRUE(Called("open 44100 16 stereo 10 10"));
    EXPECT_TRUE(Called("open 44100 8 stereo 10 10"));
}

TEST_F(hssSpeakerTest, WithAllOutputRefusedEveryCallPlaysNothing)
{
    headless->RefuseSound(SoundRefusal::AllOutput);
    EXPECT_NE(speaker.open(44100, 16, true, 10, 10), HSS_OK);
    EXPECT_NE(speaker.open(44100, 8, true, 10, 10), HSS_OK);
    hssSound sound;
    // Loading needs no open output, so these succeed and only playing fails.
    Load(sound, 500);
    hssMusic music;
    Load(music);
    EXPECT_NE(speaker.playSound(&sound, 0x10000000), HSS_OK);
    EXPECT_NE(speaker.playMusic(&music, 0x10000000), HSS_OK);
    speaker.volumeSounds(32);
    speaker.suspend();
    speaker.resume();
    speaker.stopSounds();
    speaker.stopMusics();
    EXPECT_EQ(speaker.playingChannelSounds(), 0u);
    EXPECT_EQ(speaker.playingChannelMusics(), 0u);
    // The call reaches the backend and is recorded, although it plays nothing.
    EXPECT_TRUE(Called("playSound 500ms"));
    EXPECT_TRUE(Called("loadSound " + std::to_string(soundfiles::Wav(500).size()) + " bytes"));
}

TEST_F(hssSpeakerTest, AnEffectPlaysForItsWavLengthThenNoChannelPlays)
{
    OpenSpeaker();
    hssSound sound;
    Load(sound, 300);
    EXPECT_EQ(speaker.playingChannelSounds(), 0u);
    EXPECT_EQ(speaker.playSound(&sound, 0x10000000), HSS_OK);
    EXPECT_EQ(speaker.playingChannelSounds(), 1u);
    // Pins the end to the millisecond: still playing at 299, over at exactly 300.
    Sleep(299);
    EXPECT_EQ(speaker.playingChannelSounds(), 1u);
    Sleep(1);
    EXPECT_EQ(speaker.playingChannelSounds(), 0u);
}

TEST_F(hssSpeakerTest, EffectsPlayBesideEachOtherAndAReloadedSoundReplacesItsOwn)
{
    OpenSpeaker();
    hssSound spring;
    hssSound bomb;
    Load(spring, 400);
    Load(bomb, 400);
    speaker.playSound(&spring, 0x10000000);
    speaker.playSound(&bomb, 0x10000000);
    EXPECT_EQ(speaker.playingChannelSounds(), 2u);

    // Loaded again while its first playing still runs. The old playing must not stay beside the
    // new one, so the count is 2 and not 3.
    Load(spring, 100);
    speaker.playSound(&spring, 0x10000000);
    EXPECT_EQ(speaker.playingChannelSounds(), 2u);
    Sleep(100);
    // The shorter spring has ended after its 100 ms; the bomb still has 300 to go.
    EXPECT_EQ(speaker.playingChannelSounds(), 1u);

    speaker.stopSounds();
    EXPECT_EQ(speaker.playingChannelSounds(), 0u);
}

TEST_F(hssSpeakerTest, AModulePlaysOnceForItsLengthOrUntilStopped)
{
    headless->SetModuleLength(5000);
    OpenSpeaker();
    hssMusic music;
    Load(music);
    music.loop(false);
    EXPECT_EQ(speaker.playMusic(&music, 0x10000000), HSS_OK);
    EXPECT_EQ(speaker.playingChannelMusics(), 1u);
    Sleep(4999);
    EXPECT_EQ(speaker.playingChannelMusics(), 1u);
    Sleep(1);
    EXPECT_EQ(speaker.playingChannelMusics(), 0u);

    // Stopped with the full 5000 ms still to run, so the 0 can only come from stopMusics.
    speaker.playMusic(&music, 0x10000000);
    speaker.stopMusics();
    EXPECT_EQ(speaker.playingChannelMusics(), 0u);
    EXPECT_TRUE(Called("playMusic once"));
}

TEST_F(hssSpeakerTest, SuspendPausesThePlayingTime)
{
    OpenSpeaker();
    hssSound sound;
    Load(sound, 200);
    speaker.playSound(&sound, 0x10000000);
    Sleep(100);
    speaker.suspend();
    // These 1000 ms must not count. The sound has played 100 of its 200 ms, so it is still there
    // after resume and ends 100 ms later.
    Sleep(1000);
    speaker.resume();
    EXPECT_EQ(speaker.playingChannelSounds(), 1u);
    Sleep(100);
    EXPECT_EQ(speaker.playingChannelSounds(), 0u);
}

TEST_F(hssSpeakerTest, VolumesAreKeptWithinSixtyFourAndReachTheOutput)
{
    // Both volumes are set before the speaker is open, so they have to be kept and handed on by
    // open. 200 is cut to the limit of 64, and the record shows the cut value.
    speaker.volumeSounds(32);
    speaker.volumeMusics(200);
    OpenSpeaker();
    EXPECT_EQ(headless->Speaker().EffectVolume(), 32u);
    EXPECT_EQ(headless->Speaker().MusicVolume(), 64u);
    // With the speaker open, a change reaches the output without another open.
    speaker.volumeSounds(0);
    EXPECT_EQ(headless->Speaker().EffectVolume(), 0u);
    EXPECT_TRUE(Called("volumeMusics 64"));
}

TEST_F(hssSpeakerTest, CloseStopsEverythingAndTheObjectsOutliveIt)
{
    OpenSpeaker();
    hssSound sound;
    Load(sound, 1000);
    hssMusic music;
    Load(music);
    speaker.playSound(&sound, 0x10000000);
    speaker.playMusic(&music, 0x10000000);
    // Closing ends both playings long before their time. The sound and the music are destroyed
    // later, at the end of the test, so their clean-up must not need an open speaker.
    EXPECT_EQ(speaker.close(), HSS_OK);
    EXPECT_EQ(speaker.playingChannelSounds(), 0u);
    EXPECT_EQ(speaker.playingChannelMusics(), 0u);
    EXPECT_NE(speaker.playSound(&sound, 0x10000000), HSS_OK);
    EXPECT_FALSE(headless->Speaker().IsOpen());
}
