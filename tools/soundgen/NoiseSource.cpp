/*
 * Advances a nonzero 32-bit xorshift state and scales it to a double.
 */
#include "NoiseSource.h"

double NoiseSource::Next()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
}
