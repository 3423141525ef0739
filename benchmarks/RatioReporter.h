#pragma once
// Console output of Google Benchmark followed by, for every case, the kit's time against its two
// references: memcpy of the same bytes and SDL's blitter doing the same work; and for the board's
// cases their time against the full-screen memcpy and as a share of the 35 ms frame.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Benchmarks are named "<case>/kit", "<case>/memcpy" and "<case>/sdl", or "<case>/frame" for a
    // share of the frame.
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // The share of the 35 ms frame a "<case>/frame" benchmark should stay within.
    void AddFrameGoal(const std::string& name, double share) { frameGoals[name] = share; }

private:
    std::vector<std::string> order;
    std::map<std::string, std::map<std::string, double>> nanoseconds;  // case -> kind -> time
    std::map<std::string, double> frameGoals;
};
