#pragma once
// The system's millisecond tick count.

#include "platform/WinTypes.h"

// Milliseconds since the program started (wrapping like the system's 32-bit counter).
DWORD GetTickCount();

// Tests freeze the clock at a value of their own, so that what it seeds repeats.
void SetTickCountForTests(DWORD milliseconds);
