// Volumes of any size in the settings file, through the game: the speaker and the menu take them
// within 0 to 100, the options page draws them, its bars take taps as with any other, and leaving
// the page writes back what the file held for a volume no tap changed.

#include "tests/app/GameRun.h"

#include "store/Settings.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct FileVolumeCase {
    const char* description;
    const char* inFile;  // the value of both volume lines
    int usedAs;          // the menu's volume
    unsigned library;    // what the speaker gets
    int writtenBack;     // the sound volume, untouched, once the options page is left
};

void PrintTo(const FileVolumeCase& c, std::ostream* out) { *out << c.description; }

class FileVolumes : public GameRun, public ::testing::WithParamInterface<FileVolumeCase> {};

TEST_P(FileVolumes, AreUsedWithinTheRangeAndWrittenBackAsTheyCame)
{
    const FileVolumeCase& c = GetParam();
    WriteResource("config.dat", std::string("music=\t") + c.inFile + "\nsound=\t" + c.inFile + "\n");
    const std::string library = std::to_string(c.library);
    int optionsFrame = 0;

    Play(Join({
        {SkipLogos(), MenuSettled(),
         Then("the start",
              [&](WatchedGame& game) {
                  EXPECT_EQ(game.GameMenu().musicVolume, c.usedAs);
                  EXPECT_EQ(game.GameMenu().soundVolume, c.usedAs);
                  ASSERT_GE(SoundCalls().size(), 3u);
                  EXPECT_EQ(SoundCalls()[1], "volumeSounds " + library);
                  EXPECT_EQ(SoundCalls()[2], "volumeMusics " + library);
              })},
        TapTwiceOn(MENU_MAIN, BUTTON_OPTIONS),
        {When(
             "the options page", [](WatchedGame& game) { return OnPage(game, MENU_OPTIONS); },
             [&](WatchedGame& game) { optionsFrame = game.GameMenu().framesDrawn; }),
         When(
             "the options page drawn with the volumes",
             [&](WatchedGame& game) { return game.GameMenu().framesDrawn > optionsFrame; },
             [this](WatchedGame& game) { Tap(370, ButtonMiddle(game.GameMenu(), BUTTON_MUSIC).y); }),
         When(
             "the music bar tapped", [](WatchedGame& game) { return game.GameMenu().musicVolume == 30; },
             [this](WatchedGame& game) { Tap(ButtonMiddle(game.GameMenu(), BUTTON_OPTIONS_BACK)); }),
         When("the main page", [](WatchedGame& game) { return OnPage(game, MENU_MAIN); })},
    }));

    EXPECT_NE(std::find(SoundCalls().begin(), SoundCalls().end(), "volumeMusics 19"), SoundCalls().end());
    Settings saved;
    saved.Load();
    EXPECT_EQ(saved.musicVolume, 30);
    EXPECT_EQ(saved.soundVolume, c.writtenBack);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileVolumes,
                         ::testing::Values(FileVolumeCase{"the most negative", "-2147483648", 0, 0, 0},
                                           FileVolumeCase{"negative", "-5", 0, 0, 0},
                                           FileVolumeCase{"silent", "0", 0, 0, 0},
                                           FileVolumeCase{"the loudest", "100", 100, 64, 100},
                                           FileVolumeCase{"just above the loudest", "101", 100, 64, 101},
                                           FileVolumeCase{"a thousand", "1000", 100, 64, 1000},
                                           // As far as a slider's value holds it.
                                           FileVolumeCase{"the largest", "2147483647", 100, 64, 2147483647 - 15}),
                         [](const ::testing::TestParamInfo<FileVolumeCase>& info) {
                             std::string name = info.param.description;
                             for (char& ch : name)
                                 ch = ch == ' ' ? '_' : ch;
                             return name;
                         });

}  // namespace
