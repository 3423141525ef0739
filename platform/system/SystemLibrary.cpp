/*
 * Implements the Win32-style window calls on top of WindowManager, MessageQueue and the platform
 * backend. Handles are checked against WindowManager before the record behind them is used, so an
 * unknown one is not followed. Input flows from the backend through GatherInput into the queue,
 * out through PeekMessageW, and on to the window's procedure through DispatchMessageW, while
 * SendMessageW calls the procedure directly. GatherInput runs only inside PeekMessageW and
 * MsgWaitForMultipleObjectsEx, so a program that calls neither gets no input from it.
 */
#include "platform/system/SystemLibrary.h"

#include "os/SystemClock.h"
#include "platform/seam/PlatformBackend.h"
#include "platform/system/MessageQueue.h"
#include "platform/system/WindowManager.h"

#include <string>

namespace {

WindowManager& Windows() { return WindowManager::Instance(); }
MessageQueue& Queue() { return MessageQueue::Instance(); }

// Raise requests from other instances, then whatever input the backend has.
void GatherInput()
{
    for (const auto& window : Windows().Windows()) {
        if (window->instanceLock && window->instanceLock->TakeRaiseRequest())
            SetForegroundWindow(window.get());
    }
    Platform().PumpInput(Queue());
}

}  // namespace

HINSTANCE GetModuleHandleW(LPCWSTR)
{
    // The static's address serves as the handle, so it stays the same throughout the run.
    static int programInstance;
    return reinterpret_cast<HINSTANCE>(&programInstance);
}

ATOM RegisterClassW(const WNDCLASSW* windowClass)
{
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr)
        return 0;
    // Advances only on success, so a refused registration uses up no number; the first class gets
    // 0xC000.
    static ATOM nextAtom = 0xC000;
    WindowClassRecord record{windowClass->lpszClassName, windowClass->style, windowClass->lpfnWndProc,
                             windowClass->hInstance, windowClass->hIcon};
    if (!Windows().AddClass(record))
        return 0;
    return nextAtom++;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    return className != nullptr && Windows().RemoveClass(className) ? TRUE : FALSE;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    // The program's only icon is resource 101; the windows show none of their own.
    if (instance == nullptr || name == nullptr)
        return nullptr;
    static int programIcon;
    return reinterpret_cast<HICON>(&programIcon);
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, void* param)
{
    const WindowClassRecord* windowClass = className != nullptr ? Windows().FindClass(className) : nullptr;
    if (windowClass == nullptr)
        return nullptr;
    auto record = std::make_unique<HWND__>();
    // Name and procedure are copied, so the window keeps working after its class is unregistered.
    record->className = windowClass->name;
    record->title = title != nullptr ? title : L"";
    record->procedure = windowClass->procedure;
    record->visible = (style & WS_VISIBLE) != 0;
    POINT screen = Platform().ScreenSize();
    record->rect = RECT{x == CW_USEDEFAULT ? 0 : x, y == CW_USEDEFAULT ? 0 : y,
                        width == CW_USEDEFAULT ? screen.x : width, height == CW_USEDEFAULT ? screen.y : height};
    // Added before the native window is made, because the backend is given the handle; a failure
    // takes the record out again.
    HWND window = Windows().AddWindow(std::move(record));
    window->native = Platform().CreateNativeWindow(window, window->title.c_str(), window->visible);
    if (window->native == nullptr) {
        Windows().RemoveWindow(window);
        return nullptr;
    }
    // The claim uses the same class and title that FindWindowW looks up, which lets another
    // instance find this window.
    if (title != nullptr) {
        window->instanceLock = std::make_unique<InstanceLock>();
        window->instanceLock->Claim(window->className, window->title);
    }

    CREATESTRUCTW creation{param, instance, menu, parent, height, width, y, x, style, title, className, 0};
    // Sent last, when the handle, native window and any lock exist for the procedure to use.
    // Refusing with -1 goes through DestroyWindow, so the procedure gets WM_DESTROY as well.
    if (window->procedure(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    return window;
}

BOOL DestroyWindow(HWND window)
{
    if (Windows().Local(window) == nullptr)
        return FALSE;
    // The procedure runs while the window is still known. Messages are forgotten only afterwards,
    // so those it posts to itself here go too, while a PostQuitMessage survives because it is no
    // queued message. RemoveWindow comes last since it frees the record that window->native is
    // read from.
    window->procedure(window, WM_DESTROY, 0, 0);
    Platform().DestroyNativeWindow(window->native);
    Queue().ForgetWindow(window);
    Windows().RemoveWindow(window);
    return TRUE;
}

BOOL IsWindow(HWND window) { return Windows().Local(window) != nullptr ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND window) { return Windows().Local(window) != nullptr && window->visible ? TRUE : FALSE; }

BOOL IsIconic(HWND window) { return Windows().Local(window) != nullptr && window->minimised ? TRUE : FALSE; }

BOOL ShowWindow(HWND window, int command)
{
    if (Windows().Local(window) == nullptr)
        return FALSE;
    BOOL wasVisible = window->visible ? TRUE : FALSE;
    window->visible = command != SW_HIDE;
    window->minimised = command == SW_MINIMIZE || command == SW_SHOWMINIMIZED;
    Platform().ShowNativeWindow(window->native, command);
    return wasVisible;
}

BOOL UpdateWindow(HWND window) { return Windows().Local(window) != nullptr ? TRUE : FALSE; }

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL)
{
    if (Windows().Local(window) == nullptr)
        return FALSE;
    // The backend's window covers the screen whatever is asked; the rectangle is only kept.
    window->rect = RECT{x, y, x + width, y + height};
    return TRUE;
}

HWND SetFocus(HWND window)
{
    HWND previous = Windows().focus;
    // Null clears the focus; an unknown handle leaves it as it was.
    if (window == nullptr || Windows().Local(window) != nullptr)
        Windows().focus = window;
    return previous;
}

HWND GetFocus() { return Windows().focus; }

HWND FindWindowW(LPCWSTR className, LPCWSTR title)
{
    if (className == nullptr)
        return nullptr;
    if (HWND local = Windows().FindLocal(className, title))
        return local;
    // Without a title no other instance can be asked about, as its lock goes by class and title
    // together.
    if (title != nullptr && InstanceLock::IsHeldElsewhere(className, title))
        return Windows().RemoteStandIn(className, title);
    return nullptr;
}

BOOL SetForegroundWindow(HWND window)
{
    // The bit goes before the lookups, which compare whole pointers: 0x5001 is looked up as
    // 0x5000.
    window = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(window) & ~uintptr_t{1});
    if (HWND remote = Windows().Remote(window))
        return InstanceLock::AskToRaise(remote->className, remote->title) ? TRUE : FALSE;
    if (Windows().Local(window) == nullptr)
        return FALSE;
    window->visible = true;
    window->minimised = false;
    Windows().focus = window;
    Platform().RaiseNativeWindow(window, window->native);
    return TRUE;
}

