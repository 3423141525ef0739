/*
 * Follows marbles from the level's supply to the rail and down into a disc: the supply is dealt
 * into a queue off screen, the queue slides to the launch point, the head is launched, and a
 * marble on the rail either drops into a disc or times out. Each test calls the physics steps of
 * one stage directly, with its input built by hand. The deal depends on the system clock, so Deal
 * sets the clock before it fills the queue.
 */
#include "model/BallPhysics.h"
#include "model/GameRules.h"

#include "os/Random.h"
#include "os/SystemClock.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// The supply is taken by value because filling the queue empties it; the caller's own list stays
// whole and can be dealt again.
LaunchQueue Deal(BallSupply supply, DWORD clock = 1234)
{
    SetTickCountForTests(clock);
    BallPhysics physics;
    LaunchQueue queue;
    physics.FillLaunchQueue(supply, queue);
    EXPECT_TRUE(supply.empty());
    return queue;
}

}  // namespace

TEST(LaunchQueue, TheSupplyIsDealtWholeIntoSpacedEntriesOffScreen)
{
    const LaunchQueue queue = Deal({{C_RED, 3}, {C_BLUE, 0}, {C_GREEN, 2}});
    ASSERT_EQ(queue.size(), 6u);  // a count of 0 still yields one marble
    EXPECT_EQ(queue[0].x, -60);
    EXPECT_EQ(queue[1].x, -108);
    // Entries 1 to 5 span 216 pixels, 54 a place on average, while the head stands 48 ahead of the
    // second entry.
    EXPECT_EQ(queue[5].x, -324);
    int reds = 0, blues = 0;
    for (const QueuedBall& queued : queue) {
        EXPECT_EQ(queued.y, 25);
        EXPECT_GE(queued.rollFrame, 0);
        EXPECT_LT(queued.rollFrame, 25);
        reds += queued.colour == C_RED;
        blues += queued.colour == C_BLUE;
    }
    EXPECT_EQ(reds, 3);
    EXPECT_EQ(blues, 1);
}

TEST(LaunchQueue, AnEntryOfAnyCountBelowOneYieldsOneMarbleAndTheDealEnds)
{
    // The lowest count once wrapped round to the highest when lowered: 2^31 marbles to deal.
    const LaunchQueue queue = Deal({{C_RED, INT_MIN}, {C_BLUE, -1}, {C_GREEN, 0}});
    ASSERT_EQ(queue.size(), 3u);
    EXPECT_NE(queue[0].colour, queue[1].colour);
    EXPECT_NE(queue[1].colour, queue[2].colour);
}

TEST(LaunchQueue, TheDealRepeatsForTheSameClockAtTheFirstMarble)
{
    const BallSupply supply = {{C_RED, 5}, {C_BLUE, 5}, {C_JOKER, 2}};
    const LaunchQueue first = Deal(supply, 777);
    const LaunchQueue second = Deal(supply, 777);
    ASSERT_EQ(first.size(), second.size());
    // Colour order and roll frames both come from the random draws, so both have to repeat.
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].colour, second[i].colour);
        EXPECT_EQ(first[i].rollFrame, second[i].rollFrame);
    }
}

TEST(LaunchQueue, JokersKeepFiveOtherMarblesBetweenThemWhileOthersRemain)
{
    for (DWORD clock = 1; clock < 60; ++clock) {
        const LaunchQueue queue = Deal({{C_RED, 8}, {C_JOKER, 3}, {C_GREEN, 8}}, clock);
        // -100 means no joker seen yet, which exempts the first one from the gap check.
        int lastJoker = -100;
        int othersLeft = 16;
        for (int i = 0; i < static_cast<int>(queue.size()); ++i) {
            if (queue[i].colour != C_JOKER) {
                --othersLeft;
                continue;
            }
            // A joker at index 4 allows the next at 10 but not at 9, since five others must lie
            // between. The rule lapses once the others have run out, because the jokers left over
            // must still be dealt.
            if (othersLeft > 0 && lastJoker >= 0) {
                EXPECT_GT(i - lastJoker, 5) << "clock " << clock;
            }
            lastJoker = i;
        }
    }
}

TEST(LaunchQueue, ASupplyOfJokersOnlyIsDealtEvenInSeveralEntries)
{
    // With nothing to put between the jokers, the deal must drop the spacing rule and still come
    // to an end.
    const LaunchQueue queue = Deal({{C_JOKER, 3}, {C_JOKER, 2}});
    ASSERT_EQ(queue.size(), 5u);
    for (const QueuedBall& queued : queue)
        EXPECT_EQ(queued.colour, C_JOKER);
}

