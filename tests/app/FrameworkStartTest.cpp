// The framework's start and end: the window, display and input come before the hooks, the hooks
// run in their order, every start-up failure ends the run with its text and code, and a second
// start only brings the running window to the front.

#include "tests/app/FrameworkFixture.h"

#include "os/KitStatus.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Runs a recording application on the headless backend and compares the traces of the run with
// what is expected: hooks, frames, windows, message boxes and error lines. A test that runs the
// program prepares the backend and the configuration first, because Run gives control back only
// after the program has ended. What exists only during the run is copied out by the inFrame
// callback and checked afterwards. Two tables drive the failures: one breaks the start before the
// first hook, the other lets one start-up hook fail.
class FrameworkStart : public FrameworkFixture {};

TEST_F(FrameworkStart, WindowDisplayAndInputOpenBeforeTheHooksAndCloseAfterTheExitHook)
{
    // The bar has to exist before Run, as the framework looks for it at its start. Its window
    // stays after the run, so the test can see it shown again.
    HWND taskBar = AddTaskBar();
    headless->ScriptClose(20);
    RecordingApp app(config);
    HWND found = nullptr;
    bool screenOpen = false;
    bool drawsIntoTheBackBuffer = false;
    // These facts are gone when Run returns, so the first frame copies them into locals. The
    // window is looked up by class and title, the way another program would find it.
    app.inFrame = [&](RecordingApp& running, int frame) {
        if (frame == 1) {
            found = FindWindowW(L"Recorder WndCls", L"Recorder");
            screenOpen = headless->IsScreenOpen() && running.Display()->IsOpen();
            drawsIntoTheBackBuffer = running.backBuffers.front() == running.Display()->GetBackBuffer();
        }
    };

    ASSERT_EQ(app.Run(), S_OK);

    EXPECT_EQ(app.Hooks(), (Strings{"init", "display ready", "surfaces ready", "exit"}));
    const HookCall& init = app.calls.front();
    // No frame had run when the init hook was called, although its state already shows an active
    // window, open input and a hidden task bar.
    EXPECT_EQ(init.framesBefore, 0);
    EXPECT_EQ(init.state, "active, input, task bar hidden");
    EXPECT_EQ(app.Find("exit")->state, "active, input, task bar hidden");
    // The exit hook runs at the virtual time of the scripted close, 20, with no waiting in
    // between, and still before the input closes and the task bar returns.
    EXPECT_EQ(app.Find("exit")->at, 20u);

    // The window of the class "<title> WndCls"; the frames draw into the open display's back buffer.
    EXPECT_NE(found, nullptr);
    EXPECT_TRUE(screenOpen);
    EXPECT_TRUE(drawsIntoTheBackBuffer);
    EXPECT_NE(app.backBuffers.front(), nullptr);

    // After the run the window is gone, the display and input are closed, the task bar is back,
    // and no box was shown.
    EXPECT_EQ(app.Window(), nullptr);
    EXPECT_EQ(FindWindowW(L"Recorder WndCls", L"Recorder"), nullptr);
    EXPECT_FALSE(headless->IsScreenOpen());
    EXPECT_FALSE(app.Input()->IsOpen());
    EXPECT_TRUE(IsWindowVisible(taskBar));
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

TEST_F(FrameworkStart, TheWindowIsVisibleFocusedAndCoversTheScreen)
{
    headless->ScriptClose(10);
    RecordingApp app(config);
    HWND window = nullptr;
    RECT rect{};
    bool visible = false;
    bool focused = false;
    app.inFrame = [&](RecordingApp& running, int frame) {
        if (frame != 1)
            return;
        window = running.Window();
        // The rectangle is read through the handle while the window still exists. After Run the
        // handle is only compared with null, not followed.
        rect = window->rect;
        visible = IsWindowVisible(window) != FALSE;
        focused = GetFocus() == window;
    };
    ASSERT_EQ(app.Run(), S_OK);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(focused);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    // With the left and top edges at 0, the right and bottom edges equal the width and height of
    // the screen.
    EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(FrameworkStart, TheOlderTaskBarIsHiddenWhenTheNewerIsMissing)
{
    // Only a bar of the class "Tray" exists here, so the lookup of the default class "HHTaskbar"
    // finds nothing and the older name has to be tried.
    HWND tray = AddTaskBar(L"Tray");
    headless->ScriptClose(10);
    RecordingApp app(config);
    bool hiddenWhileRunning = true;
    // The flag can only go from true to false: one frame with the bar visible is enough to fail
    // the test, whatever the later frames show.
    app.inFrame = [&](RecordingApp&, int) { hiddenWhileRunning = hiddenWhileRunning && !IsWindowVisible(tray); };
    ASSERT_EQ(app.Run(), S_OK);
    EXPECT_TRUE(hiddenWhileRunning);
    EXPECT_TRUE(IsWindowVisible(tray));
}

// A start-up failure: what the test breaks, what Run returns, the box shown (empty: none), the
// text kept, and what goes to standard error in place of a box (empty: nothing).
struct StartFailure {
    const char* name;
    // Gets both the backend and the configuration, and uses the one that can cause its failure. It
    // has to be called before the application is built from that configuration.
    std::function<void(HeadlessBackend&, AppConfig&)> breakIt;
    HRESULT result;
    std::wstring box;
    std::wstring kept;
    std::wstring printed;
};

// GoogleTest finds this function by the type of its argument and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const StartFailure& failure, std::ostream* out) { *out << failure.name; }

const std::wstring kNot16Bit = L"This application requires a 16-bit Pocket PC or Smartphone.";
const std::wstring kNoDisplayLibrary =
    L"Missing or incorrect file: \"gx.dll\". Please copy this file to the \\windows folder on this device.";

// The wrong depth and the missing library have texts of their own without a code. Other display
// failures get a general text with the code on a second line, and a failed input open leaves no
// text at all. The remaining cases, from the missing kit state on, return E_FAIL and print their
// text after "Error: ".
const StartFailure kStartFailures[] = {
    {"DisplayNot16Bit", [](HeadlessBackend&, AppConfig& c) { c.bitsPerPixel = 8; }, KIT_E_NOT_16BIT, kNot16Bit,
     kNot16Bit, L""},
    {"DisplayLibraryMissing", [](HeadlessBackend& h, AppConfig&) { h.FailDisplayOpen(KIT_E_NO_GX); }, KIT_E_NO_GX,
     kNoDisplayLibrary, kNoDisplayLibrary, L""},
    {"DisplayOpenFails", [](HeadlessBackend& h, AppConfig&) { h.FailDisplayOpen(KIT_E_DISPLAY_FAILED); },
     KIT_E_DISPLAY_FAILED, L"Could not open display.\nError code=0xc86600a0.",
     L"Could not open display.\nError code=0xc86600a0.", L""},
    {"OrientationRefused", [](HeadlessBackend& h, AppConfig&) { h.FailOrientation(E_INVALIDARG); }, E_INVALIDARG,
     L"Could not change display mode.\nError code=0x80070057.",
     L"Could not change display mode.\nError code=0x80070057.", L""},
    {"InputOpenFails", [](HeadlessBackend& h, AppConfig&) { h.FailInputOpen(E_FAIL); }, E_FAIL, L"", L"", L""},
    {"KitStateMissing", [](HeadlessBackend& h, AppConfig&) { h.FailKitState(true); }, E_FAIL, L"", L"Out of memory.",
     L"Error: Out of memory."},
    {"NoInstance", [](HeadlessBackend&, AppConfig& c) { c.instance = nullptr; }, E_FAIL, L"", L"Invalid configuration.",
     L"Error: Invalid configuration."},
    {"NoTitle", [](HeadlessBackend&, AppConfig& c) { c.title = nullptr; }, E_FAIL, L"", L"Invalid configuration.",
     L"Error: Invalid configuration."},
    {"ClassTaken",
     [](HeadlessBackend&, AppConfig&) {
         // Takes the name the framework forms from the title, "Recorder" plus " WndCls", so that
         // its own registration fails. No window of the class is made, otherwise the start would
         // find a running program and only raise it.
         WNDCLASSW taken{};
         taken.lpfnWndProc = DefWindowProcW;
         taken.lpszClassName = L"Recorder WndCls";
         RegisterClassW(&taken);
     },
     E_FAIL, L"", L"Could not register main window class.", L"Error: Could not register main window class."},
    {"WindowNotMade", [](HeadlessBackend& h, AppConfig&) { h.FailWindowCreation(true); }, E_FAIL, L"",
     L"Could not create main window.", L"Error: Could not create main window."},
};

class FrameworkStartFailure : public FrameworkFixture, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(FrameworkStartFailure, EndsTheRunWithItsCodeAndTextBeforeAnyHook)
{
    const StartFailure& failure = GetParam();
    HWND taskBar = AddTaskBar();
    failure.breakIt(*headless, config);
    // A start that wrongly got past its failure would still end at 10, and the checks below would
    // report it instead of the test running on.
    headless->ScriptClose(10);
    RecordingApp app(config);

    EXPECT_EQ(app.Run(), failure.result);

    // Not even the exit hook runs here, unlike after a failing start-up hook, where the exit hook
    // is still called.
    EXPECT_TRUE(app.calls.empty());
    EXPECT_EQ(app.Frames(), 0);
    EXPECT_EQ(std::wstring(app.ErrorText()), failure.kept);
    if (failure.box.empty()) {
        EXPECT_TRUE(headless->MessageBoxes().empty());
    } else {
        // The size is asserted, not just expected, because the next lines index the first box.
        ASSERT_EQ(headless->MessageBoxes().size(), 1u);
        EXPECT_EQ(headless->MessageBoxes()[0].caption, L"Error");
        EXPECT_EQ(headless->MessageBoxes()[0].text, failure.box);
        EXPECT_EQ(headless->MessageBoxes()[0].type, MB_ICONHAND | MB_SETFOREGROUND);
    }
    // A text that no box shows is written on standard error, once.
    if (failure.printed.empty())
        EXPECT_TRUE(headless->ErrorLines().empty());
    else
        EXPECT_EQ(headless->ErrorLines(), std::vector<std::wstring>{failure.printed});
    // Nothing is left open, and the task bar shows again.
    EXPECT_EQ(app.Window(), nullptr);
    // The one window left is the task bar the test made itself.
    EXPECT_EQ(WindowCount(), 1u);
    EXPECT_FALSE(headless->IsScreenOpen());
    EXPECT_FALSE(app.Input()->IsOpen());
    EXPECT_TRUE(IsWindowVisible(taskBar));
}

INSTANTIATE_TEST_SUITE_P(EveryFailure, FrameworkStartFailure, ::testing::ValuesIn(kStartFailures),
                         [](const ::testing::TestParamInfo<StartFailure>& info) { return info.param.name; });

TEST_F(FrameworkStart, ASecondStartBringsTheRunningWindowToTheFrontAndEndsWithZero)
{
    // This window stands for the first start: it has the class and the title the second start
    // looks for. No close is scripted, since the second start has to return by itself.
    WNDCLASSW runningClass{};
    runningClass.lpfnWndProc = DefWindowProcW;
    runningClass.lpszClassName = L"Recorder WndCls";
    RegisterClassW(&runningClass);
    HWND running = CreateWindowExW(0, L"Recorder WndCls", L"Recorder", WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr,
                                   nullptr, nullptr);
    // Minimized first, so that the checks below can tell a window that was restored and focused
    // from one that was merely found.
    ShowWindow(running, SW_MINIMIZE);
    RecordingApp app(config);

    EXPECT_EQ(app.Run(), S_OK);

    EXPECT_EQ(headless->RaiseCount(), 1);
    EXPECT_FALSE(IsIconic(running));
    EXPECT_EQ(GetFocus(), running);
    EXPECT_EQ(WindowCount(), 1u);
    EXPECT_TRUE(app.calls.empty());
    EXPECT_FALSE(headless->IsScreenOpen());
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

// A start-up hook that fails: the hooks after it do not run, no frame runs, the exit hook does,
// and Run still returns 0.
struct HookFailure {
    // The name under which the recording application looks up the result to return from that hook.
    const char* hook;
    // The hooks expected to be called, the failing one included. A failing "display ready" gives
    // "init", "display ready", "exit", without "surfaces ready".
    Strings hooks;
};

void PrintTo(const HookFailure& failure, std::ostream* out) { *out << failure.hook; }

class FrameworkHookFailure : public FrameworkFixture, public ::testing::WithParamInterface<HookFailure> {};

TEST_P(FrameworkHookFailure, EndsTheProgramBeforeTheFirstFrameAndRunReturnsZero)
{
    headless->ScriptClose(1000);
    RecordingApp app(config);
    app.results[GetParam().hook] = E_FAIL;

    EXPECT_EQ(app.Run(), S_OK);

    EXPECT_EQ(app.Hooks(), GetParam().hooks);
    EXPECT_EQ(app.Frames(), 0);
    // The clock still stands at 0, far from the close scripted for 1000, so it was the failing
    // hook that ended the program.
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(app.Window(), nullptr);
    EXPECT_FALSE(headless->IsScreenOpen());
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(EachStartHook, FrameworkHookFailure,
                         ::testing::Values(HookFailure{"init", {"init", "exit"}},
                                           HookFailure{"display ready", {"init", "display ready", "exit"}},
                                           HookFailure{"surfaces ready",
                                                       {"init", "display ready", "surfaces ready", "exit"}}),
                         [](const ::testing::TestParamInfo<HookFailure>& info) {
                             // GoogleTest does not take spaces in test names, so "display ready"
                             // becomes "display_ready".
                             std::string name = info.param.hook;
                             for (char& c : name)
                                 c = c == ' ' ? '_' : c;
                             return name;
                         });

TEST_F(FrameworkStart, AnErrorTextKeptByAFailingHookIsShownWhenTheWindowGoes)
{
    headless->ScriptClose(1000);
    class FailingInit : public RecordingApp {
    public:
        using RecordingApp::RecordingApp;
        // Keeps a text and fails in the same hook. The code 0 leaves out the code line, so the box
        // shows the text alone, while Run still returns S_OK in spite of the hook's E_OUTOFMEMORY.
        HRESULT OnInit() override
        {
            SetErrorText(L"Out of memory.", 0);
            return E_OUTOFMEMORY;
        }
    } app(config);

    EXPECT_EQ(app.Run(), S_OK);
    ASSERT_EQ(headless->MessageBoxes().size(), 1u);
    EXPECT_EQ(headless->MessageBoxes()[0].text, L"Out of memory.");
}

TEST_F(FrameworkStart, ErrorTextsKeepTheLastOneWithTheCodeInLowerCaseHex)
{
    // The application is never run: the texts are set and read on the object alone, and each call
    // replaces the text before it.
    RecordingApp app(config);
    EXPECT_EQ(app.SetErrorText(L"Could not open display.", KitCode(0xC86600A0u)), S_OK);
    EXPECT_STREQ(app.ErrorText(), L"Could not open display.\nError code=0xc86600a0.");
    EXPECT_EQ(app.SetErrorText(L"Plain.", 0), S_OK);
    EXPECT_STREQ(app.ErrorText(), L"Plain.");
    // The code is written without leading zeros: 0x1F gives "0x1f", not eight digits.
    EXPECT_EQ(app.SetErrorText(L"Short.", 0x1F), S_OK);
    EXPECT_STREQ(app.ErrorText(), L"Short.\nError code=0x1f.");
    // A null text is refused with E_FAIL, yet it does not leave "Short." in place: a fixed message
    // replaces it.
    EXPECT_EQ(app.SetErrorText(nullptr, 0), E_FAIL);
    EXPECT_STREQ(app.ErrorText(), L"Invalid error code description.");

    // A text that names a long path is kept whole, with its code: cut at 259 characters, it lost
    // what failed.
    const std::wstring longText = L"The image archive \"/" + std::wstring(4000, L'x') + L"\" is missing or damaged.";
    EXPECT_EQ(app.SetErrorText(longText.c_str(), E_FAIL), S_OK);
    EXPECT_EQ(std::wstring(app.ErrorText()), longText + L"\nError code=0x80004005.");
}

}  // namespace
