/*
 * Gathers benchmark times by case and kind while the runs come in, then prints two comparison
 * tables once they are over. ReportRuns splits each name at its slash and stores nanoseconds;
 * Finalize walks the cases in the order first seen and sends those with a "frame" time to the
 * second table, the others to the first.
 */
#include "benchmarks/RatioReporter.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double FRAME_NANOSECONDS = 35e6;

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    // Keeps the usual console lines; the code below only collects.
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Leaves out aggregates such as mean and median. With repetitions, the last one's time
        // stays.
        if (run.error_occurred || run.run_type != Run::RT_Iteration)
            continue;
        const std::string name = run.benchmark_name();
        const size_t slash = name.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string name_case = name.substr(0, slash);
        // Takes the text up to a second slash, if there is one: "A/kit/8" gives "kit". Without one
        // the length is huge and substr stops at the end.
        const std::string kind = name.substr(slash + 1, name.find('/', slash + 1) - slash - 1);
        if (std::find(order.begin(), order.end(), name_case) == order.end())
            order.push_back(name_case);
        // Every time in nanoseconds, whatever unit the console shows.
        nanoseconds[name_case][kind] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
    }
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\n%-28s %12s %12s %12s %14s %14s\n", "case", "kit", "memcpy", "sdl", "kit/memcpy", "sdl/kit");
    for (const std::string& name : order) {
        auto& times = nanoseconds[name];
        if (times.count("frame"))
            continue;
        // A kind that did not run reads as 0, and the ratios guard their divisors against it.
        const double kit = times["kit"];
        const double copy = times["memcpy"];
        const double sdl = times["sdl"];
        std::printf("%-28s %12.0f %12.0f %12.0f %14.2f %14.2f\n", name.c_str(), kit, copy, sdl,
                    copy > 0 ? kit / copy : 0.0, kit > 0 ? sdl / kit : 0.0);
    }
    std::printf("(times in ns; kit/memcpy: 1 is the copy limit; sdl/kit above 1: the kit is faster)\n");

    // May add an empty entry to the map, but no table row, since the rows follow order.
    const double screenCopy = nanoseconds["FullScreenCopy"]["memcpy"];
    std::printf("\n%-28s %12s %14s %12s %12s %14s\n", "board case", "time (us)", "/screen copy", "of 35 ms", "goal",
                "goal/share");
    for (const std::string& name : order) {
        auto& times = nanoseconds[name];
        if (!times.count("frame"))
            continue;
        const double time = times["frame"];
        // 350000 ns give 0.01, printed as 1.000%; with a goal of 0.05 the last column shows 5.00.
        const double share = time / FRAME_NANOSECONDS;
        const double goal = frameGoals.count(name) ? frameGoals[name] : 0.0;
        std::printf("%-28s %12.1f %14.2f %11.3f%% %11.2f%% %14.2f\n", name.c_str(), time / 1000.0,
                    screenCopy > 0 ? time / screenCopy : 0.0, share * 100.0, goal * 100.0,
                    share > 0 ? goal / share : 0.0);
    }
    std::printf("(/screen copy: against a 640x480 memcpy of the same run; goal/share above 1: within the goal)\n");
}
