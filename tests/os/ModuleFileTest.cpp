/*
 * Checks how program paths pass between the system's bytes and the wide, backslash-separated form
 * the game uses, and when a path counts as too long. WidePath and NativePath are held to be
 * inverses, even for folder names that are not valid UTF-8. The name set through
 * SetModuleFileNameForTests outlives the call, so tests that set one put nullptr back, or later
 * tests would see it in place of the real executable.
 */
#include "os/ModuleFile.h"
#include "tests/os/FolderOfLength.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>
#include <ostream>
#include <string>

TEST(ModuleFile, ReportsTheExecutableWithBackslashes)
{
    SetModuleFileNameForTests(nullptr);
    WCHAR buffer[260];
    DWORD length = GetModuleFileNameW(nullptr, buffer, 260);
    ASSERT_GT(length, 0u);
    std::wstring name(buffer, length);
    EXPECT_EQ(name.find(L'/'), std::wstring::npos);
    EXPECT_EQ(name.front(), L'\\');
    EXPECT_NE(name.find(L"quoralith_os_tests"), std::wstring::npos);
}

TEST(ModuleFile, TooSmallBufferGivesZero)
{
    // The name has 19 characters and needs a 20th place for its terminator. A buffer of 8 yields 0
    // rather than the length of a cut name.
    SetModuleFileNameForTests(L"/tmp/game/quoralith");
    WCHAR buffer[8];
    EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 8), 0u);
    WCHAR exact[20];
    EXPECT_EQ(GetModuleFileNameW(nullptr, exact, 20), 19u);
    EXPECT_STREQ(exact, L"\\tmp\\game\\quoralith");
    SetModuleFileNameForTests(nullptr);
}

TEST(ModuleFile, NativePathTurnsBackslashesIntoFolders)
{
    // Both separators may be mixed in one path, characters beyond ASCII come out as UTF-8, and a
    // null path gives an empty string.
    EXPECT_EQ(NativePath(L"\\tmp\\game\\Resources\\config.dat"), "/tmp/game/Resources/config.dat");
    EXPECT_EQ(NativePath(L"\\tmp\\game\\Resources/demo640x480.vfs"), "/tmp/game/Resources/demo640x480.vfs");
    EXPECT_EQ(NativePath(L"caf\u00e9"), "caf\xc3\xa9");
    EXPECT_EQ(NativePath(nullptr), "");
}

namespace {

struct FolderNameCase {
    const char* description;
    const char* folder;
};

// Failure messages show the description; without this operator GoogleTest would dump the raw bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const FolderNameCase& c) { return out << c.description; }

class ProgramFolderNameTest : public ::testing::TestWithParam<FolderNameCase> {
protected:
    // Runs even when a test fails, so the name set for one folder never reaches the next test.
    void TearDown() override { SetModuleFileNameForTests(nullptr); }

    std::string Program() const { return std::string("/tmp/") + GetParam().folder + "/quoralith"; }
};

// The path must survive both directly and through the module name buffer, byte for byte, or files
// beside the program could not be opened.
TEST_P(ProgramFolderNameTest, ProgramPathRoundTripsToTheSameBytes)
{
    const std::wstring wide = WidePath(Program());
    EXPECT_EQ(NativePath(wide.c_str()), Program());
    SetModuleFileNameForTests(wide.c_str());
    WCHAR buffer[260];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, 260);
    EXPECT_EQ(NativePath(std::wstring(buffer, length).c_str()), Program());
}

TEST_P(ProgramFolderNameTest, OnlyTheFoldersSlashesSeparate)
{
    // A bad byte took the "/" after it along, and a "\" in a name became a separator.
    const std::wstring wide = WidePath(Program());
    // The three separators stand before tmp, the folder and quoralith. A backslash inside the
    // folder's name must therefore be carried as something other than L'\\'.
    EXPECT_EQ(std::count(wide.begin(), wide.end(), L'\\'), 3) << NativePath(wide.c_str());
    EXPECT_EQ(wide.substr(0, 5), L"\\tmp\\");
    EXPECT_EQ(wide.substr(wide.size() - 10), L"\\quoralith");
}

