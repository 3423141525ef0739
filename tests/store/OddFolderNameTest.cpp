/*
 * Runs the program from folders whose names hold accents, broken UTF-8 or a backslash, and checks
 * that its data files still land beside it. SetUp makes such a folder with a Resources folder
 * inside and sets the module file name to a path there, which ProgramFilePath is then expected to
 * follow. One test compares the paths directly; the other saves settings, players and the hall of
 * fame, looks where the files went and loads them into new objects.
 */
#include "store/FileNames.h"
#include "store/HallOfFame.h"
#include "store/PlayerList.h"
#include "store/Settings.h"

#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

struct FolderCase {
    const char* description;
    const char* name;
};

std::ostream& operator<<(std::ostream& out, const FolderCase& c) { return out << c.description; }

// The program in a folder of the given name inside the data folder, whose own Resources folder
// stands beside it to catch files that go astray.
class OddFolderNameTest : public DataFolder, public ::testing::WithParamInterface<FolderCase> {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        program_ = folder_ / GetParam().name;
        std::filesystem::create_directories(program_ / "Resources");
        SetModuleFileNameForTests(WidePath((program_ / "quoralith").string()).c_str());
    }

    std::filesystem::path OwnResource(const std::string& name) const { return program_ / "Resources" / name; }

    std::filesystem::path program_;
};

TEST_P(OddFolderNameTest, ProgramFilePathNamesTheProgramsOwnFolder)
{
    EXPECT_EQ(NativePath(ProgramFilePath(L"Resources\\config.dat")), OwnResource("config.dat").string());
    // A null name gives the program's folder itself, with its closing slash.
    EXPECT_EQ(NativePath(ProgramFilePath(nullptr)), program_.string() + "/");
}

TEST_P(OddFolderNameTest, DataFilesAreWrittenAndReadInTheProgramsOwnFolder)
{
    Settings settings;
    settings.Load();
    settings.Save(30, 40, false, true, true, L"ann");
    PlayerList players;
    players.StorePlayer(L"ann", 100, 4, 2, 1);
    HallOfFame table;
    table.entries[0].score = 900;
    std::wcscpy(table.entries[0].name, L"bob");
    // last is the index of the last filled entry, 0 with bob alone. Inserting ann with 1000 above
    // his 900 makes it 1, the value the loaded table must show.
    table.last = 0;
    ASSERT_TRUE(table.Insert(L"ann", 1000));

    EXPECT_TRUE(std::filesystem::is_empty(Resource(""))) << "files went to the folder above the program's";
    for (const char* file : {"config.dat", "players.dat", "hall_of_fame.dat"})
        EXPECT_TRUE(std::filesystem::exists(OwnResource(file))) << file;

    Settings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.musicVolume, 30);
    EXPECT_STREQ(loaded.actualName, L"ann");
    PlayerList loadedPlayers;
    loadedPlayers.Load();
    EXPECT_EQ(loadedPlayers.FindPlayer(L"ann").score, 100);
    HallOfFame loadedTable;
    loadedTable.Load();
    EXPECT_EQ(loadedTable.last, 1);
}

// The names are raw bytes: \xc3\xa9 is valid UTF-8, while \xe9 or \xc3 at the end of a name is
// not. A path turned into wide characters and back must still give the same bytes.
INSTANTIATE_TEST_SUITE_P(Names, OddFolderNameTest,
                         ::testing::Values(FolderCase{"UTF-8 accent", "caf\xc3\xa9"},
                                           FolderCase{"Latin-1 accent", "caf\xe9"},
                                           FolderCase{"lead byte at the end", "x\xc3"},
                                           FolderCase{"stray continuation byte", "\xa9x"},
                                           FolderCase{"backslash", "back\\slash"},
                                           FolderCase{"Latin-1 accent and backslash", "caf\xe9\\x"}));

}  // namespace
