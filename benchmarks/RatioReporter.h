#pragma once
// Console output of Google Benchmark followed by, for every case, the kit's time against its two
// references: memcpy of the same bytes and SDL's blitter doing the same work.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Benchmarks are named "<case>/kit", "<case>/memcpy" and "<case>/sdl".
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<std::string> order;
    std::map<std::string, std::map<std::string, double>> nanoseconds; // case -> kind -> time
};
