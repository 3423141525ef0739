// The program's own path before the start reads or writes a file: a folder of any depth the system
// takes, and for one it refuses, or no program name at all, a text that says what failed.

#include "app/ProgramPathCheck.h"
#include "tests/app/GameFolder.h"
#include "tests/os/FolderOfLength.h"

#include "os/ModuleFile.h"
#include "platform/system/WindowManager.h"

#include <climits>
#include <ostream>
#include <string>

namespace {

// With the leading slash the folder takes PATH_MAX - 19 bytes. "/Resources/demo640x480.vfs" adds
// 26, which makes PATH_MAX + 7, past the limit whichever file is tried.
const std::string TOO_LONG_FOR_THE_ARCHIVE = "/" + FolderOfLength(PATH_MAX - 20);
// The whole path is short here. What the system refuses is the one component, a byte longer than
// NAME_MAX.
const std::string NAME_TOO_LONG = "/tmp/" + std::string(NAME_MAX + 1, 'n');

// The folder takes PATH_MAX - 27 bytes. The archive's 26 bring it to PATH_MAX - 1, the longest
// path that still leaves room for the terminating null, while "/Resources/hall_of_fame.dat.new"
// adds 31 and ends at PATH_MAX + 4.
const std::string TOO_LONG_FOR_THE_HALL_OF_FAME = "/" + FolderOfLength(PATH_MAX - 2 - 26);

// The folder is widened byte by byte, which is right for the plain ASCII folders used here. It
// comes without a trailing slash, as the text adds one.
std::wstring RefusedText(const std::string& folder, const std::wstring& name = L"Resources/demo640x480.vfs")
{
    return L"The system refuses the path of \"" + name + L"\" in the program's folder \"" +
           std::wstring(folder.begin(), folder.end()) + L"/\": File name too long.";
}

struct ProgramPathCase {
    const char* description;
    std::string folder;  // the program's folder; "-" for no program name at all
    HRESULT result;
    // Empty for a folder that is taken.
    std::wstring text;
};

// Lets a failing case be reported by its description instead of by the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const ProgramPathCase& c) { return out << c.description; }

class ProgramPath : public ::testing::TestWithParam<ProgramPathCase> {
protected:
    void SetUp() override
    {
        const std::string& folder = GetParam().folder;
        // The marker gives an empty program name, so the check has no path at all to work from.
        const std::string program = folder == "-" ? "" : folder + "/quoralith";
        SetModuleFileNameForTests(WidePath(program).c_str());
    }
    // The name is set through a free function and not kept in the fixture, so each case has to
    // undo it for the tests that follow.
    void TearDown() override { SetModuleFileNameForTests(nullptr); }
};

TEST_P(ProgramPath, IsTakenOrRefusedWithWhatFailed)
{
    // Starts empty, so a folder that is taken must also leave no text behind.
    std::wstring text;
    EXPECT_EQ(ProgramPathCheck::Check(&text), GetParam().result);
    EXPECT_EQ(text, GetParam().text);
}

// The accepted and refused folders sit close to the limit: at PATH_MAX - 32 bytes the longest file
// name still ends at PATH_MAX - 1, and five bytes more are refused.
INSTANTIATE_TEST_SUITE_P(
    Folders, ProgramPath,
    ::testing::Values(ProgramPathCase{"a plain folder", "/opt/game", S_OK, L""},
                      ProgramPathCase{"a folder 300 bytes deep", "/" + FolderOfLength(299), S_OK, L""},
                      ProgramPathCase{"a folder with the longest path, the hall of fame's rewrite, just within",
                                      "/" + FolderOfLength(PATH_MAX - 2 - 31), S_OK, L""},
                      ProgramPathCase{"a folder where the archives fit but the hall of fame's rewrite does not",
                                      TOO_LONG_FOR_THE_HALL_OF_FAME, ProgramPathCheck::PATH_TOO_LONG,
                                      RefusedText(TOO_LONG_FOR_THE_HALL_OF_FAME, L"Resources/hall_of_fame.dat.new")},
                      ProgramPathCase{"a folder with the archive's path beyond the limit", TOO_LONG_FOR_THE_ARCHIVE,
                                      ProgramPathCheck::PATH_TOO_LONG, RefusedText(TOO_LONG_FOR_THE_ARCHIVE)},
                      ProgramPathCase{"a folder name longer than the system's", NAME_TOO_LONG,
                                      ProgramPathCheck::PATH_TOO_LONG, RefusedText(NAME_TOO_LONG)},
                      ProgramPathCase{"no program name", "-", E_FAIL,
                                      L"The program's own path could not be read: No such file or directory."}));

using ProgramPathStart = GameFolder;

TEST_F(ProgramPathStart, AFolderTheSystemRefusesEndsTheStartWithABoxSayingSoBeforeAnything)
{
    // The folder is not created on disk. The program is merely told that it lies there.
    const std::string folder = folder_.string() + "/" + std::string(NAME_MAX + 1, 'n');
    SetModuleFileNameForTests(WidePath(folder + "/quoralith").c_str());
    // Scripted beforehand, because WinMain gives control back to the test when the program has
    // ended.
    headless->ScriptClose(3000);

    EXPECT_EQ(WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWNORMAL), ProgramPathCheck::PATH_TOO_LONG);

    ASSERT_EQ(headless->MessageBoxes().size(), 1u);
    // The box shows the check's own text, followed by a line with the result that WinMain returns.
    EXPECT_EQ(headless->MessageBoxes()[0].text, RefusedText(folder) + L"\nError code=0x800700ce.");
    // Nothing of the game ran: the sound output was never opened, and no frame was shown.
    for (const std::string& call : SoundCalls())
        EXPECT_NE(call.rfind("open", 0), 0u) << call;
    EXPECT_EQ(headless->FramesShown(), 0);
    EXPECT_TRUE(WindowManager::Instance().Windows().empty());
}

}  // namespace
