// One whole run of a small program over the headless system, making the system and kit calls in
// the order the application framework makes them: class, window, display, input, timer, the
// message loop with its frame steps, a suspension while inactive, the close command and the end.

#include "os/KitStatus.h"
#include "os/SystemClock.h"
#include "platform/drivers/HeadlessBackend.h"
#include "platform/drivers/PlatformChoice.h"
#include "platform/kit/KitDisplay.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitTimer.h"
#include "platform/system/SystemLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both bits live in frameFlags. FrameStep sets them after a frame is drawn, so OnFrame sees each
// one a frame later.
constexpr unsigned kFrameLate = 1;
constexpr unsigned kFrameAfterIdle = 2;

// framesBefore orders a message against the frames even on one tick: the tap noted at 20 with six
// frames before it came ahead of the seventh frame, drawn on that same tick.
struct Arrival {
    std::string what;
    DWORD at;
    int framesBefore;
};

// The program under test. Messages reach it through running, the window procedure mostly records
// them and raises requests, and Run and FrameStep act on the requests between messages.
class SmallProgram {
public:
    static SmallProgram* running;

    // What the window procedure and the frame hook saw, with the tick count and the frames drawn
    // so far.
    std::vector<Arrival> arrivals;
    std::vector<unsigned> frameFlagsSeen;
    std::vector<DWORD> frameTimes;
    int idleWaits = 0;
    bool createdInsideTheCall = false;
    // Counts frames from 1, so 8 slows the eighth. The default of -1 matches no frame.
    int lateFrameAt = -1;
    HWND created = nullptr;
    bool minimisedBySuspend = false;

    // Opens the window, the display and the input in that order, then alternates between messages
    // and frame steps until a close request, WM_QUIT or a failed step. A failed opening undoes
    // just what was opened before it and returns its own error; once the loop has started the
    // result is S_OK.
    HRESULT Run()
    {
        if (FindWindowW(kClass, kTitle) != nullptr)
            return S_OK;
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW windowClass{CS_HREDRAW | CS_VREDRAW,
                              StaticWindowProc,
                              0,
                              0,
                              instance,
                              LoadIconW(instance, MAKEINTRESOURCEW(101)),
                              nullptr,
                              nullptr,
                              nullptr,
                              kClass};
        if (RegisterClassW(&windowClass) == 0)
            return E_FAIL;
        // The last argument hands this object to WM_CREATE, which is sent before the call returns.
        // The window member is therefore still null while that message is handled.
        window = CreateWindowExW(WS_EX_TOPMOST, kClass, kTitle, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, nullptr, nullptr, instance, this);
        if (window == nullptr)
            return E_FAIL;
        SetFocus(window);
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        SetFullScreen(true);

        HRESULT result = display.SetOrientation(2);
        if (SUCCEEDED(result))
            result = display.Open(0x8020, window, 640, 480, 0, 0, 0, 0);
        if (FAILED(result)) {
            DestroyMainWindow();
            return result;
        }
        result = input.Open();
        if (FAILED(result)) {
            display.Close();
            DestroyMainWindow();
            return result;
        }
        timer.Start(300);

        // Waiting messages go first: a frame step runs only when the queue is empty. That is why
        // the suspend message posted at the start of a step is handled after that step's frame and
        // before the next one.
        while (!quitRequested) {
            MSG message;
            if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT)
                    break;
                TranslateMessage(&message);
                DispatchMessageW(&message);
            } else if (FAILED(FrameStep())) {
                quitRequested = true;
            }
        }
        display.Close();
        input.Close();
        DestroyMainWindow();
        return S_OK;
    }

    HWND window = nullptr;
    // Declared before the display, the input and the timer because they are built with its
    // address; members are destroyed in reverse order, so it also outlives them.
    KitContext context;
    KitDisplay display{&context};
    KitInput input{&context};
    KitTimer timer{&context};

