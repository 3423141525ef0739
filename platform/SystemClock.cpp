/*
 * Counts milliseconds on a steady clock from program start until a test fixes the value.
 */
#include "platform/SystemClock.h"

#include <chrono>

namespace {

const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();
bool frozen = false;
DWORD frozenValue = 0;

}  // namespace

DWORD GetTickCount() {
    if (frozen) return frozenValue;
    const auto elapsed = std::chrono::steady_clock::now() - programStart;
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SetTickCountForTests(DWORD milliseconds) {
    frozen = true;
    frozenValue = milliseconds;
}
