/*
 * Runs the application's life around one window: it starts the kit's objects, pumps messages,
 * steps frames and closes everything again. Run gives waiting messages precedence and calls
 * FrameStep once the queue is empty. Window messages come through a static procedure to the one
 * registered object, which turns them into hook calls or into flags that the loop and FrameStep
 * read later. The active flag ties both paths together: Suspend clears it, Activate sets it, and
 * FrameStep draws, flips or idles by it. Errors gather in one text, shown when the window goes or
 * written out when there was none.
 */
#include "app/AppFramework.h"

#include "os/KitStatus.h"
#include "os/SystemClock.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitDisplay.h"
#include "platform/kit/KitInput.h"
#include "platform/kit/KitTimer.h"

#include <cwchar>
#include <new>

namespace {

constexpr DWORD IDLE_WAIT_MS = 250;
constexpr DWORD WAKE_ON_ANY_INPUT = 0x7F;
constexpr UINT VK_IGNORED = 0x84;

const WCHAR* const CLASS_NAME_SUFFIX = L" WndCls";
const WCHAR* const ERROR_CAPTION = L"Error";
const WCHAR* const NOT_16BIT_TEXT = L"This application requires a 16-bit Pocket PC or Smartphone.";
const WCHAR* const NO_DISPLAY_LIBRARY_TEXT =
    L"Missing or incorrect file: \"gx.dll\". Please copy this file to the \\windows folder on this device.";

// Copies as much of text as fits, always terminated.
void CopyText(WCHAR* destination, const WCHAR* text)
{
    // wcsncpy writes no terminator when the text fills the room: a text of 259 characters or more
    // fills cells 0 to 258, and the next line ends it in cell 259.
    std::wcsncpy(destination, text, AppFramework::TEXT_LENGTH - 1);
    destination[AppFramework::TEXT_LENGTH - 1] = L'\0';
}

void AppendText(WCHAR* destination, const WCHAR* text)
{
    size_t used = std::wcslen(destination);
    // The room left excludes the terminator, which wcsncat adds itself. After 7 characters 252
    // more fit; after 259 none do, and the suffix is dropped.
    std::wcsncat(destination, text, AppFramework::TEXT_LENGTH - 1 - used);
}

// The text as a box or standard error shows it: with the line of its code when there is one, or
// the texts of the two codes that have their own.
std::wstring ComposeErrorText(const WCHAR* text, HRESULT code)
{
    // These two codes replace the caller's text altogether and show no code line.
    if (code == KIT_E_NOT_16BIT)
        return NOT_16BIT_TEXT;
    if (code == KIT_E_NO_GX)
        return NO_DISPLAY_LIBRARY_TEXT;
    std::wstring composed = text;
    if (code != 0) {
        WCHAR codeLine[32];
        // The longest line, with eight hex digits as in 0x80004005, takes 23 characters and a
        // terminator, so 32 are enough.
        std::swprintf(codeLine, 32, L"\nError code=0x%x.", static_cast<unsigned>(code));
        composed += codeLine;
    }
    return composed;
}

// Tries two class names because the bar's class differs between systems; the result is null when
// neither window exists.
HWND FindTaskBar()
{
    HWND taskBar = FindWindowW(L"HHTaskbar", nullptr);
    return taskBar != nullptr ? taskBar : FindWindowW(L"Tray", nullptr);
}

}  // namespace

// A window procedure gets no object pointer, so the one object is kept here from WM_CREATE until
// its destructor.
AppFramework* AppFramework::application = nullptr;

// The configuration is copied, so the caller's may go afterwards, but the pointer itself must not
// be null. A failed allocation just leaves its pointer empty, for Run to report.
AppFramework::AppFramework(const AppConfig* config) : config(*config)
{
    if (config->title != nullptr) {
        CopyText(className, config->title);
        AppendText(className, CLASS_NAME_SUFFIX);
    }
    // The other three are built on the context. It is declared before them in the class, so it is
    // destroyed after them.
    context.reset(new (std::nothrow) KitContext());
    if (context) {
        display.reset(new (std::nothrow) KitDisplay(context.get()));
        input.reset(new (std::nothrow) KitInput(context.get()));
        timer.reset(new (std::nothrow) KitTimer(context.get()));
    }
}

AppFramework::~AppFramework()
{
    // Messages that arrive later fall through to the default handling instead of reaching a
    // destroyed object.
    if (application == this)
        application = nullptr;
}

