#pragma once

#include <cstdint>

// Deterministic value noise: the same seed and point always give the same value, 0 to 1.
class Noise {
public:
    explicit Noise(uint32_t seed) : seed_(seed) {}

    double Hash(int x, int y) const;
    // Smooth noise with features about `scale` pixels across.
    double Smooth(double x, double y, double scale) const;
    // Several octaves of smooth noise, still 0 to 1.
    double Fractal(double x, double y, double scale, int octaves) const;

private:
    uint32_t seed_;
};
