// The start-up logos on the virtual clock: the fade, the two-second hold, the next logo and the
// end, across a wrap of the tick count too.

#include "view/LogoSequence.h"
#include "tests/view/ScreenFolder.h"

#include <cstdint>
#include <memory>

namespace {

// The virtual clock advances in microseconds, so 1000 is one step of the millisecond tick count.
constexpr uint64_t MILLISECOND = 1000;

// These tests run the logo sequence one virtual millisecond a frame and read its state, alpha,
// index and nextTime after each call. A fade adds 10 to alpha a step until it reaches 260, then a
// hold waits until the tick count has passed nextTime. The next logo starts at alpha -40, and the
// end of the last hold returns LOGOS_DONE. The tick count must be set before the sequence is
// built, which is why the tests begin with Start.
class Logos : public ScreenFolder {
protected:
    // A frame one millisecond after the last.
    int Frame()
    {
        SystemClock::Instance().Advance(MILLISECOND);
        return logos->Update(&backBuffer);
    }

    // Frames until the state changes; how many it took.
    int FramesUntilStateChanges()
    {
        // The frame that makes the change is counted too: 26 for the first fade, 2001 for a hold.
        // The limit of 10000 ends the loop if the state never changes.
        const int state = logos->state;
        int frames = 0;
        while (logos->state == state && frames < 10000) {
            Frame();
            ++frames;
        }
        return frames;
    }

    void Start(DWORD tickCount)
    {
        // The count comes first because the new sequence stamps nextTime from it.
        SetTickCountForTests(tickCount);
        logos = std::make_unique<LogoSequence>(&context);
    }