private:
    static constexpr const WCHAR* kClass = L"Seam WndCls";
    static constexpr const WCHAR* kTitle = L"Seam";

    static LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // WM_CREATE carries the pointer given to CreateWindowExW. Messages sent before it find
        // running null and take the default handling, which is why the test clears running before
        // the run.
        if (message == WM_CREATE)
            running = static_cast<SmallProgram*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (running != nullptr)
            return running->WindowProc(window, message, wParam, lParam);
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void Note(const std::string& what)
    {
        // frameTimes gains one entry for each drawn frame, so its size serves as the frame count.
        arrivals.push_back(Arrival{what, GetTickCount(), static_cast<int>(frameTimes.size())});
    }

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_CREATE:
            createdInsideTheCall = window == nullptr && IsWindow(hwnd);
            created = hwnd;
            Note("create");
            return 0;
        case WM_DESTROY:
            Note("destroy");
            PostQuitMessage(0);
            return 0;
        case WM_ACTIVATE:
            // Losing the activation only raises a request; the suspension itself comes later
            // through a posted message. Becoming active does nothing unless the program is
            // suspended, so an activation during normal running does not open the input a second
            // time.
            if (LOWORD(wParam) == WA_INACTIVE) {
                Note("deactivate");
                suspendRequested = true;
            } else if (!active) {
                SetFullScreen(true);
                input.Open();
                display.Resume();
                active = true;
                Note("resume");
                // Pacing starts afresh after the pause. The test expects one late frame in the
                // whole run, so the idle time must not count as another.
                timer.Start(300);
            }
            return 0;
        case WM_SYSCOMMAND:
            // The system uses the low four bits of wParam for itself, so they are masked off
            // before the command is compared. Other commands keep their default handling.
            if ((wParam & 0xFFF0) != 0xF060)
                return DefWindowProcW(hwnd, message, wParam, lParam);
            Note("close");
            quitRequested = true;
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: {
            // The halves of lParam are signed coordinates: without the casts to short, a point
            // left of or above the window would turn into a large positive number.
            POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            display.ScreenToDisplay(&point);
            Note(std::string(message == WM_LBUTTONDOWN ? "down " : "up ") + std::to_string(point.x) + " " +
                 std::to_string(point.y));
            return 0;
        }
        case WM_USER + 1:
            // Once active is false, a second suspend message changes nothing.
            if (active) {
                Note("suspend");
                active = false;
                SetFullScreen(false);
                ShowWindow(hwnd, SW_MINIMIZE);
                input.Close();
                display.Suspend();
                minimisedBySuspend = IsIconic(hwnd) != FALSE;
            }
            return 0;
        default: return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    }

    // Turning it on hides the task bar and stretches the window over the screen. Turning it off
    // only shows the task bar again and leaves the window's size alone. Where neither class name
    // finds a task bar, that part is skipped.
    void SetFullScreen(bool on)
    {
        HWND taskBar = FindWindowW(L"HHTaskbar", nullptr);
        if (taskBar == nullptr)
            taskBar = FindWindowW(L"Tray", nullptr);
        if (taskBar != nullptr)
            ShowWindow(taskBar, on ? SW_HIDE : SW_SHOW);
        if (on)
            MoveWindow(window, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), TRUE);
    }

    void DestroyMainWindow()
    {
        SetFullScreen(false);
        if (window != nullptr) {
            // WM_DESTROY is handled inside this call. The null stored afterwards keeps a later
            // call from destroying the window twice.
            DestroyWindow(window);
            window = nullptr;
        }
    }

    HRESULT OnFrame(KitSurface* backBuffer)
    {
        // Flags and time are taken before any work, so they show what the previous step left
        // behind and when this frame began, not how long it took.
        frameFlagsSeen.push_back(frameFlags);
        frameTimes.push_back(GetTickCount());
        RECT cell{0, 0, 8, 8};
        backBuffer->FillRect(&cell, 0x0000FF, 0, nullptr);
        // The sleep moves the clock past the next frame's due time: at 300 frames a second a frame
        // has little more than 3 ms, and this one takes 10.
        if (static_cast<int>(frameTimes.size()) == lateFrameAt)
            Sleep(10);
        return S_OK;
    }

    // One pass of the loop when no message waits. The order matters: the suspend message is posted
    // before drawing, so one more frame is still shown, and the flags are renewed after drawing,
    // so they describe this step to the next frame.
    HRESULT FrameStep()
    {
        if (suspendRequested) {
            PostMessageW(window, WM_USER + 1, 0, 0);
            suspendRequested = false;
        }
        if (active) {
            HRESULT result = OnFrame(display.GetBackBuffer());
            if (FAILED(result))
                return result;
            display.Flip();
        }
        frameFlags &= ~kFrameLate;
        if (active && timer.WaitNextFrame() == KIT_S_FRAME_LATE)
            frameFlags |= kFrameLate;
        frameFlags &= ~kFrameAfterIdle;
        if (!active) {
            // With no handles to wait for, this returns on a message or after 250 ms. Suspended
            // shortly after 40, the program sits through two full waits, and the activation at 600
            // cuts the third short.
            MsgWaitForMultipleObjectsEx(0, nullptr, 250, 0x7F, 0);
            ++idleWaits;
            wasIdle = true;
        } else if (wasIdle) {
            frameFlags |= kFrameAfterIdle;
            wasIdle = false;
        }
        if (active && display.CheckLost() == KIT_E_DISPLAY_LOST)
            display.RestoreLost();
        Sleep(0);
        return S_OK;
    }

    bool active = true;
    bool quitRequested = false;
    bool suspendRequested = false;
    bool wasIdle = false;
    unsigned frameFlags = 0;
};