TEST(LaunchQueue, TheQueueSlidesToItsRestingPlacesAndTheHeadStopsAt432)
{
    LaunchQueue queue = Deal({{C_RED, 4}});
    BallPhysics physics;
    // The head is still short of 430 after 158 ticks, and the next one sets it on 432. The 400
    // ticks that follow show that the resting places hold, with uneven gaps of 27, 29 and 25.
    for (int tick = 0; tick < 158; ++tick)
        physics.SlideQueue(queue);
    EXPECT_LT(queue[0].x, 430);
    physics.SlideQueue(queue);
    EXPECT_EQ(queue[0].x, 432);
    for (int tick = 0; tick < 400; ++tick)
        physics.SlideQueue(queue);
    EXPECT_EQ(queue[0].x, 432);
    EXPECT_EQ(queue[1].x, 405);
    EXPECT_EQ(queue[2].x, 376);
    EXPECT_EQ(queue[3].x, 351);
}

TEST(LaunchQueue, TheHeadLaunchesOnceAtTheLaunchPoint)
{
    BallPhysics physics;
    BallList balls;
    LaunchQueue queue = {{429, 25, C_PINK, 7}, {400, 25, C_RED, 3}};
    EXPECT_FALSE(physics.LaunchNextBall(balls, queue));
    // One pixel short, the head was refused and the queue left alone, so the same marble can go
    // now.
    queue[0].x = 430;
    ASSERT_TRUE(physics.LaunchNextBall(balls, queue));
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0].x, 430.0f);
    EXPECT_EQ(balls[0].y, 25.0f);
    EXPECT_EQ(balls[0].direction, D_RIGHT);
    EXPECT_EQ(balls[0].colour, C_PINK);
    EXPECT_EQ(balls[0].rollFrame, 7);
    EXPECT_EQ(balls[0].speed, 1.7f);
    EXPECT_EQ(balls[0].spriteSet, SPRITES_SIDE);
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].colour, C_RED);
}

TEST(RailTimer, AMarbleExplodesOnThe1071stTickOnTheRail)
{
    BallPhysics physics;
    BallList balls(1);
    balls[0].x = 200.7f;
    balls[0].y = 53.0f;
    RailExplosion explosion;
    float timer = 0.0f;
    for (int tick = 1; tick <= 1070; ++tick) {
        // The timer is summed step by step because float rounding adds up along the way. Using
        // tick * 0.2f could move the tick on which the limit of about 214 is passed.
        timer = timer + 0.2f;
        ASSERT_FALSE(physics.CheckRailTimeout(timer, 0, balls, explosion)) << tick;
    }
    timer = timer + 0.2f;
    EXPECT_TRUE(physics.CheckRailTimeout(timer, 0, balls, explosion));
    EXPECT_TRUE(balls.empty());
    // The explosion's place is truncated, not rounded: 200.7 gives 200.
    EXPECT_EQ(explosion.x, 200);
    EXPECT_EQ(explosion.frame, 0);
    for (int frame = 1; frame <= 7; ++frame) {
        physics.StepRailExplosion(explosion);
        EXPECT_EQ(explosion.frame, frame);
    }
    physics.StepRailExplosion(explosion);
    // Frame -1 means that no explosion is running; frames 0 to 7 are the eight pictures.
    EXPECT_EQ(explosion.frame, -1);
}

TEST(FeedRail, AMarbleDropsIntoTheFirstDiscWhoseUpperSlotIsFree)
{
    Board board;
    // The board is not reset here, so the discs in columns 0, 4 and 5 rely on the default record
    // being at rest with empty slots.
    for (int column = 0; column < 6; ++column)
        board[column][1].ground = D_OFF;
    board[3][1].slotColour[0] = C_RED;  // up-facing slot taken
    board[2][1].discAngle = 342;        // turning
    board[1][1].discAngle = 90;
    board[1][1].slotColour[1] = C_BLUE;  // slot 1 faces up at 90
    BallPhysics physics;
    struct Case {
        float x;
        bool drops;
    };
    // The marble must be 27 to 31 pixels into a column; 26 is too early and 31.6 too late. Columns
    // 1, 2 and 3 are within that range but refuse for their disc's sake.
    const Case cases[] = {
        {80 * 4 + 27.0f, true},  {80 * 4 + 31.0f, true},  {80 * 4 + 31.6f, false},
        {80 * 4 + 26.0f, false}, {80 * 3 + 27.0f, false}, {80 * 2 + 27.0f, false},
        {80 * 1 + 29.0f, false}, {80 * 0 + 27.0f, true},  {80 * 5 + 30.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        BallList balls(1);
        balls[0].x = c.x;
        balls[0].y = 53.0f;
        balls[0].direction = D_LEFT;
        EXPECT_EQ(physics.DropFromRail(balls, board), c.drops);
        EXPECT_EQ(balls[0].direction, c.drops ? D_DOWN : D_LEFT);
        EXPECT_EQ(balls[0].lockState, c.drops ? ENTRY_LOCK_RISING : ENTRY_FREE);
        // The drop changes direction and lock but does not snap the marble to the middle of the
        // column.
        EXPECT_EQ(balls[0].x, c.x);
    }
}
