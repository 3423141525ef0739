#pragma once
// The pace of play: frames at 300 a second, a board draw once 35 ms have passed since the last one,
// a game tick once 40 ms have. The game's frame dispatcher and the headless plays share it.

#include "os/WinTypes.h"

constexpr DWORD FRAMES_PER_SECOND = 300;
constexpr DWORD DRAW_PERIOD = 35;
constexpr DWORD TICK_PERIOD = 40;