SmallProgram* SmallProgram::running = nullptr;

// Gives the first arrival of that name, or null. The pointer leads into the vector and holds only
// while nothing is added. The test follows it without a null check because it has already compared
// the full list of names.
const Arrival* Find(const std::vector<Arrival>& arrivals, const std::string& what)
{
    for (const Arrival& arrival : arrivals) {
        if (arrival.what == what)
            return &arrival;
    }
    return nullptr;
}

}  // namespace

TEST(FrameworkSeam, ARunSeesItsMessagesInOrderPacedFramesASuspensionAndTheQuitAtTheEnd)
{
    HeadlessBackend& headless = UseHeadlessPlatform();
    // The script is laid down before the run, in milliseconds of the virtual clock, which moves
    // only when the program sleeps or waits. The times below can therefore be compared exactly.
    headless.ScriptTap(100, 60, 20);
    headless.ScriptActivate(false, 40);
    headless.ScriptActivate(true, 600);
    headless.ScriptClose(700);

    SmallProgram program;
    SmallProgram::running = nullptr;
    program.lateFrameAt = 8;
    ASSERT_EQ(program.Run(), S_OK);
    SmallProgram::running = nullptr;

    std::vector<std::string> order;
    for (const Arrival& arrival : program.arrivals)
        order.push_back(arrival.what);
    ASSERT_EQ(order, (std::vector<std::string>{"create", "down 100 60", "up 100 60", "deactivate", "suspend", "resume",
                                               "close", "destroy"}));
    EXPECT_TRUE(program.createdInsideTheCall);

    // The tap arrives in stylus units at its time, between paced frames (300 a second).
    const Arrival* down = Find(program.arrivals, "down 100 60");
    EXPECT_EQ(down->at, 20u);
    EXPECT_EQ(down->framesBefore, 6);
    // A frame lasts 3.33 ms at this rate, so whole ticks give gaps of 3 or 4. The loop ends with
    // the start of the eighth frame, since the gap after that one holds the 10 ms sleep.
    for (size_t i = 1; i < 8; ++i) {
        DWORD gap = program.frameTimes[i] - program.frameTimes[i - 1];
        EXPECT_TRUE(gap == 3 || gap == 4) << "frame " << i << " after " << gap << " ms";
    }

    // Deactivation suspends after the next frame step; no frame runs while suspended, and the
    // loop waits 250 ms at a time until the activation arrives.
    const Arrival* deactivate = Find(program.arrivals, "deactivate");
    const Arrival* suspend = Find(program.arrivals, "suspend");
    const Arrival* resume = Find(program.arrivals, "resume");
    EXPECT_EQ(deactivate->at, 40u);
    EXPECT_EQ(suspend->framesBefore, deactivate->framesBefore + 1);
    EXPECT_EQ(resume->at, 600u);
    EXPECT_EQ(resume->framesBefore, suspend->framesBefore);
    EXPECT_EQ(program.idleWaits, 3);
    EXPECT_TRUE(program.minimisedBySuspend);

    // The first frame after the idle waits sets the flag for the one after it.
    size_t firstAfterResume = static_cast<size_t>(resume->framesBefore);
    ASSERT_GT(program.frameFlagsSeen.size(), firstAfterResume + 1);
    EXPECT_EQ(program.frameFlagsSeen[firstAfterResume] & kFrameAfterIdle, 0u);
    EXPECT_EQ(program.frameFlagsSeen[firstAfterResume + 1] & kFrameAfterIdle, kFrameAfterIdle);

    // The eighth frame works 10 ms: the next one is late, and the schedule goes on from there.
    unsigned lateFrames = 0;
    // kFrameLate is 1, so adding up the masked flags counts the late frames.
    for (unsigned flags : program.frameFlagsSeen)
        lateFrames += flags & kFrameLate;
    EXPECT_EQ(lateFrames, 1u);
    EXPECT_EQ(program.frameFlagsSeen[8] & kFrameLate, kFrameLate);
    EXPECT_EQ(program.frameTimes[9] - program.frameTimes[8], 3u);

    // Every active frame was shown, and the close command ends the loop at its time.
    EXPECT_EQ(headless.FramesShown(), static_cast<int>(program.frameTimes.size()));
    EXPECT_EQ(headless.LastFrame()[0], PixelFromColour(0x0000FF));
    EXPECT_EQ(Find(program.arrivals, "close")->at, 700u);
    EXPECT_EQ(Find(program.arrivals, "destroy")->at, 700u);

    // The window is gone, and its WM_DESTROY left the quit message behind.
    EXPECT_FALSE(IsWindow(program.created));
    EXPECT_FALSE(headless.IsScreenOpen());
    EXPECT_FALSE(program.input.IsOpen());
    MSG message;
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
}
