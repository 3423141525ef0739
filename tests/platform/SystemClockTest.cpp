#include "platform/HeadlessBackend.h"
#include "platform/SystemClock.h"

#include <gtest/gtest.h>

TEST(SystemClock, TheVirtualClockMovesOnlyWhenSomethingSleeps)
{
    UseHeadlessPlatform();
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
    // The count starts with the program, not with the machine: far below a day here.
    EXPECT_LT(first, 24u * 3600u * 1000u);
    Sleep(20);
    EXPECT_GE(GetTickCount() - first, 20u);
    UseHeadlessPlatform();
}
