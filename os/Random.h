#pragma once
// The system library's one pseudo-random generator: values 0 to 32767, reproducible from a seed.

namespace sys {

constexpr int RAND_MAX_VALUE = 32767;

void srand(unsigned int seed);
int rand();

// Where the sequence stands; srand with it goes on from there, as a look-ahead needs.
unsigned int RandomState();

}  // namespace sys
