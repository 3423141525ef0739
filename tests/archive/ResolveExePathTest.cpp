/*
 * Checks how a path is resolved against the folder of the running executable, and that
 * ResourceArchive opens files that way. The tests set the executable's name through
 * ModuleFileName, call ResolveExePath directly for exact strings and codes, then open real
 * archives beside an invented executable. The name is shared by the whole process, so each test
 * sets its own and clears it at the end.
 */
#include "archive/ResolveExePath.h"
#include "archive/ArchiveStatus.h"
#include "archive/ResourceArchive.h"
#include "os/ModuleFile.h"
#include "tests/archive/ArchiveTestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Clears the name in its destructor, so a test that stops early at a failed check does not pass
// its name on to the next one.
struct ModuleFileName {
    explicit ModuleFileName(const WCHAR* name) { SetModuleFileNameForTests(name); }
    ~ModuleFileName() { SetModuleFileNameForTests(nullptr); }
};

std::wstring Resolve(const WCHAR* path, HRESULT* hr, size_t capacity = ARCHIVE_PATH_CAPACITY)
{
    // The extra, zeroed element keeps the result terminated even if every one of the capacity's
    // characters were written.
    WCHAR resolved[ARCHIVE_PATH_CAPACITY + 1] = {};
    *hr = ResolveExePath(resolved, path, capacity);
    return resolved;
}

}  // namespace

TEST(ResolveExePath, RelativePathsAreTakenFromTheExecutablesFolder)
{
    ModuleFileName module(L"/opt/game/quoralith");
    struct Case {
        const WCHAR* path;
        const WCHAR* resolved;
    };
    // The slashes of the executable's folder come out as backslashes, while the given path is
    // appended as it stands. Paths that are already absolute come back unchanged.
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
    // Without a separator in the name there is no folder to start from, so a relative path fails,
    // while an absolute one doesn't need the folder and still resolves.
    ModuleFileName module(L"quoralith");
    HRESULT hr;
    Resolve(L"Resources/effects.vfs", &hr);
    EXPECT_EQ(hr, KIT_E_FILE_NOT_FOUND);
    Resolve(L"/tmp/x.vfs", &hr);
    EXPECT_EQ(hr, S_OK);
}

TEST(ResolveExePath, PathThatDoesNotFitIsRefused)
{
    ModuleFileName module(L"/g/q");  // folder "\g\" is 3 characters
    // One character is left for the closing zero and three for the folder, so folder and path
    // together come to exactly capacity - 1.
    std::wstring fits(ARCHIVE_PATH_CAPACITY - 1 - 3, L'x');
    HRESULT hr;
    EXPECT_EQ(Resolve(fits.c_str(), &hr).size(), ARCHIVE_PATH_CAPACITY - 1);
    EXPECT_EQ(hr, S_OK);
    std::wstring tooLong = fits + L"x";
    Resolve(tooLong.c_str(), &hr);
    EXPECT_EQ(hr, KIT_E_FILE_NOT_FOUND);
    // An absolute path gets no folder in front but must fit as well.
    std::wstring absolute = L"/" + std::wstring(ARCHIVE_PATH_CAPACITY, L'x');
    Resolve(absolute.c_str(), &hr);
    EXPECT_EQ(hr, KIT_E_FILE_NOT_FOUND);

    ResourceArchive archive;
    // The archive turns the resolver's failure into its own code for a missing file.
    EXPECT_EQ(archive.Open(tooLong.c_str()), ARCHIVE_E_NOT_FOUND);
}

TEST(ResolveExePath, ArchiveOpensBesideTheExecutable)
{
    TempFolder folder;
    folder.Write("Resources/test.vfs", PackArchive({{"/a", Bytes("a"), false}}));
    // No file of this name is ever written: the name serves just to give the folder.
    std::wstring exe = folder.Wide("quoralith");
    ModuleFileName module(exe.c_str());
    ResourceArchive archive;
    EXPECT_EQ(archive.Open(L"Resources/test.vfs"), S_OK);
    EXPECT_EQ(archive.Open(L"Resources\\test.vfs"), S_OK);
    EXPECT_EQ(archive.Open(L"Resources/missing.vfs"), ARCHIVE_E_NOT_FOUND);
    // With the folder gone from the name the same relative path fails; the archive does not fall
    // back to another folder.
    SetModuleFileNameForTests(L"quoralith");
    EXPECT_EQ(archive.Open(L"Resources/test.vfs"), ARCHIVE_E_NOT_FOUND);
}

TEST(ResolveExePath, ArchiveOpensBesideAnExecutableInAFolderOfAnyName)
{
    // A bad byte in the folder's name took the "/" after it along, and a "\" in it was taken for
    // a separator: the archive was looked for in another folder.
    for (const char* name : {"caf\xe9", "x\xc3", "back\\slash", "caf\xe9\\x"}) {
        TempFolder folder;
        // In UTF-8 the byte 0xE9 begins a sequence of three bytes and 0xC3 one of two, so a
        // careless decoder takes the "/" that follows as part of the character. The last name puts
        // a "\" right after such a byte to join both cases.
        folder.Write(std::string(name) + "/Resources/test.vfs", PackArchive({{"/a", Bytes("a"), false}}));
        ModuleFileName module(WidePath(folder.Native(std::string(name) + "/quoralith")).c_str());
        ResourceArchive archive;
        EXPECT_EQ(archive.Open(L"Resources/test.vfs"), S_OK) << name;
        EXPECT_EQ(archive.Open(L"Resources\\test.vfs"), S_OK) << name;
    }
}
