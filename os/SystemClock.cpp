/*
 * Serves tick counts and sleeps from one shared clock, which reads either the steady clock since
 * program start or a virtual counter. In virtual time a sleep returns at once and just moves the
 * counter on.
 */
#include "os/SystemClock.h"

#include <chrono>
#include <sched.h>
#include <thread>

namespace {

// Taken while the program starts, so that the tick count begins at 0 and meets no wrap in play.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

}  // namespace

SystemClock& SystemClock::Instance()
{
    static SystemClock clock;
    return clock;
}

uint64_t SystemClock::Now() const
{
    if (isVirtual)
        return virtualNow;
    auto elapsed = std::chrono::steady_clock::now() - programStart;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

void SystemClock::SleepFor(uint64_t microseconds)
{
    if (isVirtual) {
        virtualNow += microseconds;
        return;
    }
    // A sleep of zero still gives other threads a turn.
    if (microseconds == 0)
        sched_yield();
    else
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

void SystemClock::UseVirtualTime(uint64_t startMicroseconds)
{
    isVirtual = true;
    virtualNow = startMicroseconds;
}

// Real time kept running meanwhile, so Now may jump either way.
void SystemClock::UseRealTime() { isVirtual = false; }

void SystemClock::Advance(uint64_t microseconds)
{
    if (isVirtual)
        virtualNow += microseconds;
}

DWORD GetTickCount() { return static_cast<DWORD>(SystemClock::Instance().Now() / 1000); }

// Widened before multiplying, since 32 bits would overflow from 4294968 milliseconds on.
void Sleep(DWORD milliseconds) { SystemClock::Instance().SleepFor(uint64_t{milliseconds} * 1000); }

void SetTickCountForTests(DWORD milliseconds) { SystemClock::Instance().UseVirtualTime(uint64_t{milliseconds} * 1000); }
