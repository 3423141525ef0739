#pragma once
// The millisecond paces of the frame dispatcher. The tick count wraps after 49.7 days, so a pace
// is measured as the unsigned difference from its last time stamp; a stamp still at 0 (nothing
// done yet) lets the first one through at once.

#include "os/WinTypes.h"

constexpr bool PaceDue(DWORD now, DWORD last, DWORD period) { return last == 0 || now - last >= period; }
