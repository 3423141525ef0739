// The effects and the music as the player hears them, measured on the built archives: loudness by
// EBU R 128 (libebur128), brightness by spectral centroid, how each effect ends, and how far the
// music's channels are panned. The modules are played through the game's own music library
// (SDL_mixer), on SDL's file-writing audio driver running as fast as it can.

#include "tests/resources/BuiltArchives.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <ebur128.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 44100;
constexpr double LOUDNESS_SPREAD = 3.0;        // LU either side of the effects' median
constexpr double BRIGHTEST_CENTROID = 4000.0;  // Hz
constexpr double SHORTEST_TAIL_MS = 30.0;
constexpr double LONGEST_TAIL_MS = 80.0;
constexpr double WIDEST_PAN = 0.55;  // 0 centre, 1 one side only; half-way is 0.5
constexpr double MUSIC_SECONDS = 60.0;

// Interleaved stereo frames in -1 .. 1.
using Stereo = std::vector<float>;

uint32_t Little(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | b[at + i];
    return value;
}

// The PCM of a 16-bit stereo WAV.
Stereo DecodeWav(const std::vector<uint8_t>& wav)
{
    Stereo frames;
    for (size_t at = 12; at + 8 <= wav.size();) {
        const uint32_t size = Little(wav, at + 4, 4);
        if (std::string(wav.begin() + at, wav.begin() + at + 4) == "data") {
            for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < wav.size(); i += 2)
                frames.push_back(static_cast<int16_t>(Little(wav, i, 2)) / 32768.0f);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return frames;
}

std::vector<float>* rendering = nullptr;

void Collect(void*, Uint8* stream, int length)
{
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < length / 2; ++i)
        rendering->push_back(samples[i] / 32768.0f);
}

// A module played through SDL_mixer, at most so many seconds of it.
Stereo RenderModule(const std::vector<uint8_t>& mod, double seconds)
{
    Stereo frames;
    SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    // Over the dummy driver the test executables ask for by environment.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return frames;
    if (Mix_OpenAudio(RATE, AUDIO_S16SYS, 2, 4096) == 0) {
        Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(mod.data(), static_cast<int>(mod.size())), 1);
        if (music) {
            SDL_LockAudio();
            rendering = &frames;
            Mix_SetPostMix(Collect, nullptr);
            SDL_UnlockAudio();
            Mix_PlayMusic(music, 0);
            while (Mix_PlayingMusic()) {
                SDL_LockAudio();
                const bool enough = frames.size() >= static_cast<size_t>(seconds * RATE * 2);
                SDL_UnlockAudio();
                if (enough)
                    break;
                SDL_Delay(1);
            }
            Mix_HaltMusic();
            SDL_LockAudio();
            Mix_SetPostMix(nullptr, nullptr);
            rendering = nullptr;
            SDL_UnlockAudio();
            Mix_FreeMusic(music);
        }
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    frames.resize(std::min(frames.size(), static_cast<size_t>(seconds * RATE * 2)));
    return frames;
}

// The loudest 400-ms stretch (momentary loudness), in LUFS, or the whole (integrated).
double Loudness(Stereo frames, bool integrated)
{
    ebur128_state* meter = ebur128_init(2, RATE, integrated ? EBUR128_MODE_I : EBUR128_MODE_M);
    frames.resize(frames.size() + RATE * 2 * 4 / 10, 0.0f);  // the window slides past the end
    double loudest = -HUGE_VAL;
    constexpr size_t CHUNK = RATE / 100;
    for (size_t at = 0; at < frames.size() / 2; at += CHUNK) {
        const size_t count = std::min(CHUNK, frames.size() / 2 - at);
        ebur128_add_frames_float(meter, frames.data() + 2 * at, count);
        double momentary = -HUGE_VAL;
        if (!integrated && ebur128_loudness_momentary(meter, &momentary) == EBUR128_SUCCESS)
            loudest = std::max(loudest, momentary);
    }
    if (integrated)
        ebur128_loudness_global(meter, &loudest);
    ebur128_destroy(&meter);
    return loudest;
}

