// Every effect and module the game's sound table names, and the in-game music, is a member of its
// built archive: a cue given a file that soundgen never makes would play nothing.

#include "app/SoundEventTable.h"
#include "archive/ArchivePaths.h"
#include "os/ModuleFile.h"
#include "tests/resources/BuiltArchives.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct NamedSound {
    std::string name;  // the cue that plays it
    const WCHAR* archive;
    std::wstring member;
};

void PrintTo(const NamedSound& sound, std::ostream* out) { *out << sound.name; }

std::vector<NamedSound> TableSounds()
{
    std::vector<NamedSound> sounds;
    for (const EffectEvent& effect : EffectEvents())
        sounds.push_back({NativePath(effect.key), EFFECTS_ARCHIVE, effect.file});
    for (const JingleEvent& jingle : JingleEvents())
        sounds.push_back({NativePath(jingle.key), MUSIC_ARCHIVE, jingle.module});
    sounds.push_back({"InGameMusic", MUSIC_ARCHIVE, IN_GAME_MUSIC});
    return sounds;
}

class SoundTableMember : public ::testing::TestWithParam<NamedSound> {};

TEST_P(SoundTableMember, IsInItsBuiltArchive)
{
    const NamedSound& sound = GetParam();
    EXPECT_FALSE(ReadMember(sound.archive, sound.member).empty())
        << NativePath(sound.member.c_str()) << " is not in " << NativePath(sound.archive);
}

INSTANTIATE_TEST_SUITE_P(SoundTable, SoundTableMember, ::testing::ValuesIn(TableSounds()),
                         [](const ::testing::TestParamInfo<NamedSound>& info) { return info.param.name; });

}  // namespace