int GetSystemMetrics(int index)
{
    POINT screen = Platform().ScreenSize();
    if (index == SM_CXSCREEN)
        return screen.x;
    if (index == SM_CYSCREEN)
        return screen.y;
    return 0;
}

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
    if (message == nullptr)
        return FALSE;
    GatherInput();
    return Queue().Take(message, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*)
{
    // No character messages: the program reads keys only.
    return FALSE;
}

LRESULT DispatchMessageW(const MSG* message)
{
    if (message == nullptr || Windows().Local(message->hwnd) == nullptr)
        return 0;
    return message->hwnd->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null is accepted: such a message is queued, but DispatchMessageW returns 0 for it without
    // calling a procedure.
    if (window != nullptr && Windows().Local(window) == nullptr)
        return FALSE;
    Queue().Post(MSG{window, message, wParam, lParam, 0, POINT{0, 0}});
    return TRUE;
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Windows().Local(window) == nullptr)
        return 0;
    return window->procedure(window, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) { Queue().PostQuit(exitCode); }

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    // The mask drops the low four bits, so 0xF063 still counts as SC_CLOSE (0xF060).
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
        return SendMessageW(window, WM_CLOSE, 0, 0);
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MINIMIZE)
        ShowWindow(window, SW_MINIMIZE);
    else if (message == WM_CLOSE)
        DestroyWindow(window);
    return 0;
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE*, DWORD timeout, DWORD, DWORD)
{
    GatherInput();
    // Waits only when nothing is queued, or a message already there could be held up until the
    // timeout. The second gather moves what ended the wait into the queue, which the result below
    // is read from.
    if (Queue().IsEmpty() && Platform().WaitForInput(timeout))
        GatherInput();
    return Queue().IsEmpty() ? WAIT_TIMEOUT : WAIT_OBJECT_0 + count;
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT type)
{
    Platform().ShowMessageBox(caption != nullptr ? caption : L"Error", text != nullptr ? text : L"", type);
    return IDOK;
}

void WriteErrorLine(LPCWSTR caption, LPCWSTR text)
{
    Platform().WriteErrorLine(caption != nullptr ? caption : L"Error", text != nullptr ? text : L"");
}

// The records are dropped directly, so no procedure receives WM_DESTROY.
void ResetWindowsForTests()
{
    Windows().Clear();
    Queue().Clear();
}
