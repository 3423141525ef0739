#pragma once
// The graphics kit's frame timer: a schedule of frame due times, and the average time a frame
// works before it waits.

#include "os/WinTypes.h"
#include "platform/kit/KitContext.h"

#include <cstdint>

class KitTimer {
public:
    explicit KitTimer(KitContext* context);

    // Restarts the schedule: the next frame is due one period from now (0: no pacing).
    HRESULT Start(DWORD framesPerSecond);
    // Sleeps until the frame's due time; a frame already late gets KIT_S_FRAME_LATE and the
    // schedule starts again from now, without catching up.
    HRESULT WaitNextFrame();
    // Milliseconds a frame works between waits, averaged over the last whole second; 0.0 until
    // the first second is complete.
    HRESULT GetAverageBusyTime(float* milliseconds) const;

private:
    void CountBusyTime(uint64_t now);

    KitContext* context;
    double period = 0.0;  // microseconds, 0 for no pacing
    double due = 0.0;
    uint64_t lastWaitEnd = 0;
    uint64_t windowStart = 0;
    double windowBusy = 0.0;
    unsigned windowFrames = 0;
    float averageBusy = 0.0f;
};
