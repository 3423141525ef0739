// levelplayer: plays shipped levels through the game's tick with taps alone and reports, per level
// and seed, whether it won and what it took.
//   levelplayer [--archive <demo640x480.vfs>] [--levels <first>-<last>] [--seeds <count>] [--csv <file>] [--trace]
// --trace writes every tap and sound cue of the plays.
// The archive defaults to Resources/demo640x480.vfs in the current folder.

#include "LevelPlayer.h"
#include "PlayFolder.h"
#include "archive/ArchivePaths.h"
#include "model/ElementCodes.h"
#include "os/ModuleFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string archive = NativePath(IMAGE_ARCHIVE);
    int firstLevel = 0;
    int lastLevel = LAST_LEVEL;
    int seeds = 5;
    std::string csv;
    bool trace = false;
};

// Fills options in place, so a setting that is not given keeps its default and a repeated one
// takes its last value. False sends main to the usage text: for an unknown option, a missing value
// or a range out of bounds.
bool ReadOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Tested before the check for a following value because it takes none; otherwise a closing
        // --trace would be refused.
        if (option == "--trace") {
            options.trace = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (option == "--archive")
            options.archive = value;
        else if (option == "--levels") {
            // sscanf returns how many numbers it read: "3-9" gives 2 and sets both ends, while "7"
            // gives 1, so the last level is set to 7 as well and one level is played.
            if (std::sscanf(value, "%d-%d", &options.firstLevel, &options.lastLevel) == 1)
                options.lastLevel = options.firstLevel;
        } else if (option == "--seeds")
            options.seeds = std::atoi(value);
        else if (option == "--csv")
            options.csv = value;
        else
            return false;
    }
    // Checked once all options are read, so their order does not matter. atoi turns text that is
    // no number into 0, which the test on seeds refuses.
    return options.firstLevel >= 0 && options.lastLevel <= LAST_LEVEL && options.firstLevel <= options.lastLevel &&
           options.seeds > 0;
}

}  // namespace

// Exits with 0 when enough plays of each level were won, 1 when the archive cannot be used, 2 on
// bad arguments and 3 when some level fell short.
int main(int argc, char** argv)
{
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: levelplayer [--archive <demo640x480.vfs>] [--levels <first>-<last>] "
                             "[--seeds <count>] [--csv <file>] [--trace]\n");
        return 2;
    }
    PlayFolder folder(options.archive);
    if (!folder.Ready()) {
        std::fprintf(stderr, "levelplayer: cannot use %s\n", options.archive.c_str());
        return 1;
    }
    // A null csv stands for no file, so each later use tests it first; the table on stdout is
    // printed either way.
    std::FILE* csv = options.csv.empty() ? nullptr : std::fopen(options.csv.c_str(), "w");
    if (csv)
        std::fprintf(csv, "level,seed,won,ticks,taps,lives_used,marbles_lost,marbles_spare,score,discs,colours,marbles,"
                          "element_kinds\n");
    std::printf("level  seed   won  ticks  taps  lives  lost  spare  score\n");
    int failed = 0;
    for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
        int wins = 0;
        for (int index = 0; index < options.seeds; ++index) {
            // The seed follows from the index alone, so each level is played with the same row of
            // seeds. A trace goes to stdout, among the table's lines.
            const LevelFigures f = LevelPlayer::Play(level, LevelPlayer::Seed(index), options.trace ? stdout : nullptr);
            wins += f.won;
            std::printf("%5d %5u %5s %6d %5d %6d %5d %6d %6d\n", f.level, f.seed, f.won ? "yes" : "no", f.ticks, f.taps,
                        f.livesUsed, f.marblesLost, f.marblesSpare, f.score);
            if (csv)
                std::fprintf(csv, "%d,%u,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d\n", f.level, f.seed, f.won ? 1 : 0, f.ticks,
                             f.taps, f.livesUsed, f.marblesLost, f.marblesSpare, f.score, f.discs, f.colours, f.marbles,
                             f.elementKinds);
        }
        std::printf("level %02d: won %d of %d\n", level, wins, options.seeds);
        // Shows a level's result as soon as it is finished, even when stdout is a pipe or file and
        // would be buffered.
        std::fflush(stdout);
        // A level falls short below four wins in five, compared in whole numbers to avoid
        // rounding. With 5 seeds, 4 wins give 20 < 20 and pass, while 3 give 15 < 20 and count as
        // failed.
        failed += wins * 5 < options.seeds * 4;
    }
    if (csv)
        std::fclose(csv);
    return failed == 0 ? 0 : 3;
}
