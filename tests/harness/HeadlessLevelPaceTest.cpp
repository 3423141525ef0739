// A level played headless keeps the game's pace: on the level's first frame it draws and ticks at
// once, then ticks once 40 ms and draws once 35 ms have passed on the game's millisecond clock, as
// the frame dispatcher does at 300 frames a second.

#include "harness/HeadlessLevel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string BUILT_ARCHIVE = QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs";

struct Counted {
    int ticks = 0;
    DWORD drawsAtFirstTick = 0;
};

TEST(HeadlessLevelPace, TheFirstFrameDrawsThenTicksAndTheTicksComeEvery40Ms)
{
    HeadlessLevel level(BUILT_ARCHIVE, LevelOptions{});
    Counted counted;
    level.SetPlayer([&counted](LevelController& game) {
        if (counted.ticks++ == 0)
            counted.drawsAtFirstTick = game.drawTicks;
    });
    level.Play(1);
    EXPECT_EQ(counted.ticks, 1);
    EXPECT_EQ(counted.drawsAtFirstTick, 1u) << "the level's first frame draws before its first tick";

    level.Play(249);
    EXPECT_EQ(counted.ticks, 250) << "250 x 40 ms hold 250 ticks";
    // A draw at 3 ms, then one every 11 frames of 3.33 ms, the first to be 35 ms on: 273 in 10 s.
    EXPECT_EQ(level.Game().drawTicks, 273u);
}

}  // namespace
