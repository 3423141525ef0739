/*
 * Paces frames against a due time kept in microseconds and measures how long each frame works
 * between waits. Start sets the schedule; WaitNextFrame then runs once a frame: it books the time
 * since the previous wait ended, sleeps or reports lateness, and notes when it finished. The
 * average changes only when a statistics window closes, so readers see the last finished window.
 */
#include "platform/kit/KitTimer.h"

#include "os/KitStatus.h"
#include "os/SystemClock.h"
#include "platform/seam/PlatformBackend.h"

#include <cmath>

namespace {

constexpr uint64_t kStatisticsWindow = 1000000;

}  // namespace

KitTimer::KitTimer(KitContext* context) : context(context)
{
    uint64_t now = SystemClock::Instance().Now();
    lastWaitEnd = now;
    windowStart = now;
}

HRESULT KitTimer::Start(DWORD framesPerSecond)
{
    uint64_t now = SystemClock::Instance().Now();
    period = framesPerSecond > 0 ? 1000000.0 / framesPerSecond : 0.0;
    due = static_cast<double>(now) + period;
    lastWaitEnd = now;
    windowStart = now;
    windowBusy = 0.0;
    windowFrames = 0;
    return S_OK;
}

void KitTimer::CountBusyTime(uint64_t now)
{
    // The headless backend's frames do no work on its clock; it names a busy time instead.
    float fixed = Platform().FixedBusyTime();
    windowBusy += fixed > 0.0f ? fixed * 1000.0 : static_cast<double>(now - lastWaitEnd);
    ++windowFrames;
    if (now - windowStart >= kStatisticsWindow) {
        averageBusy = static_cast<float>(windowBusy / windowFrames / 1000.0);
        windowStart = now;
        windowBusy = 0.0;
        windowFrames = 0;
    }
}

HRESULT KitTimer::WaitNextFrame()
{
    SystemClock& clock = SystemClock::Instance();
    uint64_t now = clock.Now();
    CountBusyTime(now);
    HRESULT result = S_OK;
    if (period > 0.0) {
        if (static_cast<double>(now) > due) {
            // Missed slots are dropped: with a 20000 period, due 20000 and now 65000, the next due
            // time is 85000.
            due = static_cast<double>(now) + period;
            result = KIT_S_FRAME_LATE;
        } else {
            clock.SleepFor(static_cast<uint64_t>(std::ceil(due - static_cast<double>(now))));
            // Counting from the old due time, not from the wake-up, keeps oversleeping from adding
            // up.
            due += period;
        }
    }
    lastWaitEnd = clock.Now();
    return result;
}

HRESULT KitTimer::GetAverageBusyTime(float* milliseconds) const
{
    if (milliseconds == nullptr)
        return E_INVALIDARG;
    *milliseconds = averageBusy;
    return S_OK;
}
