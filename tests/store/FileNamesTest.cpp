/*
 * Checks how ProgramFilePath joins a file name to the folder of the running program, and how
 * SetNameNumber writes a number into a name in place. Each path test first sets a module file
 * name, which is state shared with the tests that follow, so the fixture resets it after each
 * test. Results come back with backslashes even though the module names set here use slashes.
 */
#include "store/FileNames.h"
#include "os/ModuleFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class ProgramFilePathTest : public ::testing::Test {
protected:
    void TearDown() override { SetModuleFileNameForTests(nullptr); }

    // Gives a null result a visible text, because building a std::wstring from a null pointer is
    // undefined behaviour and would not show up as a plain mismatch.
    static std::wstring PathOr(const WCHAR* path, const WCHAR* none = L"<null>")
    {
        return path != nullptr ? path : none;
    }
};

TEST_F(ProgramFilePathTest, PutsTheNameInTheProgramsFolder)
{
    SetModuleFileNameForTests(L"/Program Files/Game/game.exe");
    const WCHAR* path = ProgramFilePath(L"Resources\\config.dat");
    EXPECT_EQ(PathOr(path), L"\\Program Files\\Game\\Resources\\config.dat");
    EXPECT_EQ(NativePath(path), "/Program Files/Game/Resources/config.dat");
}

TEST_F(ProgramFilePathTest, NullNameGivesTheFolder)
{
    SetModuleFileNameForTests(L"/Program Files/Game/game.exe");
    EXPECT_EQ(PathOr(ProgramFilePath(nullptr)), L"\\Program Files\\Game\\");
}

TEST_F(ProgramFilePathTest, ProgramAtTheRoot)
{
    SetModuleFileNameForTests(L"/game");
    // The folder is the root itself, so one backslash, not two, must stand before Resources.
    EXPECT_EQ(PathOr(ProgramFilePath(L"Resources\\players.dat")), L"\\Resources\\players.dat");
}

TEST_F(ProgramFilePathTest, ModuleNameWithoutFolderGivesNull)
{
    SetModuleFileNameForTests(L"game");
    EXPECT_EQ(ProgramFilePath(L"Resources\\config.dat"), nullptr);
}

TEST_F(ProgramFilePathTest, EachCallOverwritesTheLastResult)
{
    SetModuleFileNameForTests(L"/g/game");
    ProgramFilePath(L"Resources\\config.dat");
    const WCHAR* second = ProgramFilePath(L"Resources\\hall_of_fame.dat");
    EXPECT_EQ(PathOr(second), L"\\g\\Resources\\hall_of_fame.dat");
}

// No length short of the system's own limit cuts a data file's path off.
TEST_F(ProgramFilePathTest, PathsOfAnyLengthAreBuiltWhole)
{
    // With 1000 letters the whole path has 1002 + 20 = 1022 characters, with 1023 letters it has
    // 1045, so the lengths lie on both sides of 1024.
    for (size_t length : {1000u, 1023u, 1100u, 5000u}) {
        const std::wstring folder = L"/" + std::wstring(length, L'f') + L"/";
        SetModuleFileNameForTests((folder + L"game").c_str());
        const std::wstring expected = L"\\" + std::wstring(length, L'f') + L"\\Resources\\config.dat";
        EXPECT_EQ(PathOr(ProgramFilePath(L"Resources\\config.dat")), expected) << length;
    }
}

struct NameNumberCase {
    const WCHAR* name;
    int n;
    const WCHAR* expected;
};

std::ostream& operator<<(std::ostream& out, const NameNumberCase& c)
{
    return out << NativePath(c.name) << " with " << c.n;
}

class SetNameNumberTest : public ::testing::TestWithParam<NameNumberCase> {};

TEST_P(SetNameNumberTest, WritesTwoDigitsBeforeTheExtension)
{
    const NameNumberCase& c = GetParam();
    // A copy, since SetNameNumber writes into the buffer it is given and returns that same
    // pointer.
    std::wstring name = c.name;
    WCHAR* result = SetNameNumber(name.data(), c.n);
    EXPECT_EQ(result, name.data());
    EXPECT_EQ(name, c.expected);
}

// Only the two characters before the extension change: 25 turns 001 into 025, and the 64 earlier
// in that name stays. 00.png, where nothing precedes the digits, and names too short for two
// digits and an extension come back as they were.
INSTANTIATE_TEST_SUITE_P(Names, SetNameNumberTest,
                         ::testing::Values(NameNumberCase{L"/maps/00.map", 65, L"/maps/65.map"},
                                           NameNumberCase{L"/maps/00.map", 7, L"/maps/07.map"},
                                           NameNumberCase{L"/maps/00.map", 0, L"/maps/00.map"},
                                           NameNumberCase{L"/menu/lefthandBall/ball64cyan_old_001.png", 25,
                                                          L"/menu/lefthandBall/ball64cyan_old_025.png"},
                                           NameNumberCase{L"a00.png", 42, L"a42.png"},
                                           NameNumberCase{L"00.png", 42, L"00.png"}, NameNumberCase{L"x", 42, L"x"},
                                           NameNumberCase{L"", 42, L""}));

TEST(SetNameNumber, NullStaysNull) { EXPECT_EQ(SetNameNumber(nullptr, 3), nullptr); }

}  // namespace
