// soundgen <effects-staging> <music-staging>
// Writes the game's WAV effects into the first folder and its MOD modules into the second.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "EffectLibrary.h"
#include "LoudnessMatch.h"
#include "SongBook.h"
#include "WavFile.h"

namespace {

// Each channel carries the same mono samples scaled by one fixed gain taken from the pan. A false
// result comes from WavFile::Write, and main turns it into a message naming the member.
bool WriteEffect(const std::filesystem::path& folder, const Effect& effect)
{
    const std::vector<int16_t> mono = effect.signal.ToPcm16();
    std::vector<int16_t> left(mono.size()), right(mono.size());
    const double leftGain = LoudnessMatch::LeftGain(effect.pan);
    const double rightGain = LoudnessMatch::RightGain(effect.pan);
    for (size_t i = 0; i < mono.size(); ++i) {
        // lround goes to the nearest whole sample, halves away from zero, where a bare cast would
        // cut towards zero: 101 at a gain of 0.5 is 50.5 and becomes 51.
        left[i] = static_cast<int16_t>(std::lround(mono[i] * leftGain));
        right[i] = static_cast<int16_t>(std::lround(mono[i] * rightGain));
    }
    return WavFile::Write((folder / effect.member).string(), effect.signal.Rate(), left, right);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen <effects-staging> <music-staging>\n");
        return 2;
    }
    try {
        const std::filesystem::path effects = argv[1];
        const std::filesystem::path music = argv[2];
        // Missing parents are made too and existing folders are accepted; a failure throws and
        // ends in the catch below.
        std::filesystem::create_directories(effects);
        std::filesystem::create_directories(music);
        for (const Effect& effect : EffectLibrary::Build()) {
            // The first failure ends the run: files already written stay, and modules are started
            // only after every effect succeeded.
            if (!WriteEffect(effects, effect)) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", effect.member.c_str());
                return 1;
            }
        }
        for (const Song& song : SongBook::Build()) {
            if (!song.module.Write((music / song.member).string())) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", song.member.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
