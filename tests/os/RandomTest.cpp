/*
 * These tests check the range of the generator and that its sequence depends on nothing but the
 * state that srand sets.
 */
#include "os/Random.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Random, StaysWithinZeroTo32767)
{
    sys::srand(12345);
    for (int i = 0; i < 100000; ++i) {
        int value = sys::rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, sys::RAND_MAX_VALUE);
    }
}

TEST(Random, SameSeedGivesSameSequence)
{
    auto draw = [](unsigned seed) {
        sys::srand(seed);
        std::vector<int> values;
        for (int i = 0; i < 16; ++i)
            values.push_back(sys::rand());
        return values;
    };
    EXPECT_EQ(draw(777), draw(777));
    EXPECT_NE(draw(777), draw(778));
}

TEST(Random, TheStateTakenGoesOnWhereTheSequenceStood)
{
    sys::srand(4242);
    for (int i = 0; i < 5; ++i)
        sys::rand();
    // Five draws come first so that the state differs from the seed. Passing it back to srand must
    // resume the sequence at the sixth number, so srand may not scramble its argument.
    const unsigned int state = sys::RandomState();
    std::vector<int> ahead;
    for (int i = 0; i < 8; ++i)
        ahead.push_back(sys::rand());
    sys::srand(state);
    std::vector<int> again;
    for (int i = 0; i < 8; ++i)
        again.push_back(sys::rand());
    EXPECT_EQ(ahead, again);
}
