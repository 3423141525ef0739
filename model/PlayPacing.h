#pragma once
// The pace of play: frames at 300 a second, a board draw once 35 ms have passed since the last one,
// a game tick once 40 ms have, and the rule that measures them. The game's frame dispatcher and the
// headless plays share it.

#include "os/WinTypes.h"

constexpr DWORD FRAMES_PER_SECOND = 300;
constexpr DWORD DRAW_PERIOD = 35;
constexpr DWORD TICK_PERIOD = 40;

// The tick count wraps after 49.7 days, so a pace is measured as the unsigned difference from its
// last time stamp; a stamp still at 0 (nothing done yet) lets the first one through at once.
constexpr bool PaceDue(DWORD now, DWORD last, DWORD period) { return last == 0 || now - last >= period; }

// The first draw of a level (none counted yet) paints the whole board at once, before a tick can
// clear the counters that ask for it; later ones wait for the draw period.
constexpr bool BoardDrawDue(DWORD now, DWORD lastDraw, DWORD drawTicks)
{
    return drawTicks == 0 || PaceDue(now, lastDraw, DRAW_PERIOD);
}

constexpr bool GameTickDue(DWORD now, DWORD lastTick) { return PaceDue(now, lastTick, TICK_PERIOD); }
