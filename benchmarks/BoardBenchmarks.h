#pragma once
// The board's benchmarks: a whole repaint of the busiest level, a typical frame of play and one
// game tick, each reported as a share of the 35 ms frame against its goal.

#include "benchmarks/RatioReporter.h"

void RegisterBoardBenchmarks(RatioReporter& reporter);
