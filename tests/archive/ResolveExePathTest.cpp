/*
 * Checks how a path is resolved against the folder of the running program, and that
 * ResourceArchive::Open finds archives through the same rule. The program's name is faked through
 * SetModuleFileNameForTests, a setting shared by the whole process, so a name has to be set before
 * a path is resolved and cleared before the next test. The first tests compare resolved strings
 * alone; the later ones write real archives into a TempFolder and open them. Path lengths are then
 * pushed up to the system's limit and one byte past it.
 */
#include "archive/ResolveExePath.h"
#include "archive/ArchiveStatus.h"
#include "archive/ResourceArchive.h"
#include "os/ModuleFile.h"
#include "tests/archive/ArchiveTestFiles.h"
#include "tests/os/FolderOfLength.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

namespace {

// The destructor also runs when an ASSERT leaves the test early, so the faked name does not reach
// the next test. It sets null rather than the name before it, so these do not nest.
struct ModuleNamed {
    explicit ModuleNamed(const WCHAR* name) { SetModuleFileNameForTests(name); }
    ~ModuleNamed() { SetModuleFileNameForTests(nullptr); }
};

std::wstring Resolve(const WCHAR* path, HRESULT* hr, size_t capacity = ARCHIVE_PATH_CAPACITY)
{
    // One element more than the default capacity, and zeroed, so the conversion on return finds a
    // terminator even if all of the capacity is filled.
    WCHAR resolved[ARCHIVE_PATH_CAPACITY + 1] = {};
    *hr = ResolveExePath(resolved, path, capacity);
    return resolved;
}

}  // namespace

TEST(ResolveExePath, RelativePathsAreTakenFromTheExecutablesFolder)
{
    ModuleNamed module(L"/opt/game/quoralith");
    struct Case {
        const WCHAR* path;
        const WCHAR* resolved;
    };
    // Only the program's folder gets backslashes; the relative part keeps its own slashes. A
    // leading slash of either kind makes a path absolute, and it comes back unchanged.
    const Case cases[] = {
        {L"Resources/effects.vfs", L"\\opt\\game\\Resources/effects.vfs"},
        {L"Resources\\config.dat", L"\\opt\\game\\Resources\\config.dat"},
        {L"C:/x.vfs", L"\\opt\\game\\C:/x.vfs"},  // a drive wants a backslash
        {L"\\abs\\x.vfs", L"\\abs\\x.vfs"},
        {L"/tmp/x.vfs", L"/tmp/x.vfs"},
        {L"C:\\x.vfs", L"C:\\x.vfs"},
    };
    for (const Case& c : cases) {
        HRESULT hr;
        EXPECT_EQ(Resolve(c.path, &hr), c.resolved);
        EXPECT_EQ(hr, S_OK);
    }
}

TEST(ResolveExePath, ExecutableWithoutAFolderIsNotFound)
{
    ModuleNamed module(L"quoralith");
    HRESULT hr;
    Resolve(L"Resources/effects.vfs", &hr);
    EXPECT_EQ(hr, KIT_E_FILE_NOT_FOUND);
    // An absolute path needs no program folder, so the same bare name does no harm here.
    Resolve(L"/tmp/x.vfs", &hr);
    EXPECT_EQ(hr, S_OK);
}

TEST(ResolveExePath, PathThatDoesNotFitIsRefused)
{
    ModuleNamed module(L"/g/q");  // folder "\g\" is 3 characters
    // With the folder's 3 characters this makes capacity - 1, which leaves just the terminator's
    // place; one more x is refused.
    std::wstring fits(ARCHIVE_PATH_CAPACITY - 1 - 3, L'x');
    HRESULT hr;
    EXPECT_EQ(Resolve(fits.c_str(), &hr).size(), ARCHIVE_PATH_CAPACITY - 1);
    EXPECT_EQ(hr, S_OK);
    std::wstring tooLong = fits + L"x";
    Resolve(tooLong.c_str(), &hr);
    EXPECT_EQ(hr, KIT_E_FILE_NOT_FOUND);
    std::wstring absolute = L"/" + std::wstring(ARCHIVE_PATH_CAPACITY, L'x');
    Resolve(absolute.c_str(), &hr);
    EXPECT_EQ(hr, KIT_E_FILE_NOT_FOUND);

    ResourceArchive archive;
    EXPECT_EQ(archive.Open(tooLong.c_str()), ARCHIVE_E_NOT_FOUND);
}

TEST(ResolveExePath, ArchiveOpensBesideTheExecutable)
{
    // Declared first and so destroyed last: the archive object and the faked name are gone before
    // the folder is removed.
    TempFolder folder;
    folder.Write("Resources/test.vfs", PackArchive({{"/a", Bytes("a"), false}}));
    std::wstring exe = folder.Wide("quoralith");
    ModuleNamed module(exe.c_str());
    ResourceArchive archive;
    EXPECT_EQ(archive.Open(L"Resources/test.vfs"), S_OK);
    EXPECT_EQ(archive.Open(L"Resources\\test.vfs"), S_OK);
    EXPECT_EQ(archive.Open(L"Resources/missing.vfs"), ARCHIVE_E_NOT_FOUND);
    // Replaces the name inside the guard's scope, and the guard still clears it. The archive is
    // still on disk, but a bare name gives no folder to look in.
    SetModuleFileNameForTests(L"quoralith");
    EXPECT_EQ(archive.Open(L"Resources/test.vfs"), ARCHIVE_E_NOT_FOUND);
}

