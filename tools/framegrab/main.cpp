// framegrab: a level of the built image archive as the player sees it after a number of game ticks,
// drawn headless with a seeded generator and written as a PNG.
//   framegrab LEVEL TICKS OUT.png [--seed N] [--player] [--no-shadows] [--no-effects] [--no-hints]
//             [--archive FILE]
// LEVEL 0 to 65; TICKS of 40 ms each (0: the level's first frame). --player taps at random, seeded
// too, to keep the level busy; --no-shadows and --no-effects are the game's two drawing settings;
// --no-hints plays the level as by a player who has dismissed the tap hints.

#include "harness/HeadlessLevel.h"
#include "harness/RandomPlayer.h"
#include "model/ElementCodes.h"
#include "platform/drivers/PlatformChoice.h"
#include "platform/kit/FrameDump.h"
#include "platform/seam/PlatformBackend.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: framegrab LEVEL TICKS OUT.png [--seed N] [--player] [--no-shadows] [--no-effects]"
                         " [--no-hints] [--archive FILE]\n");
    return EXIT_FAILURE;
}

// A whole decimal number within [low, high].
bool ParseNumber(const std::string& text, long low, long high, long* value)
{
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < low || parsed > high)
        return false;
    *value = parsed;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    SetPlatformChooser(ChoosePlatformFromEnvironment);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 3)
        return Usage();
    long level = 0, ticks = 0, seed = 4242;
    if (!ParseNumber(args[0], 0, LAST_LEVEL, &level) || !ParseNumber(args[1], 0, 10000000, &ticks))
        return Usage();
    const std::string out = args[2];
    LevelOptions options;
    options.level = static_cast<int>(level);
    bool player = false;
    std::string archive = FRAMEGRAB_ARCHIVE;
    for (size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--seed" && i + 1 < args.size() && ParseNumber(args[i + 1], 0, 0x7FFFFFFF, &seed))
            ++i;
        else if (args[i] == "--archive" && i + 1 < args.size())
            archive = args[++i];
        else if (args[i] == "--player")
            player = true;
        else if (args[i] == "--no-shadows")
            options.shadows = false;
        else if (args[i] == "--no-effects")
            options.specialEffects = false;
        else if (args[i] == "--no-hints")
            options.hints = false;
        else
            return Usage();
    }
    options.seed = static_cast<DWORD>(seed);
    if (!std::filesystem::is_regular_file(archive)) {
        std::fprintf(stderr, "framegrab: no image archive at %s (build the resources first)\n", archive.c_str());
        return EXIT_FAILURE;
    }

    try {
        HeadlessLevel grab(archive, options);
        if (player)
            grab.SetPlayer(RandomPlayer(static_cast<unsigned>(seed)));
        grab.Play(static_cast<int>(ticks));
        grab.Draw();
        if (!WriteSurfacePng(out, grab.Screen())) {
            std::fprintf(stderr, "framegrab: cannot write %s\n", out.c_str());
            return EXIT_FAILURE;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "framegrab: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
