#pragma once
// The program's one message queue: messages it posts itself, input from the backend, and the quit
// request, taken in that order.

#include "platform/system/SystemLibrary.h"

#include <deque>

class MessageQueue {
public:
    static MessageQueue& Instance();

    void Post(const MSG& message);
    void PostInput(const MSG& message);
    void PostQuit(int exitCode);

    // Takes (or, with remove false, copies) the first message for the window (null: any window)
    // whose number lies in [filterMin, filterMax] (both 0: any number).
    bool Take(MSG* message, HWND window, UINT filterMin, UINT filterMax, bool remove);
    bool IsEmpty() const;

    void ForgetWindow(HWND window);
    void Clear();

private:
    static bool Matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax);
    bool TakeFrom(std::deque<MSG>& queue, MSG* message, HWND window, UINT filterMin, UINT filterMax, bool remove);

    std::deque<MSG> posted;
    std::deque<MSG> input;
    bool quitPending = false;
    int quitCode = 0;
};
