/*
 * Holds waiting messages in two deques, posted and input, with quit kept as a flag beside them.
 * Take searches posted, then input, and builds WM_QUIT on the spot when nothing else is left. A
 * message that the window or number filter rejects stays in its place for a later call.
 */
#include "platform/system/MessageQueue.h"

#include "os/SystemClock.h"

#include <algorithm>

MessageQueue& MessageQueue::Instance()
{
    static MessageQueue queue;
    return queue;
}

void MessageQueue::Post(const MSG& message)
{
    posted.push_back(message);
    // The time is stamped on the queued copy, replacing whatever the caller put there.
    posted.back().time = GetTickCount();
}

void MessageQueue::PostInput(const MSG& message)
{
    input.push_back(message);
    input.back().time = GetTickCount();
}

void MessageQueue::PostQuit(int exitCode)
{
    // Being a flag, a repeated request gives one WM_QUIT carrying the latest exit code.
    quitPending = true;
    quitCode = exitCode;
}

bool MessageQueue::Matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax)
{
    if (window != nullptr && message.hwnd != window)
        return false;
    if (filterMin == 0 && filterMax == 0)
        return true;
    return message.message >= filterMin && message.message <= filterMax;
}

bool MessageQueue::TakeFrom(std::deque<MSG>& queue, MSG* message, HWND window, UINT filterMin, UINT filterMax,
                            bool remove)
{
    auto found = std::find_if(queue.begin(), queue.end(),
                              [&](const MSG& queued) { return Matches(queued, window, filterMin, filterMax); });
    if (found == queue.end())
        return false;
    *message = *found;
    if (remove)
        queue.erase(found);
    return true;
}

bool MessageQueue::Take(MSG* message, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
    if (TakeFrom(posted, message, window, filterMin, filterMax, remove))
        return true;
    if (TakeFrom(input, message, window, filterMin, filterMax, remove))
        return true;
    // WM_QUIT belongs to no window and comes only once the rest is taken.
    bool quitWanted =
        window == nullptr && ((filterMin == 0 && filterMax == 0) || (WM_QUIT >= filterMin && WM_QUIT <= filterMax));
    // Both queues must be wholly empty: a message the filter skipped still holds WM_QUIT back.
    if (!quitPending || !quitWanted || !posted.empty() || !input.empty())
        return false;
    *message = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0, GetTickCount(), POINT{0, 0}};
    // A mere look leaves the quit pending for the next call.
    if (remove)
        quitPending = false;
    return true;
}

bool MessageQueue::IsEmpty() const { return posted.empty() && input.empty() && !quitPending; }

void MessageQueue::ForgetWindow(HWND window)
{
    auto ofWindow = [window](const MSG& queued) { return queued.hwnd == window; };
    // Messages queued for other windows stay, as does a pending quit.
    posted.erase(std::remove_if(posted.begin(), posted.end(), ofWindow), posted.end());
    input.erase(std::remove_if(input.begin(), input.end(), ofWindow), input.end());
}

void MessageQueue::Clear()
{
    posted.clear();
    input.clear();
    quitPending = false;
    quitCode = 0;
}