std::vector<float> Mono(const Stereo& frames)
{
    std::vector<float> mono(frames.size() / 2);
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (frames[2 * i] + frames[2 * i + 1]);
    return mono;
}

void Fft(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * M_PI / length);
        for (size_t i = 0; i < n; i += length) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < length / 2; ++k, w *= step) {
                const std::complex<double> u = a[i + k], v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
            }
        }
    }
}

// The magnitude-weighted mean frequency over the whole sound, in Hz.
double SpectralCentroid(const std::vector<float>& mono)
{
    constexpr size_t FRAME = 2048;
    double weighted = 0, total = 0;
    for (size_t at = 0; at < mono.size(); at += FRAME / 2) {
        std::vector<std::complex<double>> bins(FRAME);
        for (size_t i = 0; i < FRAME; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / (FRAME - 1));
            bins[i] = at + i < mono.size() ? mono[at + i] * hann : 0.0;
        }
        Fft(bins);
        for (size_t k = 1; k < FRAME / 2; ++k) {
            const double magnitude = std::abs(bins[k]);
            weighted += magnitude * k * RATE / FRAME;
            total += magnitude;
        }
    }
    return total > 0 ? weighted / total : 0;
}

// Levels of 2-ms windows in dB below the loudest window.
std::vector<double> Envelope(const std::vector<float>& mono)
{
    constexpr size_t WINDOW = RATE / 500;
    std::vector<double> levels;
    for (size_t at = 0; at + WINDOW <= mono.size(); at += WINDOW) {
        double sum = 0;
        for (size_t i = at; i < at + WINDOW; ++i)
            sum += mono[i] * mono[i];
        levels.push_back(10 * std::log10(sum / WINDOW + 1e-20));
    }
    const double peak = *std::max_element(levels.begin(), levels.end());
    for (double& level : levels)
        level -= peak;
    return levels;
}

// How long the sound takes to fall from its last moment within 20 dB of its peak to its last
// audible one (60 dB down), in ms; a sound cut off short falls in a window or two.
double TailMs(const std::vector<float>& mono)
{
    const std::vector<double> levels = Envelope(mono);
    size_t within20 = 0, audible = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] >= -20)
            within20 = i;
        if (levels[i] >= -60)
            audible = i;
    }
    return (audible - within20 + 1) * 2.0;
}

// The widest panning of the music: per 50-ms window with sound, (L - R) / (L + R) in RMS.
double WidestPan(const Stereo& frames)
{
    constexpr size_t WINDOW = RATE / 20;
    double widest = 0, loudest = 0;
    std::vector<std::pair<double, double>> windows;
    for (size_t at = 0; at + WINDOW <= frames.size() / 2; at += WINDOW) {
        double left = 0, right = 0;
        for (size_t i = at; i < at + WINDOW; ++i) {
            left += frames[2 * i] * frames[2 * i];
            right += frames[2 * i + 1] * frames[2 * i + 1];
        }
        windows.push_back({std::sqrt(left / WINDOW), std::sqrt(right / WINDOW)});
        loudest = std::max(loudest, windows.back().first + windows.back().second);
    }
    for (const auto& [left, right] : windows)
        if (left + right > loudest * 0.05)
            widest = std::max(widest, std::fabs(left - right) / (left + right));
    return widest;
}

std::string Name(const char* member) { return std::string(member + 1); }

class SoundBalance : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const char* member : EffectMembers())
            effects[member] = DecodeWav(ReadMember("Resources/effects.vfs", member));
    }

    static std::map<std::string, Stereo> effects;
};

std::map<std::string, Stereo> SoundBalance::effects;

