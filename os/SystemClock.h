#pragma once
// The system's millisecond tick count and sleeping. The count starts at 0 when the program starts
// (and wraps like the system's 32-bit counter). Tests switch to a virtual clock that stands still
// unless something sleeps, waits or advances it.

#include "os/WinTypes.h"

#include <cstdint>

DWORD GetTickCount();
void Sleep(DWORD milliseconds);

// Tests freeze the clock at a value of their own, so that what it seeds repeats: this switches to
// the virtual clock and sets it to the given count.
void SetTickCountForTests(DWORD milliseconds);

class SystemClock {
public:
    static SystemClock& Instance();

    // Microseconds since the program started (or on the virtual clock).
    uint64_t Now() const;
    void SleepFor(uint64_t microseconds);

    void UseVirtualTime(uint64_t startMicroseconds);
    void UseRealTime();
    bool IsVirtual() const { return isVirtual; }

    // Moves the virtual clock on; the real clock cannot be moved.
    void Advance(uint64_t microseconds);

private:
    bool isVirtual = false;
    uint64_t virtualNow = 0;
};
