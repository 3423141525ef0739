/*
 * Stands in for screen and input: scripted messages replace the user and a stepped clock replaces
 * waiting. Script keeps its list in order of due time; WaitForInput moves the clock up to the next
 * due entry, and PumpInput then posts what is due to the target window. Without a target nothing
 * is posted and the script stays as it is. Boxes, raises and frames only leave counters and copies
 * for the tests to read.
 */
#include "platform/drivers/HeadlessBackend.h"

#include "os/SystemClock.h"
#include "platform/kit/DisplaySize.h"
#include "platform/kit/FrameDump.h"
#include "platform/system/MessageQueue.h"

#include <algorithm>

namespace {

constexpr int kWidth = DISPLAY_WIDTH;
constexpr int kHeight = DISPLAY_HEIGHT;

}  // namespace

HeadlessBackend::HeadlessBackend() : lastFrame(static_cast<size_t>(kWidth) * kHeight, 0) {}

DWORD HeadlessBackend::Now() { return GetTickCount(); }

void* HeadlessBackend::CreateNativeWindow(HWND window, LPCWSTR, bool)
{
    if (windowFault)
        return nullptr;
    target = window;
    ++nativeWindows;
    // The counter's address serves only as a non-null handle: it is the same for every window, and
    // DestroyNativeWindow ignores it.
    return &nativeWindows;
}

void HeadlessBackend::DestroyNativeWindow(void*)
{
    --nativeWindows;
    target = nullptr;
}

void HeadlessBackend::RaiseNativeWindow(HWND window, void*)
{
    ++raises;
    // Coming to the front activates the window.
    MessageQueue::Instance().PostInput(MSG{window, WM_ACTIVATE, WA_ACTIVE, 0, 0, POINT{0, 0}});
}

void HeadlessBackend::ShowMessageBox(LPCWSTR caption, LPCWSTR text, UINT type)
{
    messageBoxes.push_back(CapturedMessageBox{caption, text, type});
}

void HeadlessBackend::WriteErrorLine(LPCWSTR caption, LPCWSTR text)
{
    errorLines.push_back(std::wstring(caption) + L": " + text);
}

void HeadlessBackend::Script(UINT message, WPARAM wParam, LPARAM lParam, DWORD atMs)
{
    // Kept in time order; messages due at the same time keep the order they were scripted in.
    auto later = std::upper_bound(script.begin(), script.end(), atMs,
                                  [](DWORD due, const ScriptedMessage& entry) { return due < entry.due; });
    // A message for 20 goes behind those already due at 20 and before one due at 30. PumpInput and
    // WaitForInput read from the front and rely on this order.
    script.insert(later, ScriptedMessage{atMs, message, wParam, lParam});
}

void HeadlessBackend::ScriptStylus(UINT message, int x, int y, DWORD atMs)
{
    Script(message, 0, MAKELPARAM(static_cast<unsigned>(x), static_cast<unsigned>(y)), atMs);
}

void HeadlessBackend::ScriptTap(int x, int y, DWORD atMs)
{
    ScriptStylus(WM_LBUTTONDOWN, x, y, atMs);
    // Due at the same time as the press, so it has to be scripted second to be posted second.
    ScriptStylus(WM_LBUTTONUP, x, y, atMs);
}

void HeadlessBackend::ScriptKey(UINT key, bool down, bool repeat, DWORD atMs)
{
    Script(down ? WM_KEYDOWN : WM_KEYUP, key, KeyParam(down, repeat), atMs);
}

void HeadlessBackend::ScriptActivate(bool active, DWORD atMs)
{
    Script(WM_ACTIVATE, active ? WA_ACTIVE : WA_INACTIVE, 0, atMs);
}

void HeadlessBackend::ScriptClose(DWORD atMs) { Script(WM_SYSCOMMAND, SC_CLOSE, 0, atMs); }

void HeadlessBackend::PumpInput(MessageQueue& queue)
{
    if (target == nullptr)
        return;
    DWORD now = Now();
    size_t due = 0;
    while (due < script.size() && script[due].due <= now) {
        const ScriptedMessage& entry = script[due++];
        queue.PostInput(MSG{target, entry.message, entry.wParam, entry.lParam, 0, POINT{0, 0}});
    }
    script.erase(script.begin(), script.begin() + static_cast<long>(due));
}

bool HeadlessBackend::WaitForInput(DWORD timeoutMs)
{
    SystemClock& clock = SystemClock::Instance();
    DWORD now = Now();
    // The overdue test comes before the subtraction, which is unsigned and would wrap round. At
    // 100 with a timeout of 50, an entry due at 130 moves the clock by 30 ms, passed on as 30000;
    // one due at 151 lets the whole timeout pass.
    if (target != nullptr && !script.empty() && (script.front().due <= now || script.front().due - now <= timeoutMs)) {
        if (script.front().due > now)
            clock.Advance(uint64_t{script.front().due - now} * 1000);
        return true;
    }
    clock.Advance(uint64_t{timeoutMs} * 1000);
    return false;
}

HRESULT HeadlessBackend::SetOrientation(DWORD) { return orientationFault; }

HRESULT HeadlessBackend::OpenScreen(void*)
{
    if (FAILED(displayFault))
        return displayFault;
    screenOpen = true;
    return S_OK;
}

HRESULT HeadlessBackend::Present(const uint16_t* pixels, int pitch, bool changed)
{
    // Row by row, since pitch counts pixels and may exceed the width, while lastFrame has no gaps
    // between rows.
    for (int y = 0; y < kHeight; ++y)
        std::copy(pixels + static_cast<size_t>(y) * pitch, pixels + static_cast<size_t>(y) * pitch + kWidth,
                  lastFrame.begin() + static_cast<long>(y) * kWidth);
    ++framesShown;
    changedFramesShown += changed ? 1 : 0;
    return S_OK;
}

bool HeadlessBackend::TakeScreenLost()
{
    bool lost = screenLost;
    // Cleared on reading, so that one LoseDisplay is reported once.
    screenLost = false;
    return lost;
}

HRESULT HeadlessBackend::RestoreScreen() { return S_OK; }

bool HeadlessBackend::WriteLastFramePng(const std::string& path) const
{
    return WriteFramePng(path, lastFrame.data(), kWidth, kHeight, kWidth);
}
