/*
 * Checks the functions that work out the size of a WAV or a module, and a WAV's playing time, from
 * bytes in memory. Each test builds a good file with the soundfiles helpers, and the refusal tests
 * then damage one thing per case. Damaged bytes also go to hssSound or hssMusic, whose load must
 * fail and leave the object unloaded.
 */
#include "platform/sound/ModHeader.h"
#include "platform/sound/WaveHeader.h"
#include "platform/sound/hssMusic.h"
#include "platform/sound/hssSound.h"
#include "platform/sound/hssSpeaker.h"
#include "tests/platform/sound/SoundFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Overwrites four bytes in place, low byte first as in a RIFF file; at + 3 must lie inside the
// vector.
void Set32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

TEST(SoundHeader, AWaveGivesItsFileSizeAndPlayingTime)
{
    std::vector<uint8_t> wav = soundfiles::Wav(250);
    wav.resize(wav.size() + 100, 0xEE);  // whatever follows the file in memory
    WaveHeader header;
    ASSERT_TRUE(ReadWaveHeader(wav.data(), wav.size(), &header));
    // The size has to come from the header and not from the buffer, which is 100 bytes longer. 250
    // ms are 11025 frames, or 44100 bytes of data, at 176400 bytes a second.
    EXPECT_EQ(header.fileSize, wav.size() - 100);
    EXPECT_EQ(header.lengthMs, 250u);
}

TEST(SoundHeader, AWaveCutShortOrLyingAboutItsSizeIsRefused)
{
    // Offsets follow the layout Wav writes: RIFF size at 4, format size at 16, byte rate at 28,
    // data size at 40. The huge sizes also catch sums that wrap: 44 + 0xFFFFFFF0 is 28 in 32 bits,
    // which would seem to fit.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"cut inside the data", [](std::vector<uint8_t>& w) { w.resize(w.size() - 1); }},
        {"cut inside the header", [](std::vector<uint8_t>& w) { w.resize(30); }},
        {"only the RIFF tag", [](std::vector<uint8_t>& w) { w.resize(8); }},
        {"RIFF size past the end", [](std::vector<uint8_t>& w) { Set32(w, 4, 0x7FFFFFF0u); }},
        {"data size past the RIFF", [](std::vector<uint8_t>& w) { Set32(w, 40, 0xFFFFFFF0u); }},
        {"format size past the RIFF", [](std::vector<uint8_t>& w) { Set32(w, 16, 0xFFFFFF00u); }},
        {"no WAVE tag", [](std::vector<uint8_t>& w) { w[8] = 'X'; }},
        {"no format chunk", [](std::vector<uint8_t>& w) { std::memcpy(w.data() + 12, "junk", 4); }},
        {"no data chunk", [](std::vector<uint8_t>& w) { std::memcpy(w.data() + 36, "junk", 4); }},
        {"no byte rate", [](std::vector<uint8_t>& w) { Set32(w, 28, 0); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> wav = soundfiles::Wav(20);
        c.damage(wav);
        WaveHeader header;
        EXPECT_FALSE(ReadWaveHeader(wav.data(), wav.size(), &header)) << c.what;
        hssSound sound;
        EXPECT_NE(sound.load(wav.data(), wav.size(), true), HSS_OK) << c.what;
        EXPECT_FALSE(sound.IsLoaded()) << c.what;
    }
}

TEST(SoundHeader, AModuleGivesTheSizeOfItsHeaderPatternsAndSamples)
{
    std::vector<uint8_t> mod = soundfiles::Mod(3, {1000, 0, 64});
    size_t size = mod.size();
    // A pattern takes 64 rows * 4 channels * 4 bytes = 1024, and the samples add 1000 + 0 + 64.
    EXPECT_EQ(size, 1084u + 3 * 1024 + 1064);
    mod.resize(size + 50, 0);
    EXPECT_EQ(ModuleFileSize(mod.data(), mod.size()), size);

    // A module without a tag has 15 samples and four channels.
    std::vector<uint8_t> old(600 + 1024 + 200, 0);
    old[20 + 22] = 0;
    // Sample lengths are stored in two-byte words, high byte first, so 100 stands for the 200
    // bytes at the end. The 600 in front are 20 for the title, 15 * 30 for the samples and 130 for
    // the orders.
    old[20 + 23] = 100;
    old[470] = 1;
    EXPECT_EQ(ModuleFileSize(old.data(), old.size()), old.size());
}

TEST(SoundHeader, AModuleCutShortOrLyingAboutItsSizeIsRefused)
{
    // Entry 40 lies past the two orders in use, yet it counts towards the number of patterns:
    // naming pattern 100 calls for 101 of them. The 0xFF makes the first sample 0xFF2C words,
    // 130648 bytes, in a file of 3932.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"cut inside the last sample", [](std::vector<uint8_t>& m) { m.resize(m.size() - 2); }},
        {"cut inside the patterns", [](std::vector<uint8_t>& m) { m.resize(1084 + 1500); }},
        {"cut inside the header", [](std::vector<uint8_t>& m) { m.resize(1000); }},
        {"a sample longer than the file", [](std::vector<uint8_t>& m) { m[20 + 22] = 0xFF; }},
        {"an order naming a pattern past the end", [](std::vector<uint8_t>& m) { m[952 + 40] = 100; }},
        {"no orders", [](std::vector<uint8_t>& m) { m[950] = 0; }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> mod = soundfiles::Mod(2, {600, 200});
        c.damage(mod);
        EXPECT_EQ(ModuleFileSize(mod.data(), mod.size()), 0u) << c.what;
        hssMusic music;
        EXPECT_NE(music.load(mod.data(), mod.size(), true), HSS_OK) << c.what;
        EXPECT_FALSE(music.IsLoaded()) << c.what;
    }
    EXPECT_EQ(ModuleFileSize(nullptr, 5000), 0u);
}
