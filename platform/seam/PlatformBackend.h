#pragma once
// The one seam between the program's platform layer and what runs it: SDL2 on a real machine, or
// the headless backend of the tests. The windows, the kit and the sound library call it; the
// drivers implement it. Nothing above platform/ knows which one runs.

#include "os/WinTypes.h"

#include <cstdint>
#include <memory>

class MessageQueue;
class SoundDevice;

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;

    // Windows: the backend's own window behind each of the program's windows.
    virtual void* CreateNativeWindow(HWND window, LPCWSTR title, bool visible) = 0;
    virtual void DestroyNativeWindow(void* native) = 0;
    virtual void ShowNativeWindow(void* native, int command) = 0;
    virtual void RaiseNativeWindow(HWND window, void* native) = 0;
    virtual POINT ScreenSize() = 0;
    virtual void ShowMessageBox(LPCWSTR caption, LPCWSTR text, UINT type) = 0;
    // "caption: text" on standard error.
    virtual void WriteErrorLine(LPCWSTR caption, LPCWSTR text) = 0;

    // Input: moves what arrived into the queue's input part; waits up to timeout ms for input.
    virtual void PumpInput(MessageQueue& queue) = 0;
    virtual bool WaitForInput(DWORD timeoutMs) = 0;

    // The display: opens the screen for a window, shows 640x480 5-6-5 pixels (pitch in pixels).
    virtual DWORD StartOrientation() = 0;
    virtual HRESULT SetOrientation(DWORD code) = 0;
    virtual HRESULT OpenScreen(void* native) = 0;
    virtual void CloseScreen() = 0;
    // changed: the pixels may differ from the last ones presented.
    virtual HRESULT Present(const uint16_t* pixels, int pitch, bool changed) = 0;
    virtual bool TakeScreenLost() = 0;
    virtual HRESULT RestoreScreen() = 0;
    virtual int DisplayCaps() = 0;

    virtual HRESULT OpenKeys() = 0;

    // Whether the graphics kit's shared state can be made.
    virtual bool KitStateAvailable() = 0;

    // A frame's busy time the timer should count instead of measuring it (0: measure).
    virtual float FixedBusyTime() = 0;

    virtual SoundDevice& Sound() = 0;
};

// Installs a backend when nothing is installed yet; the drivers register it.
using PlatformChooser = void (*)();
void SetPlatformChooser(PlatformChooser chooser);

// The backend in use; the first call with none installed asks the chooser for one.
PlatformBackend& Platform();

// Makes backend the one in use, dropping the one before.
void InstallPlatform(std::unique_ptr<PlatformBackend> backend);
