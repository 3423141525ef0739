#include "os/SystemClock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Milliseconds since this process started, from the kernel's record of its start.
double ProcessAgeMs()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command name; the start time (in clock ticks since boot) is field 22.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skipped;
    for (int field = 3; field < 22; ++field)
        fields >> skipped;
    unsigned long long startTicks = 0;
    fields >> startTicks;
    std::ifstream uptime("/proc/uptime");
    double upSeconds = 0.0;
    uptime >> upSeconds;
    return (upSeconds - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

}  // namespace

TEST(SystemClock, TheVirtualClockMovesOnlyWhenSomethingSleeps)
{
    SystemClock::Instance().UseVirtualTime(0);
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(GetTickCount(), 0u);
    Sleep(0);
    EXPECT_EQ(GetTickCount(), 0u);
    Sleep(35);
    EXPECT_EQ(GetTickCount(), 35u);
    SetTickCountForTests(0xFFFFFFF0u);
    Sleep(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);  // wraps like the system's counter
}

TEST(SystemClock, TheRealClockCountsFromTheProgramsStart)
{
    SystemClock::Instance().UseRealTime();
    DWORD first = GetTickCount();
    // The count starts with the program, not with the machine: it is no more than the process's
    // age (give or take the kernel's clock ticks), however long the machine has been up.
    EXPECT_LE(static_cast<double>(first), ProcessAgeMs() + 50.0);
    Sleep(20);
    EXPECT_GE(GetTickCount() - first, 20u);
    SystemClock::Instance().UseVirtualTime(0);
}