HRESULT AppFramework::Run()
{
    // The pointers are tested first, so IsValid is not called through an empty one.
    if (!context || !display || !input || !timer || !context->IsValid()) {
        SetErrorText(L"Out of memory.", 0);
        return FailBeforeWindow(E_FAIL);
    }
    if (config.instance == nullptr || config.title == nullptr) {
        SetErrorText(L"Invalid configuration.", 0);
        return FailBeforeWindow(E_FAIL);
    }
    // A window with the same class name and title means that the program already runs: this start
    // brings it forward and ends with success, without opening anything.
    if (HWND running = FindWindowW(className, config.title)) {
        // Setting the lowest bit of the handle is a Windows CE idiom: it also brings forward a
        // window owned by the running one, such as an open box.
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(running) | 1));
        return S_OK;
    }

    HRESULT result = CreateMainWindow();
    if (FAILED(result))
        return FailBeforeWindow(result);
    result = OpenDisplay();
    if (FAILED(result)) {
        // From here on a window exists, so an error text is shown by DestroyMainWindow in a box
        // and not by FailBeforeWindow.
        DestroyMainWindow();
        return result;
    }
    result = input->Open();
    if (FAILED(result)) {
        CloseDisplay();
        DestroyMainWindow();
        return result;
    }

    quitRequested = false;
    // A failing hook skips the later ones and the loop, but OnExit and the closing below still run
    // and the result is S_OK. A subclass that wants another exit code must replace it, as
    // GameApp::Run does.
    if (FAILED(OnInit()))
        quitRequested = true;
    if (!quitRequested && FAILED(OnDisplayReady(display.get(), config.instance)))
        quitRequested = true;
    if (!quitRequested && FAILED(OnSurfacesReady(display.get(), config.instance)))
        quitRequested = true;
    timer->Start(config.framesPerSecond);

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

    // Comes before the closing, so the hook still finds display, input and window open.
    OnExit();
    CloseDisplay();
    input->Close();
    DestroyMainWindow();
    return S_OK;
}

HRESULT AppFramework::RequestQuit()
{
    quitRequested = true;
    return S_OK;
}

HRESULT AppFramework::RequestSuspend()
{
    suspendRequested = true;
    return S_OK;
}

HRESULT AppFramework::SkipFrames(DWORD frames)
{
    // Zero is refused and leaves an earlier count standing. Any other count replaces the earlier
    // one; the two are not added.
    if (frames == 0)
        return E_FAIL;
    framesToSkip = frames;
    return S_OK;
}

HRESULT AppFramework::SetFrameRate(DWORD framesPerSecond)
{
    int caps = 0;
    display->GetCaps(&caps);
    // With vertical sync in use the display sets the pace, so a request for 30 is stored as 0 and
    // the timer does not pace as well.
    config.framesPerSecond = (caps & KIT_CAPS_VSYNC) != 0 && vsync ? 0 : framesPerSecond;
    timer->Start(config.framesPerSecond);
    return S_OK;
}

HRESULT AppFramework::RequestOrientation(DWORD code)
{
    config.orientation = code;
    orientationPending = true;
    return S_OK;
}

HRESULT AppFramework::SetErrorText(const WCHAR* text, HRESULT code)
{
    // A null text still leaves a message to show, but the call reports failure.
    if (text == nullptr) {
        errorText = L"Invalid error code description.";
        return E_FAIL;
    }
    errorText = ComposeErrorText(text, code);
    return S_OK;
}

void AppFramework::WriteErrorText(const WCHAR* text, HRESULT code)
{
    WriteErrorLine(ERROR_CAPTION, ComposeErrorText(text, code).c_str());
}

HRESULT AppFramework::OnInit() { return S_OK; }
HRESULT AppFramework::OnExit() { return S_OK; }
HRESULT AppFramework::OnSuspend() { return S_OK; }
HRESULT AppFramework::OnResume() { return S_OK; }
HRESULT AppFramework::OnKeyDown(UINT, KitKeyList*) { return S_OK; }
HRESULT AppFramework::OnKeyUp(UINT, KitKeyList*) { return S_OK; }
HRESULT AppFramework::OnStylusDown(int, int) { return S_OK; }
HRESULT AppFramework::OnStylusUp(int, int) { return S_OK; }
HRESULT AppFramework::OnStylusDoubleClick(int, int) { return S_OK; }
HRESULT AppFramework::OnStylusMove(int, int) { return S_OK; }

