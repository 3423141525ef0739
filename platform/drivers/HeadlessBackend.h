#pragma once
// The tests' backend: no screen and no sound device. A virtual clock, a scripted input queue, the
// message boxes kept as text, faults to inject, a recording sound output and the last shown frame.

#include "platform/drivers/RecordingSoundDevice.h"
#include "platform/kit/DisplaySize.h"
#include "platform/seam/PlatformBackend.h"

#include <cstdint>
#include <string>
#include <vector>

struct CapturedMessageBox {
    std::wstring caption;
    std::wstring text;
    UINT type;
};

class HeadlessBackend : public PlatformBackend {
public:
    HeadlessBackend();

    void* CreateNativeWindow(HWND window, LPCWSTR title, bool visible) override;
    void DestroyNativeWindow(void* native) override;
    void ShowNativeWindow(void*, int) override {}
    void RaiseNativeWindow(HWND window, void* native) override;
    POINT ScreenSize() override { return POINT{DISPLAY_WIDTH, DISPLAY_HEIGHT}; }
    void ShowMessageBox(LPCWSTR caption, LPCWSTR text, UINT type) override;
    void WriteErrorLine(LPCWSTR caption, LPCWSTR text) override;
    void PumpInput(MessageQueue& queue) override;
    bool WaitForInput(DWORD timeoutMs) override;
    DWORD StartOrientation() override { return startOrientation; }
    HRESULT SetOrientation(DWORD code) override;
    HRESULT OpenScreen(void* native) override;
    void CloseScreen() override { screenOpen = false; }
    HRESULT Present(const uint16_t* pixels, int pitch, bool changed) override;
    bool TakeScreenLost() override;
    HRESULT RestoreScreen() override;
    int DisplayCaps() override { return caps; }
    HRESULT OpenKeys() override { return inputFault; }
    bool KitStateAvailable() override { return !kitStateFault; }
    float FixedBusyTime() override { return busyTime; }
    SoundDevice& Sound() override { return speaker; }

    // Scripted input, in stylus units, due at the given virtual time (default: now); messages go
    // to the most recently created window.
    void Script(UINT message, WPARAM wParam, LPARAM lParam, DWORD atMs);
    void ScriptStylus(UINT message, int x, int y) { ScriptStylus(message, x, y, Now()); }
    void ScriptStylus(UINT message, int x, int y, DWORD atMs);
    void ScriptTap(int x, int y) { ScriptTap(x, y, Now()); }
    void ScriptTap(int x, int y, DWORD atMs);
    void ScriptKey(UINT key, bool down, bool repeat = false) { ScriptKey(key, down, repeat, Now()); }
    void ScriptKey(UINT key, bool down, bool repeat, DWORD atMs);
    void ScriptActivate(bool active) { ScriptActivate(active, Now()); }
    void ScriptActivate(bool active, DWORD atMs);
    void ScriptClose() { ScriptClose(Now()); }
    void ScriptClose(DWORD atMs);
    size_t ScriptedLeft() const { return script.size(); }

    // Faults: a code that the next display opens, orientation changes and input opens give.
    void FailDisplayOpen(HRESULT code) { displayFault = code; }
    void FailOrientation(HRESULT code) { orientationFault = code; }
    void FailInputOpen(HRESULT code) { inputFault = code; }
    // No backend window is made while this is set.
    void FailWindowCreation(bool fail) { windowFault = fail; }
    // Kit contexts made while this is set are not valid.
    void FailKitState(bool fail) { kitStateFault = fail; }
    void RefuseSound(SoundRefusal refusal) { speaker.Refuse(refusal); }
    void LoseDisplay() { screenLost = true; }
    void SetDisplayCaps(int value) { caps = value; }
    void SetStartOrientation(DWORD code) { startOrientation = code; }
    void SetAverageBusyTime(float milliseconds) { busyTime = milliseconds; }
    void SetModuleLength(uint32_t milliseconds) { speaker.SetModuleLength(milliseconds); }

    const std::vector<CapturedMessageBox>& MessageBoxes() const { return messageBoxes; }
    // What went to standard error, one "caption: text" a line.
    const std::vector<std::wstring>& ErrorLines() const { return errorLines; }
    RecordingSoundDevice& Speaker() { return speaker; }
    int RaiseCount() const { return raises; }
    bool IsScreenOpen() const { return screenOpen; }
    int FramesShown() const { return framesShown; }
    // Of those, the frames whose pixels the kit said might have changed.
    int ChangedFramesShown() const { return changedFramesShown; }
    // The last frame that Flip showed, the display's size in 5-6-5.
    const std::vector<uint16_t>& LastFrame() const { return lastFrame; }
    bool WriteLastFramePng(const std::string& path) const;

private:
    struct ScriptedMessage {
        DWORD due;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    static DWORD Now();

    std::vector<ScriptedMessage> script;
    HWND target = nullptr;
    int nativeWindows = 0;
    std::vector<CapturedMessageBox> messageBoxes;
    std::vector<std::wstring> errorLines;
    bool windowFault = false;
    HRESULT displayFault = S_OK;
    HRESULT orientationFault = S_OK;
    HRESULT inputFault = S_OK;
    bool kitStateFault = false;
    bool screenOpen = false;
    bool screenLost = false;
    int caps = 0;
    DWORD startOrientation = 2;
    float busyTime = 2.0f;
    int raises = 0;
    int framesShown = 0;
    int changedFramesShown = 0;
    std::vector<uint16_t> lastFrame;
    RecordingSoundDevice speaker;
};
