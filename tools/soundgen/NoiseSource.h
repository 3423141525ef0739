#pragma once

#include <cstdint>

// White noise from a fixed seed, so every run writes the same bytes.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 1u) {}

    // Next value in -1 .. 1.
    double Next();

private:
    uint32_t state;
};