TEST_F(SoundBalance, EveryEffectIsWithinThreeLoudnessUnitsOfTheOthers)
{
    std::vector<std::pair<double, std::string>> loudness;
    for (const auto& [member, frames] : effects) {
        ASSERT_FALSE(frames.empty()) << member;
        loudness.push_back({Loudness(frames, false), member});
    }
    std::sort(loudness.begin(), loudness.end());
    const double median = (loudness[loudness.size() / 2 - 1].first + loudness[loudness.size() / 2].first) / 2;
    for (const auto& [lufs, member] : loudness) {
        std::printf("%-26s %6.1f LUFS momentary maximum\n", member.c_str(), lufs);
        EXPECT_NEAR(lufs, median, LOUDNESS_SPREAD) << member;
    }
    std::printf("spread %.1f LU, median %.1f LUFS\n", loudness.back().first - loudness.front().first, median);
}

// A tap on a disc, an arrow or a slot answers with a sound that no other effect drowns.
TEST_F(SoundBalance, TheSoundsThatAnswerATapAreNotTheQuietest)
{
    double quietest = HUGE_VAL;
    std::string which;
    for (const auto& [member, frames] : effects) {
        const double lufs = Loudness(frames, false);
        if (lufs < quietest)
            quietest = lufs, which = member;
    }
    for (const char* tap : {"/disc_rotating3.wav", "/disc_rotating4.wav", "/rotate_arrows.wav", "/ball_shootOut.wav"})
        EXPECT_NE(which, tap) << "the quietest effect answers a tap";
}

TEST_F(SoundBalance, NoEffectIsBrightNoiseOrBuzz)
{
    for (const auto& [member, frames] : effects) {
        const double centroid = SpectralCentroid(Mono(frames));
        std::printf("%-26s %6.0f Hz spectral centroid\n", member.c_str(), centroid);
        EXPECT_LE(centroid, BRIGHTEST_CENTROID) << member;
    }
}

TEST_F(SoundBalance, EveryEffectFadesOutRatherThanStopping)
{
    for (const auto& [member, frames] : effects) {
        const double tail = TailMs(Mono(frames));
        std::printf("%-26s %5.0f ms tail\n", member.c_str(), tail);
        EXPECT_GE(tail, SHORTEST_TAIL_MS) << member;
        EXPECT_LE(tail, LONGEST_TAIL_MS) << member;
    }
}

TEST(ModuleBalance, TheJinglesAreAtLeastAsLoudAsTheMusicTheyInterrupt)
{
    const Stereo music = RenderModule(ReadMember("Resources/music.vfs", "/Quoralith_ingame.MOD"), MUSIC_SECONDS);
    ASSERT_GT(music.size(), static_cast<size_t>(RATE * 2 * 10));
    const double musicLufs = Loudness(music, true);
    std::printf("%-26s %6.1f LUFS integrated\n", "Quoralith_ingame.MOD", musicLufs);
    for (const char* jingle : {"/QL_LEVEL-COMPLETE.MOD", "/QL_GAMEOVER.MOD"}) {
        const Stereo played = RenderModule(ReadMember("Resources/music.vfs", jingle), MUSIC_SECONDS);
        ASSERT_GT(played.size(), static_cast<size_t>(RATE * 2)) << jingle;
        const double lufs = Loudness(played, true);
        std::printf("%-26s %6.1f LUFS integrated\n", Name(jingle).c_str(), lufs);
        EXPECT_GE(lufs, musicLufs) << jingle;
    }
}

TEST(ModuleBalance, TheMusicIsPannedAtMostHalfWay)
{
    for (const char* member : {"/Quoralith_ingame.MOD", "/QL_LEVEL-COMPLETE.MOD", "/QL_GAMEOVER.MOD"}) {
        const Stereo played = RenderModule(ReadMember("Resources/music.vfs", member), MUSIC_SECONDS);
        ASSERT_FALSE(played.empty()) << member;
        const double pan = WidestPan(played);
        std::printf("%-26s %5.2f widest pan\n", Name(member).c_str(), pan);
        EXPECT_LE(pan, WIDEST_PAN) << member;
    }
}

}  // namespace
