#pragma once
// The base of the program's application object: it owns the graphics kit's objects, makes the one
// full-screen window, runs the message loop with a paced frame step whenever the queue is empty,
// suspends the program while its window is inactive, and keeps one error text that it shows when
// the window goes. The application customises it only through the virtual hooks.

#include "app/AppConfig.h"
#include "platform/kit/KitTypes.h"
#include "platform/system/SystemLibrary.h"

#include <memory>
#include <string>

class KitContext;
class KitDisplay;
class KitInput;
class KitSurface;
class KitTimer;

// The flags handed to OnFrame, worked out by each frame step for the next one.
constexpr DWORD FRAME_LATE = 0x1;               // the last pacing wait found the frame late
constexpr DWORD FRAME_AFTER_IDLE = 0x2;         // the first step after idle waits came before
constexpr DWORD FRAME_SURFACES_RESTORED = 0x4;  // the last step restored a lost display

class AppFramework {
public:
    static constexpr int TEXT_LENGTH = 260;  // the window class name's room, with its terminator
    // Posted by the frame step after a deactivation; its handling suspends the program.
    static constexpr UINT WM_SUSPEND = WM_USER + 1;

    explicit AppFramework(const AppConfig* config);
    virtual ~AppFramework();
    AppFramework(const AppFramework&) = delete;
    AppFramework& operator=(const AppFramework&) = delete;

    // The whole life of the program; the result is its exit code.
    virtual HRESULT Run();

    // Requests of the application on itself; they take effect in the loop or the next frame step.
    virtual HRESULT RequestQuit();
    virtual HRESULT RequestSuspend();
    virtual HRESULT SkipFrames(DWORD frames);
    virtual HRESULT SetFrameRate(DWORD framesPerSecond);
    virtual HRESULT RequestOrientation(DWORD code);
    virtual HRESULT SetErrorText(const WCHAR* text, HRESULT code);

    // The hooks. A negative result of the first five ends the program; the others' are ignored.
    virtual HRESULT OnDisplayReady(KitDisplay* display, HINSTANCE instance) = 0;
    virtual HRESULT OnSurfacesReady(KitDisplay* display, HINSTANCE instance) = 0;
    virtual HRESULT OnFrame(KitSurface* backBuffer, DWORD frameFlags) = 0;
    virtual HRESULT OnInit();
    virtual HRESULT OnExit();
    virtual HRESULT OnSuspend();
    virtual HRESULT OnResume();
    virtual HRESULT OnKeyDown(UINT key, KitKeyList* keys);
    virtual HRESULT OnKeyUp(UINT key, KitKeyList* keys);
    // Stylus points in display coordinates.
    virtual HRESULT OnStylusDown(int x, int y);
    virtual HRESULT OnStylusUp(int x, int y);
    virtual HRESULT OnStylusDoubleClick(int x, int y);
    virtual HRESULT OnStylusMove(int x, int y);

    virtual LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The procedure of the window class: hands every message to the application object.
    static LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    HRESULT CreateMainWindow();
    HRESULT SetFullScreen(HWND window, bool on);
    HRESULT OpenDisplay();
    HRESULT CloseDisplay();
    HRESULT FrameStep();
    HRESULT DestroyMainWindow();
    // A start that fails before its window exists: no box can show the text kept, so it goes to
    // standard error.
    HRESULT FailBeforeWindow(HRESULT result);
    // The text and code as SetErrorText keeps them for the box, on standard error at once and not
    // kept: for a failure that the program lives on after.
    void WriteErrorText(const WCHAR* text, HRESULT code);

    HWND window = nullptr;
    bool active = true;
    bool orientationPending = false;
    DWORD framesToSkip = 0;
    bool quitRequested = false;
    bool suspendRequested = false;
    bool wasIdle = false;
    std::wstring errorText;  // whole, for it may name a path of any length
    WCHAR className[TEXT_LENGTH] = {};
    DWORD frameFlags = 0;
    bool vsync = false;
    AppConfig config;
    std::unique_ptr<KitContext> context;
    std::unique_ptr<KitDisplay> display;
    std::unique_ptr<KitInput> input;
    std::unique_ptr<KitTimer> timer;

private:
    void Activate(HWND window, WPARAM wParam);
    void Suspend(HWND window);
    LRESULT Stylus(UINT message, LPARAM lParam);

    static AppFramework* application;
};
