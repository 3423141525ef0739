/*
 * Checks the building of a path in the running program's folder and the writing of a two-digit
 * number into a file name. The path tests first set the module name that the process reports, then
 * ask for a path and compare it in its backslash form. That module name is state shared by the
 * whole process. The number tests run one body over a table of names, changing each name in its
 * own buffer.
 */
#include "store/FileNames.h"
#include "os/ModuleFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class ProgramFilePathTest : public ::testing::Test {
protected:
    // Drops the name a test has set, so that it does not carry over into the next test.
    void TearDown() override { SetModuleFileNameForTests(nullptr); }

    // Turns the result into a string so that the comparison is by text and not by address. A
    // string built from a null pointer is undefined, so null becomes a visible mark instead.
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
    // The folder keeps its closing separator, so a name can be added directly behind it.
    EXPECT_EQ(PathOr(ProgramFilePath(nullptr)), L"\\Program Files\\Game\\");
}

TEST_F(ProgramFilePathTest, ProgramAtTheRoot)
{
    SetModuleFileNameForTests(L"/game");
    EXPECT_EQ(PathOr(ProgramFilePath(L"Resources\\players.dat")), L"\\Resources\\players.dat");
}

TEST_F(ProgramFilePathTest, ModuleNameWithoutFolderGivesNull)
{
    // With no separator there is no folder to take, and the result is null rather than a relative
    // path.
    SetModuleFileNameForTests(L"game");
    EXPECT_EQ(ProgramFilePath(L"Resources\\config.dat"), nullptr);
}

TEST_F(ProgramFilePathTest, EachCallOverwritesTheLastResult)
{
    SetModuleFileNameForTests(L"/g/game");
    const WCHAR* first = ProgramFilePath(L"Resources\\config.dat");
    const WCHAR* second = ProgramFilePath(L"Resources\\hall_of_fame.dat");
    // Both calls return the same buffer, so a caller that needs a path beyond the next call must
    // copy it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(PathOr(first), L"\\g\\Resources\\hall_of_fame.dat");
}

TEST_F(ProgramFilePathTest, PathThatWouldNotFitGivesNull)
{
    // The buffer holds 1023 characters and the terminator.
    std::wstring folder = L"/" + std::wstring(1000, L'f') + L"/";
    SetModuleFileNameForTests((folder + L"game").c_str());
    // The folder has 1 + 1000 + 1 = 1002 characters, which leaves 21 for the name: 1002 + 21 =
    // 1023 still fits, and one more letter would take the terminator's place.
    std::wstring fits(1023 - folder.size(), L'n');
    EXPECT_EQ(PathOr(ProgramFilePath(fits.c_str())).size(), 1023u);
    std::wstring tooLong = fits + L"n";
    EXPECT_EQ(ProgramFilePath(tooLong.c_str()), nullptr);
}

TEST_F(ProgramFilePathTest, ModuleNameLongerThanTheBufferGivesNull)
{
    // The module name alone has 1 + 1100 + 5 = 1106 characters, so even a short file name cannot
    // save the path.
    std::wstring module = L"/" + std::wstring(1100, L'f') + L"/game";
    SetModuleFileNameForTests(module.c_str());
    EXPECT_EQ(ProgramFilePath(L"Resources\\config.dat"), nullptr);
}

struct NameNumberCase {
    const WCHAR* name;
    int n;
    const WCHAR* expected;
};

std::ostream& operator<<(std::ostream& out, const NameNumberCase& c)
{
    // A narrow stream cannot print a wide string as text, so the name is converted first.
    return out << NativePath(c.name) << " with " << c.n;
}

class SetNameNumberTest : public ::testing::TestWithParam<NameNumberCase> {};

TEST_P(SetNameNumberTest, WritesTwoDigitsBeforeTheExtension)
{
    const NameNumberCase& c = GetParam();
    // The function writes into the buffer it is given, so it needs a copy and not the literal. The
    // test then expects that same buffer back.
    std::wstring name = c.name;
    WCHAR* result = SetNameNumber(name.data(), c.n);
    EXPECT_EQ(result, name.data());
    EXPECT_EQ(name, c.expected);
}

// Only the two characters before the dot change: "_001.png" with 25 becomes "_025.png", and the 64
// earlier in the name stays. "00.png" has nothing before its digits, and "x" and the empty name
// have no extension, so these come back unchanged.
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