TEST(ResolveExePath, ArchiveOpensBesideAnExecutableInAFolderOfAnyName)
{
    // A bad byte in the folder's name took the "/" after it along, and a "\" in it was taken for
    // a separator: the archive was looked for in another folder.
    for (const char* name : {"caf\xe9", "x\xc3", "back\\slash", "caf\xe9\\x"}) {
        // In UTF-8 0xE9 opens a sequence of three bytes and 0xC3 one of two, so neither is
        // complete before the separator that follows.
        TempFolder folder;
        folder.Write(std::string(name) + "/Resources/test.vfs", PackArchive({{"/a", Bytes("a"), false}}));
        // TempFolder::Wide widens each char by itself, which suits ASCII names; these bytes go
        // through WidePath instead.
        ModuleNamed module(WidePath(folder.Native(std::string(name) + "/quoralith")).c_str());
        ResourceArchive archive;
        EXPECT_EQ(archive.Open(L"Resources/test.vfs"), S_OK) << name;
        EXPECT_EQ(archive.Open(L"Resources\\test.vfs"), S_OK) << name;
    }
}

namespace {

const std::string PROGRAM = "quoralith";
// At 25 bytes against PROGRAM's 9, the archive's path is 16 longer than the program's: 243 gives
// 259, or 260 with the terminator.
const std::string ARCHIVE = "Resources/demo640x480.vfs";

// A program whose path is of a given length, with an archive beside it.
class DeepProgram : public ::testing::TestWithParam<size_t> {
protected:
    // The program's folder, below the temporary folder, for a program path of length bytes.
    std::string FolderFor(size_t programLength) const
    {
        // The 2 is for the slashes around the folder. With a temporary path of 30 bytes, 243
        // leaves 243 - 30 - 2 - 9 = 202. The length asked for must exceed what is subtracted, or
        // the unsigned result wraps round.
        return FolderOfLength(programLength - folder_.path.size() - 2 - PROGRAM.size());
    }

    TempFolder folder_;
};

TEST_P(DeepProgram, FindsTheArchiveBesideIt)
{
    const std::string programFolder = FolderFor(GetParam());
    folder_.Write(programFolder + "/" + ARCHIVE, PackArchive({{"/a", Bytes("a"), false}}));
    const std::string program = folder_.Native(programFolder + "/" + PROGRAM);
    ASSERT_EQ(program.size(), GetParam());
    ModuleNamed module(WidePath(program).c_str());

    std::wstring resolved;
    EXPECT_EQ(ResolveExePath(L"Resources/demo640x480.vfs", &resolved), S_OK);
    EXPECT_EQ(NativePath(resolved.c_str()), folder_.Native(programFolder + "/" + ARCHIVE));
    ResourceArchive archive;
    EXPECT_EQ(archive.Open(L"Resources/demo640x480.vfs"), S_OK);
}

// Up to 243 bytes the archive's path fitted a buffer of 260 characters.
INSTANTIATE_TEST_SUITE_P(ProgramPathLengths, DeepProgram, ::testing::Values(243, 244, 300, 1000, 4000));

TEST(ResolveExePath, AnArchiveIsTakenUpToTheSystemsPathLimitAndRefusedBeyond)
{
    TempFolder folder;
    // Makes the archive's path PATH_MAX - 1 bytes, the longest that leaves room for the
    // terminator.
    const size_t folderLength = PATH_MAX - 1 - folder.path.size() - 2 - ARCHIVE.size();
    const std::string programFolder = FolderOfLength(folderLength);
    folder.Write(programFolder + "/" + ARCHIVE, PackArchive({{"/a", Bytes("a"), false}}));
    ASSERT_EQ(folder.Native(programFolder + "/" + ARCHIVE).size(), static_cast<size_t>(PATH_MAX - 1));
    ModuleNamed module(WidePath(folder.Native(programFolder + "/" + PROGRAM)).c_str());
    ResourceArchive archive;
    std::wstring resolved;
    ASSERT_EQ(ResolveExePath(L"Resources/demo640x480.vfs", &resolved), S_OK);
    EXPECT_FALSE(PathTooLong(resolved.c_str()));
    EXPECT_EQ(archive.Open(L"Resources/demo640x480.vfs"), S_OK);

    // One byte more, and the system refuses the path.
    const std::string deeper = FolderOfLength(folderLength + 1);
    // Only the folder is made: its own path is 26 bytes shorter than the archive's and still fits.
    std::filesystem::create_directories(folder.Native(deeper));
    SetModuleFileNameForTests(WidePath(folder.Native(deeper + "/" + PROGRAM)).c_str());
    // Resolving into a string succeeds even at this length; it is Open that reports the archive as
    // not found.
    ASSERT_EQ(ResolveExePath(L"Resources/demo640x480.vfs", &resolved), S_OK);
    EXPECT_EQ(NativePath(resolved.c_str()).size(), static_cast<size_t>(PATH_MAX));
    EXPECT_TRUE(PathTooLong(resolved.c_str()));
    EXPECT_EQ(archive.Open(L"Resources/demo640x480.vfs"), ARCHIVE_E_NOT_FOUND);
}

}  // namespace