// The malformed names are ones a lax decoder would get wrong: \xc0\xaf would decode to "/",
// \xed\xa0\x80 to the surrogate U+D800, and \xf4\x90\x80\x80 to U+110000, one past the last code
// point. The lead byte \xc3 expects a continuation byte and finds the slash instead.
INSTANTIATE_TEST_SUITE_P(Names, ProgramFolderNameTest,
                         ::testing::Values(FolderNameCase{"plain", "game"},
                                           FolderNameCase{"UTF-8 accent", "caf\xc3\xa9"},
                                           FolderNameCase{"four-byte character", "\xf0\x9f\x98\x80"},
                                           FolderNameCase{"Latin-1 accent", "caf\xe9"},
                                           FolderNameCase{"Latin-1 accents in a row", "\xe9\xe9\xe9"},
                                           FolderNameCase{"lead byte before the slash", "x\xc3"},
                                           FolderNameCase{"cut four-byte character", "x\xf0\x9f\x98"},
                                           FolderNameCase{"stray continuation bytes", "\x80\xbf"},
                                           FolderNameCase{"byte that starts nothing", "\xff\xfe"},
                                           FolderNameCase{"overlong slash", "\xc0\xaf"},
                                           FolderNameCase{"overlong three-byte slash", "\xe0\x80\xaf"},
                                           FolderNameCase{"encoded surrogate", "\xed\xa0\x80"},
                                           FolderNameCase{"beyond the last character", "\xf4\x90\x80\x80"},
                                           FolderNameCase{"backslash", "back\\slash"},
                                           FolderNameCase{"backslash after a bad byte", "caf\xe9\\"}));

}  // namespace

TEST(ModuleFile, ProgramsOwnNamesHaveTheirBackslashesTurnedIntoSlashes)
{
    std::wstring path = WidePath("/tmp/a\\b/quoralith");
    // Cutting the 9 characters of "quoralith" leaves the folder with its separator. The backslash
    // appended here turns into a slash, while the one belonging to the name a\b comes back as it
    // was.
    path = path.substr(0, path.size() - 9) + L"Resources\\config.dat";
    EXPECT_EQ(NativePath(path.c_str()), "/tmp/a\\b/Resources/config.dat");
}

TEST(ModuleFile, WithoutANameTheSystemsReasonIsGiven)
{
    SetModuleFileNameForTests(L"");
    int error = 0;
    EXPECT_EQ(ModuleFileName(&error), L"");
    EXPECT_EQ(error, ENOENT);
    SetModuleFileNameForTests(L"/tmp/game/quoralith");
    EXPECT_EQ(ModuleFileName(&error), L"\\tmp\\game\\quoralith");
    // The variable still held ENOENT from the call before, so success has to write 0 itself.
    EXPECT_EQ(error, 0);
    SetModuleFileNameForTests(nullptr);
}

namespace {

// A path below the root of exactly length bytes.
std::string PathOfLength(size_t length) { return "/" + FolderOfLength(length - 1); }

struct PathLimitCase {
    const char* description;
    std::string path;
    bool tooLong;
};

std::ostream& operator<<(std::ostream& out, const PathLimitCase& c) { return out << c.description; }

class PathLimit : public ::testing::TestWithParam<PathLimitCase> {};

TEST_P(PathLimit, IsWhereTheSystemPutsIt)
{
    EXPECT_EQ(PathTooLong(WidePath(GetParam().path).c_str()), GetParam().tooLong);
}

// PATH_MAX counts the terminating null, so the longest path has PATH_MAX - 1 bytes; NAME_MAX does
// not, so a name may fill it. PathOfLength keeps each name to 100 bytes, which leaves the whole
// length as the only limit in play. In the last case the folder is missing, and the overlong name
// below it is not reported as too long.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathLimit,
    ::testing::Values(PathLimitCase{"the longest whole path", PathOfLength(PATH_MAX - 1), false},
                      PathLimitCase{"a whole path one byte longer", PathOfLength(PATH_MAX), true},
                      PathLimitCase{"the longest name", "/tmp/" + std::string(NAME_MAX, 'n'), false},
                      PathLimitCase{"a name one byte longer", "/tmp/" + std::string(NAME_MAX + 1, 'n'), true},
                      PathLimitCase{"a long name in a folder that is not there",
                                    "/tmp/quoralith-no-such-folder/" + std::string(NAME_MAX + 1, 'n'), false}));

}  // namespace
