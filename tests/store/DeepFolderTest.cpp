// The data files in a program folder far deeper than the paths of old: each is written and read
// back whole.

#include "store/HallOfFame.h"
#include "store/PlayerList.h"
#include "store/Settings.h"
#include "tests/os/FolderOfLength.h"
#include "tests/store/DataFolder.h"

#include <filesystem>
#include <string>

namespace {

// Moves the program into a deep folder below the fixture's temporary one, saves through all three
// store classes and loads the files again with new objects. TearDown of the base removes the deep
// tree along with folder_.
class DeepFolderTest : public DataFolder {
protected:
    void SetUp() override
    {
        // Must come first: it creates folder_, on which deep_ is built, and sets a program path
        // that the last line here replaces.
        DataFolder::SetUp();
        deep_ = folder_ / FolderOfLength(1500);
        std::filesystem::create_directories(deep_ / "Resources");
        const std::string program = (deep_ / "quoralith").string();
        SetModuleFileNameForTests(std::wstring(program.begin(), program.end()).c_str());
    }

    std::filesystem::path deep_;
};

TEST_F(DeepFolderTest, TheDataFilesAreWrittenAndReadBack)
{
    Settings settings;
    settings.Save(33, 44, false, true, false, L"ADA");
    PlayerList players;
    players.StorePlayer(L"ADA", 1200, 7, 2, 5);
    HallOfFame fame;
    ASSERT_TRUE(fame.Insert(L"ADA", 98765));

    // New objects start without the saved values, so what they show after Load has come from disk.
    Settings settingsRead;
    settingsRead.Load();
    EXPECT_EQ(settingsRead.musicVolume, 33);
    EXPECT_EQ(settingsRead.soundVolume, 44);
    PlayerList playersRead;
    playersRead.Load();
    EXPECT_EQ(playersRead.FindPlayer(L"ADA").score, 1200);
    HallOfFame fameRead;
    fameRead.Load();
    EXPECT_EQ(fameRead.entries[0].score, 98765);
    // Shows that the files lie in the deep folder itself; a save and load agreeing on some other
    // path would pass the checks above.
    EXPECT_TRUE(std::filesystem::exists(deep_ / "Resources" / "config.dat"));
    EXPECT_TRUE(std::filesystem::exists(deep_ / "Resources" / "players.dat"));
    EXPECT_TRUE(std::filesystem::exists(deep_ / "Resources" / "hall_of_fame.dat"));
}

}  // namespace
