/*
 * Checks the frame pacing and the busy-time figure of KitTimer on the headless platform. Waits and
 * Sleep move the same clock that Now and GetTickCount read, so exact times can be expected,
 * counted from 0 at the start of each test.
 */
#include "platform/kit/KitTimer.h"
#include "os/KitStatus.h"
#include "os/SystemClock.h"
#include "platform/drivers/HeadlessBackend.h"
#include "platform/drivers/PlatformChoice.h"

#include <gtest/gtest.h>

class KitTimerTest : public ::testing::Test {
protected:
    // Runs after the members are constructed, so the context and the timer exist before the
    // headless backend is put in use.
    void SetUp() override { headless = &UseHeadlessPlatform(); }

    static uint64_t Now() { return SystemClock::Instance().Now(); }

    HeadlessBackend* headless = nullptr;
    KitContext context;
    KitTimer timer{&context};
};

TEST_F(KitTimerTest, FramesAreDueOnePeriodApart)
{
    timer.Start(300);
    for (int frame = 1; frame <= 300; ++frame) {
        ASSERT_EQ(timer.WaitNextFrame(), S_OK) << frame;
        // Each wait ends at its frame's due time, to the microsecond, without drifting.
        double due = frame * 1000000.0 / 300.0;
        // Frame 1 is due at 3333.33 microseconds and the clock counts whole ones, so a wait may
        // end up to one microsecond after the due time.
        ASSERT_GE(static_cast<double>(Now()), due - 1e-6) << frame;
        ASSERT_LE(static_cast<double>(Now()), due + 1.0) << frame;
    }
    EXPECT_EQ(GetTickCount(), 1000u);
}

TEST_F(KitTimerTest, ALateFrameIsReportedAndTheScheduleRestartsWithoutCatchingUp)
{
    timer.Start(100);
    EXPECT_EQ(timer.WaitNextFrame(), S_OK);
    EXPECT_EQ(GetTickCount(), 10u);
    Sleep(25);  // a frame that worked too long
    // The frame was due at 20 ms but it is already 35, so the wait takes no time. The next due
    // time counts from there, 35 + 10 = 45.
    EXPECT_EQ(timer.WaitNextFrame(), KIT_S_FRAME_LATE);
    EXPECT_EQ(GetTickCount(), 35u);
    EXPECT_EQ(timer.WaitNextFrame(), S_OK);
    EXPECT_EQ(GetTickCount(), 45u);
    Sleep(4);
    EXPECT_EQ(timer.WaitNextFrame(), S_OK);
    EXPECT_EQ(GetTickCount(), 55u);
}

TEST_F(KitTimerTest, NoPacingAtZeroFramesPerSecond)
{
    timer.Start(0);
    EXPECT_EQ(timer.WaitNextFrame(), S_OK);
    Sleep(500);
    EXPECT_EQ(timer.WaitNextFrame(), S_OK);
    EXPECT_EQ(GetTickCount(), 500u);
}

TEST_F(KitTimerTest, StartRestartsTheSchedule)
{
    timer.Start(100);
    Sleep(50);
    timer.Start(100);
    EXPECT_EQ(timer.WaitNextFrame(), S_OK);
    EXPECT_EQ(GetTickCount(), 60u);
}

TEST_F(KitTimerTest, BusyTimeIsZeroUntilASecondHasPassedThenTheTestSetAverage)
{
    headless->SetAverageBusyTime(1.5f);
    timer.Start(300);
    float busy = -1.0f;
    for (int frame = 0; frame < 299; ++frame)
        timer.WaitNextFrame();
    // 299 frames at 300 per second take 996.67 ms, just short of a second. Starting from -1 shows
    // that the 0 was really written.
    ASSERT_EQ(timer.GetAverageBusyTime(&busy), S_OK);
    EXPECT_EQ(busy, 0.0f);
    timer.WaitNextFrame();
    timer.WaitNextFrame();
    timer.GetAverageBusyTime(&busy);
    EXPECT_FLOAT_EQ(busy, 1.5f);
    EXPECT_EQ(timer.GetAverageBusyTime(nullptr), E_INVALIDARG);
}