    std::unique_ptr<LogoSequence> logos;
};

TEST_F(Logos, TheFirstCallDrawsNothingAndStepsOnlyOnceTimeHasMoved)
{
    Start(5000);
    KitSurface black(&context);
    Snapshot(&black);
    EXPECT_EQ(logos->Update(&backBuffer), 0);
    EXPECT_EQ(logos->alpha, 0);
    EXPECT_TRUE(SamePixels(black, backBuffer));
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(logos->alpha, 10);
    // The logo is drawn with the alpha from before the step, here 0, so alpha 10 is first seen a
    // frame later.
    EXPECT_TRUE(SamePixels(black, backBuffer));
    Frame();
    EXPECT_FALSE(SamePixels(black, backBuffer));
}

TEST_F(Logos, TheTwentySixthStepStartsTheTwoSecondHold)
{
    Start(5000);
    for (int step = 1; step <= 25; ++step) {
        Frame();
        EXPECT_EQ(logos->alpha, 10 * step);
        EXPECT_EQ(logos->state, LOGO_FADE_IN);
    }
    // At 250 the fade still runs; the step to 260 ends it and stamps the end of the hold.
    Frame();
    EXPECT_EQ(logos->alpha, 260);
    EXPECT_EQ(logos->state, LOGO_HOLD);
    EXPECT_EQ(logos->nextTime, GetTickCount() + 2000);
}

TEST_F(Logos, DuringTheHoldNothingIsDrawnAndTheLogoStays)
{
    Start(5000);
    FramesUntilStateChanges();
    KitSurface shown(&context);
    Snapshot(&shown);
    // These frames end one millisecond before nextTime. The frame that lands on nextTime still
    // holds, and only the one after it moves on, 2001 frames in all.
    for (int ms = 0; ms < 1999; ++ms)
        EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(logos->state, LOGO_HOLD);
    EXPECT_EQ(logos->alpha, 260);
    EXPECT_TRUE(SamePixels(shown, backBuffer));
    Frame();  // at the hold's last millisecond
    EXPECT_EQ(logos->state, LOGO_HOLD);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(logos->state, LOGO_FADE_IN);
    EXPECT_EQ(logos->index, 1);
    EXPECT_EQ(logos->alpha, -40);
}

TEST_F(Logos, TheSecondLogoShowsFromItsSixthDrawAndTheEndDrawsNothing)
{
    Start(5000);
    // The first call runs through the fade and the second through the hold, leaving the second
    // logo at alpha -40 with nothing of it drawn yet.
    FramesUntilStateChanges();
    FramesUntilStateChanges();
    ASSERT_EQ(logos->index, 1);
    KitSurface first(&context);
    Snapshot(&first);
    // These five draws use alpha -40, -30, -20, -10 and 0, so the first logo stays on its own; the
    // sixth uses 10.
    for (int draw = 0; draw < 5; ++draw) {
        Frame();
        EXPECT_TRUE(SamePixels(first, backBuffer)) << "draw " << draw + 1;
    }
    Frame();
    EXPECT_FALSE(SamePixels(first, backBuffer));

    FramesUntilStateChanges();
    ASSERT_EQ(logos->state, LOGO_HOLD);
    // The jump lands exactly on nextTime, and the millisecond added by Frame goes past it.
    SystemClock::Instance().Advance(2000 * MILLISECOND);
    KitSurface held(&context);
    Snapshot(&held);
    EXPECT_EQ(Frame(), LOGOS_DONE);
    EXPECT_TRUE(SamePixels(held, backBuffer));
}

TEST_F(Logos, TheWholeSequenceTakesFiftyEightStepsAndTwoHolds)
{
    Start(5000);
    int steps = 0;
    int result = 0;
    DWORD lastAlpha = static_cast<DWORD>(logos->alpha);
    while (result != LOGOS_DONE && steps < 1000) {
        // The hold is skipped in one jump, which keeps the loop far below its limit of 1000
        // frames.
        if (logos->state == LOGO_HOLD)
            SystemClock::Instance().Advance(2000 * MILLISECOND);
        result = Frame();
        if (static_cast<DWORD>(logos->alpha) != lastAlpha || result == LOGOS_DONE)
            ++steps;
        lastAlpha = static_cast<DWORD>(logos->alpha);
    }
    EXPECT_EQ(result, LOGOS_DONE);
    // 26 steps take the first logo from 0 to 260, one moves on to the second at -40, 30 take that
    // to 260, and one ends the sequence.
    EXPECT_EQ(steps, 58);
}

TEST_F(Logos, AFadeGoesOnAcrossAWrapOfTheTickCount)
{
    // The count starts 16 ms before its wrap, so the 26 steps end at 10.
    Start(0xFFFFFFF0u);
    for (int frame = 0; frame < 40 && logos->state == LOGO_FADE_IN; ++frame)
        Frame();
    EXPECT_LT(GetTickCount(), 0x1000u);
    EXPECT_EQ(logos->state, LOGO_HOLD);
    EXPECT_EQ(logos->alpha, 260);
}

TEST_F(Logos, AHoldThatEndsPastAWrapLastsItsTwoSeconds)
{
    // The fade's 26 steps end 26 ms after the start: the hold runs across the wrap.
    Start(0xFFFFFFFFu - 1000u);
    FramesUntilStateChanges();
    ASSERT_EQ(logos->state, LOGO_HOLD);
    // The start is 1001 ms before the wrap, so nextTime is 26 + 2000 - 1001 = 1025. A plain
    // comparison with the still huge count would end the hold at once.
    ASSERT_LT(logos->nextTime, 2000u);
    EXPECT_EQ(FramesUntilStateChanges(), 2001);
    EXPECT_EQ(logos->index, 1);
}

TEST_F(Logos, AGateStampedZeroOpensAtOnceWhateverTheCount)
{
    Start(0);
    EXPECT_EQ(logos->nextTime, 0u);
    // Taken as a signed difference from 0, this count is negative and would look like a time not
    // yet reached. The step to 10 shows that a zero stamp does not wait.
    SetTickCountForTests(0x90000000u);
    logos->Update(&backBuffer);
    EXPECT_EQ(logos->alpha, 10);
}

TEST_F(Logos, MissingImagesDrawNothingAndKeepTheTiming)
{
    UseArchiveWithoutImages();
    Start(5000);
    ASSERT_EQ(logos->logos.size(), 2u);
    EXPECT_EQ(logos->logos[0]->Width(), 0);
    EXPECT_EQ(FramesUntilStateChanges(), 26);
    EXPECT_EQ(FramesUntilStateChanges(), 2001);
    KitSurface black(&context);
    Snapshot(&black);
    EXPECT_TRUE(SamePixels(black, backBuffer));
    // 30 frames bring alpha from -40 to 260, and the last one already falls in the hold.
    for (int i = 0; i < 31; ++i)
        Frame();
    SystemClock::Instance().Advance(2000 * MILLISECOND);
    EXPECT_EQ(Frame(), LOGOS_DONE);
}

TEST_F(Logos, ALogoOutsideTheListDrawsNothing)
{
    Start(5000);
    KitSurface black(&context);
    Snapshot(&black);
    // 2 and -1 lie just outside the two-logo list. The draw of index 1 afterwards shows that the
    // same call does draw for a valid index.
    logos->DrawLogo(&backBuffer, 2, 255);
    logos->DrawLogo(&backBuffer, -1, 255);
    EXPECT_TRUE(SamePixels(black, backBuffer));
    logos->DrawLogo(&backBuffer, 1, 255);
    EXPECT_FALSE(SamePixels(black, backBuffer));
}

}  // namespace
