/*
 * Steps one shared linear congruential state and returns its bits 16 to 30; seed 1 first gives 41.
 */
#include "os/Random.h"

#include <cstdint>

namespace sys {

namespace {
uint32_t state = 1;
}

void srand(unsigned int seed) { state = seed; }

unsigned int RandomState() { return state; }

int rand()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace sys