HRESULT AppFramework::CreateMainWindow()
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW | (config.doubleClicks != 0 ? CS_DBLCLKS : 0);
    windowClass.lpfnWndProc = StaticWindowProc;
    windowClass.hInstance = config.instance;
    windowClass.hIcon = LoadIconW(config.instance, MAKEINTRESOURCEW(config.iconId));
    windowClass.lpszClassName = className;
    if (RegisterClassW(&windowClass) == 0) {
        SetErrorText(L"Could not register main window class.", 0);
        return E_FAIL;
    }
    // The object travels as the creation parameter, from which StaticWindowProc picks it up during
    // WM_CREATE, before this call returns.
    window = CreateWindowExW(WS_EX_TOPMOST, className, config.title, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, config.instance, this);
    if (window == nullptr) {
        SetErrorText(L"Could not create main window.", 0);
        return E_FAIL;
    }
    SetFocus(window);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetFullScreen(window, true);
    return S_OK;
}

// Switching off only shows the task bar again; the window keeps its size and place.
HRESULT AppFramework::SetFullScreen(HWND window, bool on)
{
    HWND taskBar = FindTaskBar();
    if (taskBar != nullptr)
        ShowWindow(taskBar, on ? SW_HIDE : SW_SHOW);
    if (on)
        MoveWindow(window, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), TRUE);
    return S_OK;
}

HRESULT AppFramework::OpenDisplay()
{
    if (config.orientation != 0) {
        HRESULT result = display->SetOrientation(config.orientation);
        if (FAILED(result)) {
            SetErrorText(L"Could not change display mode.", result);
            return result;
        }
    }
    HRESULT result = display->Open(config.displayFlags, window, config.width, config.height, config.displayParam1,
                                   config.displayParam2, config.bitsPerPixel, config.displayParam3);
    if (FAILED(result)) {
        SetErrorText(L"Could not open display.", result);
        return result;
    }
    // Sync must be both asked for and offered by the opened display; otherwise the configured
    // frame rate stays and the timer paces.
    if ((config.displayFlags & DISPLAY_VSYNC) != 0) {
        int caps = 0;
        display->GetCaps(&caps);
        if ((caps & KIT_CAPS_VSYNC) != 0) {
            vsync = true;
            config.framesPerSecond = 0;
        }
    }
    return S_OK;
}

HRESULT AppFramework::CloseDisplay()
{
    display->Close();
    return S_OK;
}

HRESULT AppFramework::FrameStep()
{
    // The flag falls only after the change and both hooks succeed. A failure on the way ends the
    // loop in Run, with the flag still set.
    if (orientationPending) {
        HRESULT result = display->SetOrientation(config.orientation);
        if (FAILED(result)) {
            SetErrorText(L"Could not change display mode.", result);
            return result;
        }
        result = OnDisplayReady(display.get(), config.instance);
        if (FAILED(result))
            return result;
        result = OnSurfacesReady(display.get(), config.instance);
        if (FAILED(result))
            return result;
        timer->Start(config.framesPerSecond);
        orientationPending = false;
    }
    if (suspendRequested) {
        // Posted instead of called, so the suspension runs from the message loop after this step
        // is complete. Clearing the flag keeps later steps from posting it again.
        PostMessageW(window, WM_SUSPEND, 0, 0);
        suspendRequested = false;
    }

    bool running = active || config.runWhileInactive != 0;
    if (running) {
        // After SkipFrames(3) the next three running steps leave out OnFrame, yet still flip while
        // active and wait for their time.
        if (framesToSkip > 0) {
            --framesToSkip;
        } else {
            HRESULT result = OnFrame(display->GetBackBuffer(), frameFlags);
            if (FAILED(result))
                return result;
        }
    }
    // A program that runs on while inactive gets its OnFrame calls, but nothing is flipped to the
    // screen.
    if (active)
        display->Flip();

    // The flags are cleared and set anew only after OnFrame has seen them, so each describes the
    // step before the one that receives it.
    frameFlags &= ~FRAME_LATE;
    if (running && timer->WaitNextFrame() == KIT_S_FRAME_LATE)
        frameFlags |= FRAME_LATE;

    frameFlags &= ~FRAME_AFTER_IDLE;
    if (!running) {
        // With no handles to wait for, this sleeps until input arrives or 250 ms pass, so an
        // inactive program does not spin.
        MsgWaitForMultipleObjectsEx(0, nullptr, IDLE_WAIT_MS, WAKE_ON_ANY_INPUT, 0);
        wasIdle = true;
    } else if (wasIdle) {
        frameFlags |= FRAME_AFTER_IDLE;
        wasIdle = false;
    }

    frameFlags &= ~FRAME_SURFACES_RESTORED;
    if (active && display->CheckLost() == KIT_E_DISPLAY_LOST) {
        display->RestoreLost();
        // Restoring the display does not bring back what was drawn on its surfaces, so the hook
        // fills them again before the next OnFrame.
        HRESULT result = OnSurfacesReady(display.get(), config.instance);
        if (FAILED(result))
            return result;
        frameFlags |= FRAME_SURFACES_RESTORED;
    }

    // Gives other ready threads a turn, which matters when neither the timer nor the display holds
    // the loop back.
    Sleep(0);
    return S_OK;
}

