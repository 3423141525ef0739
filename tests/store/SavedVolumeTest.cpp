// A volume below 0, on either slider, is written to the settings file as 0; 0 is written as it is.

#include "store/Settings.h"

#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct VolumeCase {
    const char* name;
    int music;
    int sound;
    const char* lines;  // the file's first two lines
};

void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.name; }

class SavedVolume : public DataFolder, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SavedVolume, IsWrittenAsZeroWhenBelowZero)
{
    Settings settings;
    settings.Save(GetParam().music, GetParam().sound, true, true, true, L"ann");
    EXPECT_EQ(ReadResource("config.dat").substr(0, std::string(GetParam().lines).size()), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Volumes, SavedVolume,
                         ::testing::Values(VolumeCase{"MusicJustBelowZero", -1, 0, "music=\t0\nsound=\t0\n"},
                                           VolumeCase{"SoundJustBelowZero", 0, -1, "music=\t0\nsound=\t0\n"}),
                         [](const ::testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

}  // namespace
