// Entry point of the game. Until the application framework stands, it opens the full-screen window
// and the display, shows the loading-screen picture (black without the image archive), and runs
// paced frames until the window is closed or Escape is pressed.

#include "archive/ResourceArchive.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitDisplay.h"
#include "platform/os/KitStatus.h"
#include "platform/kit/KitSurface.h"
#include "platform/kit/KitTimer.h"
#include "platform/os/SystemClock.h"
#include "platform/system/SystemLibrary.h"

#include <cwchar>

namespace {

bool running = true;

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) ||
        (message == WM_KEYDOWN && wParam == VK_ESCAPE))
        running = false;
    if (message == WM_KEYDOWN || message == WM_SYSCOMMAND)
        return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

void DrawLoadingPicture(KitContext* context, KitSurface* backBuffer)
{
    ResourceArchive archive;
    if (FAILED(archive.Open(L"Resources/demo640x480.vfs")))
        return;
    KitSurface picture(context);
    if (SUCCEEDED(picture.LoadFromArchive(KIT_CREATE_SYSMEM, &archive, L"/menu/main_menu_alap.png")))
        backBuffer->Blit(nullptr, &picture, nullptr, 0, nullptr);
    archive.Close();
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, WCHAR*, int)
{
    // One instance: a second start raises the running one.
    if (HWND running = FindWindowW(L"Quoralith WndCls", L"Quoralith")) {
        SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(running) | 1));
        return 0;
    }
    WNDCLASSW windowClass{CS_HREDRAW | CS_VREDRAW, WindowProc, 0, 0, instance, LoadIconW(instance, MAKEINTRESOURCEW(101)),
                          nullptr, nullptr, nullptr, L"Quoralith WndCls"};
    if (RegisterClassW(&windowClass) == 0)
        return 1;
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"Quoralith WndCls", L"Quoralith", WS_VISIBLE, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;

    KitContext context;
    KitDisplay display(&context);
    HRESULT opened = display.Open(0x8020, window, 640, 480, 0, 0, 0, 0);
    if (FAILED(opened)) {
        WCHAR text[64];
        swprintf(text, 64, L"Could not open display.\nError code=0x%x.", static_cast<unsigned>(opened));
        MessageBoxW(window, text, L"Error", MB_ICONHAND | MB_SETFOREGROUND);
        DestroyWindow(window);
        return 1;
    }
    DrawLoadingPicture(&context, display.GetBackBuffer());

    KitTimer timer(&context);
    timer.Start(300);
    while (running) {
        MSG message;
        if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                break;
            TranslateMessage(&message);
            DispatchMessageW(&message);
            continue;
        }
        display.Flip();
        timer.WaitNextFrame();
        Sleep(0);
    }
    display.Close();
    DestroyWindow(window);
    return 0;
}

// The platform's start-up code: the process ends with WinMain's result.
int main() { return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWNORMAL); }