HRESULT AppFramework::DestroyMainWindow()
{
    // The task bar returns before the box opens, and the box opens before the window is destroyed,
    // since the window is its owner.
    SetFullScreen(window, false);
    if (!errorText.empty())
        MessageBoxW(window, errorText.c_str(), ERROR_CAPTION, MB_ICONHAND | MB_SETFOREGROUND);
    if (window != nullptr) {
        DestroyWindow(window);
        window = nullptr;
    }
    return S_OK;
}

HRESULT AppFramework::FailBeforeWindow(HRESULT result)
{
    if (!errorText.empty())
        WriteErrorLine(ERROR_CAPTION, errorText.c_str());
    return result;
}

LRESULT AppFramework::StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        application = static_cast<AppFramework*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    // Messages sent before WM_CREATE find no object yet and get the default handling.
    if (application != nullptr)
        return application->WindowProc(window, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT AppFramework::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_ACTIVATE: Activate(window, wParam); return 0;
    case WM_SYSCOMMAND:
        // The system uses the low four bits itself, so they are masked: 0xF063 counts as SC_CLOSE,
        // 0xF060. Default handling would lead to the window's destruction while the display is
        // open; the flag lets Run close in order.
        if ((wParam & 0xFFF0) != SC_CLOSE)
            return DefWindowProcW(window, message, wParam, lParam);
        quitRequested = true;
        return 0;
    case WM_KEYDOWN: {
        // Automatic repeats are dropped, so a held key gives one OnKeyDown.
        if ((lParam & KEY_WAS_DOWN) != 0)
            return 0;
        KitKeyList keys;
        input->GetKeyList(&keys);
        // Only the press of this key is held back; its release still reaches OnKeyUp.
        if (wParam != VK_IGNORED)
            OnKeyDown(static_cast<UINT>(wParam), &keys);
        return 0;
    }
    case WM_KEYUP: {
        KitKeyList keys;
        input->GetKeyList(&keys);
        OnKeyUp(static_cast<UINT>(wParam), &keys);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return Stylus(message, lParam);
    case WM_MOUSEMOVE:
        if (!active)
            return DefWindowProcW(window, message, wParam, lParam);
        return Stylus(message, lParam);
    case WM_SUSPEND: Suspend(window); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

void AppFramework::Activate(HWND window, WPARAM wParam)
{
    // The high word tells whether the window is minimised, so only the low word is compared.
    if (LOWORD(wParam) == WA_INACTIVE) {
        if (config.keepForeground == 0)
            RequestSuspend();
        else if (!quitRequested && active)
            SetForegroundWindow(window);
        return;
    }
    // The flag starts out true, so an activation during window creation ends here and does not
    // resume a display that is not open yet.
    if (active) {
        // Focus came back before the frame step carried the suspension out.
        suspendRequested = false;
        return;
    }
    SetFullScreen(window, true);
    input->Open();
    display->Resume();
    active = true;
    OnResume();
    timer->Start(config.framesPerSecond);
}

void AppFramework::Suspend(HWND window)
{
    // Minimising can itself deactivate the window and so ask for another suspension; that one ends
    // here.
    if (!active)
        return;
    // The hook runs while input and display are still open.
    OnSuspend();
    // Cleared before the window is minimised, so that with keepForeground set the deactivation
    // this causes does not pull the window back.
    active = false;
    SetFullScreen(window, false);
    ShowWindow(window, SW_MINIMIZE);
    input->Close();
    display->Suspend();
}

LRESULT AppFramework::Stylus(UINT message, LPARAM lParam)
{
    // The halves are signed: a point left of or above the window, such as 0xFFFF, must become -1
    // and not 65535.
    POINT point{static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam))),
                static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)))};
    display->ScreenToDisplay(&point);
    if (message == WM_LBUTTONDOWN)
        OnStylusDown(point.x, point.y);
    else if (message == WM_LBUTTONUP)
        OnStylusUp(point.x, point.y);
    else if (message == WM_LBUTTONDBLCLK)
        OnStylusDoubleClick(point.x, point.y);
    else
        OnStylusMove(point.x, point.y);
    return 0;
}
