// Every effect and module the game plays is in its built archive and loads through the sound
// library; the modules end on their own, and the generator writes the same bytes every time.

#include "platform/sound/hssMusic.h"
#include "platform/sound/hssSound.h"
#include "platform/sound/hssSpeaker.h"
#include "tests/resources/BuiltArchives.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// One module with the bounds, in seconds, that its playing time must fall within; a time equal to
// either bound passes.
struct Module {
    const char* member;
    double shortestSeconds;
    double longestSeconds;
};

// Each row becomes one test, named by the letters and digits of its member. Two rows that differ
// only in punctuation or in the extension would get the same test name, which GoogleTest refuses.
const Module kModules[] = {
    {"/Quoralith_ingame.MOD", 60.0, 120.0},
    {"/QL_LEVEL-COMPLETE.MOD", 3.0, 6.0},
    {"/QL_GAMEOVER.MOD", 3.0, 6.0},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Module.
// Without it a failure would show the struct as raw bytes.
void PrintTo(const Module& module, std::ostream* out) { *out << module.member; }

// Reads a little-endian number by starting at its highest byte: for the bytes 44 AC, value is
// first 0xAC, then 0xAC00 | 0x44 = 0xAC44, which is 44100. The caller must make sure that at +
// bytes lies within b, and bytes may be at most 4.
uint32_t Little(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | b[at + i];
    return value;
}

// The "fmt " chunk of a RIFF file: its offset, or 0 when there is none.
size_t FormatChunk(const std::vector<uint8_t>& wav)
{
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE". Each has a 4-byte name, a 4-byte
    // size and a body padded to an even length, so a size of 5 moves on by 8 + 5 + 1 = 14. The
    // condition keeps both header fields inside the file before they are read.
    for (size_t at = 12; at + 8 <= wav.size(); at += 8 + Little(wav, at + 4, 4) + (Little(wav, at + 4, 4) & 1)) {
        if (std::string(wav.begin() + at, wav.begin() + at + 4) == "fmt ")
            return at + 8;
    }
    // 0 cannot be mistaken for a result, because the first possible body starts at 20.
    return 0;
}

// A file that cannot be opened gives an empty vector, so one lacking in the second run differs
// from a first-run file that has content.
std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "/QL_LEVEL-COMPLETE.MOD" names its test QLLEVELCOMPLETE.
std::string MemberTestName(const char* member)
{
    std::string name;
    // Stopping at the dot drops the extension, and the rest is filtered because GoogleTest takes
    // only letters, digits and underscores in a test name. The cast matters because isalnum is
    // undefined for a negative char.
    for (const char* c = member; *c != '\0' && *c != '.'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

class EffectMember : public ::testing::TestWithParam<const char*> {};

TEST_P(EffectMember, IsSixteenBitStereoPcmThatTheSoundLibraryLoads)
{
    const std::vector<uint8_t> wav = ReadMember("Resources/effects.vfs", GetParam());
    // 44 bytes are the smallest usual header: 12 for RIFF, 24 for the format chunk and 8 for the
    // head of the data chunk. The check ends the test here because the next lines index into the
    // bytes.
    ASSERT_GE(wav.size(), 44u) << GetParam();
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out its own field and the name before it, so a file of 1044 bytes
    // stores 1036.
    EXPECT_EQ(Little(wav, 4, 4) + 8, wav.size());
    const size_t format = FormatChunk(wav);
    ASSERT_NE(format, 0u);
    EXPECT_EQ(Little(wav, format, 2), 1u);          // PCM
    EXPECT_EQ(Little(wav, format + 2, 2), 2u);      // stereo
    EXPECT_EQ(Little(wav, format + 4, 4), 44100u);  // rate
    EXPECT_EQ(Little(wav, format + 14, 2), 16u);    // bits

    hssSound sound;
    ASSERT_EQ(sound.load(wav.data(), wav.size(), true), HSS_OK);
    // Short enough that a priority effect does not hold the others back for long.
    EXPECT_GE(sound.LengthMs(), 50u);
    EXPECT_LE(sound.LengthMs(), 1000u);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EffectMember, ::testing::ValuesIn(EffectMembers()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return MemberTestName(info.param); });

class ModuleMember : public ::testing::TestWithParam<Module> {
protected:
    void SetUp() override
    {
        // No sound card is needed to read a module.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // The driver hint is read when the subsystem starts, so it has to be set before this call,
        // and the mixer can open only after it.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }

    // Closes in the reverse order of SetUp, as the mixer still uses the audio subsystem.
    // GoogleTest runs this even when an assertion in SetUp failed.
    void TearDown() override
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_P(ModuleMember, LoadsAsAFourChannelModuleThatEndsInItsTime)
{
    const Module module = GetParam();
    const std::vector<uint8_t> mod = ReadMember("Resources/music.vfs", module.member);
    // A module of 31 samples has its tag at 1080: 20 bytes of title, 31 * 30 of sample heads, 2 of
    // length and restart, and 128 of pattern order. "M.K." there marks four channels.
    ASSERT_GT(mod.size(), 1084u) << module.member;
    EXPECT_EQ(std::string(mod.begin() + 1080, mod.begin() + 1084), "M.K.");

    hssMusic music;
    EXPECT_EQ(music.load(mod.data(), mod.size(), true), HSS_OK);

    // The stream reads mod in place without a copy, so mod must outlive played. The 1 hands the
    // stream to the mixer, which frees it.
    Mix_Music* played = Mix_LoadMUS_RW(SDL_RWFromConstMem(mod.data(), static_cast<int>(mod.size())), 1);
    ASSERT_NE(played, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(played), MUS_MOD);
    // A duration that cannot be told comes back negative and so fails the lower bound.
    const double seconds = Mix_MusicDuration(played);
    EXPECT_GE(seconds, module.shortestSeconds);
    EXPECT_LE(seconds, module.longestSeconds);
    Mix_FreeMusic(played);
}

INSTANTIATE_TEST_SUITE_P(AllModules, ModuleMember, ::testing::ValuesIn(kModules),
                         [](const ::testing::TestParamInfo<Module>& info) {
                             return MemberTestName(info.param.member);
                         });

TEST(SoundGenerator, WritesTheSameBytesOnEveryRun)
{
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/quoralith-soundgen-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string tool = std::string(QUORALITH_BUILD_DIR) + "/tools/soundgen/soundgen";
    for (const char* run : {"first", "second"}) {
        const std::filesystem::path out = folder / run;
        // The single quotes keep a path with spaces as one argument in the shell.
        const std::string command =
            "'" + tool + "' '" + (out / "effects").string() + "' '" + (out / "music").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "first")) {
        if (!entry.is_regular_file())
            continue;
        // The path below the run's own folder pairs each file with its counterpart from the other
        // run.
        const auto relative = std::filesystem::relative(entry.path(), folder / "first");
        EXPECT_EQ(ReadFile(entry.path()), ReadFile(folder / "second" / relative)) << relative;
        ++files;
    }
    // Without this count a generator that wrote nothing would pass, since the loop would compare
    // nothing.
    EXPECT_EQ(files, 19);
    std::filesystem::remove_all(folder);
}

}  // namespace
