/*
 * Builds repeatable noise in three layers. Hash gives a lattice point its value, Smooth blends the
 * four points around a position, and Fractal sums ever finer copies of Smooth.
 */
#include "Noise.h"

#include <cmath>

double Noise::Hash(int x, int y) const
{
    // Unsigned arithmetic wraps, so negative coordinates are fine.
    uint32_t h = seed_ * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double Noise::Smooth(double x, double y, double scale) const
{
    const double fx = x / scale, fy = y / scale;
    // Floor, unlike a plain cast, keeps tx and ty within 0 to 1 for negative positions.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Noise::Fractal(double x, double y, double scale, int octaves) const
{
    double sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // The shift per octave keeps the lattices from lining up at the origin.
        sum += Smooth(x + i * 37.0, y - i * 19.0, scale) * weight;
        total += weight;
        weight *= 0.5;
        scale *= 0.5;
        if (scale < 1)
            break;
    }
    // Dividing by the weights used restores the 0 to 1 range, even after an early stop. At least
    // one octave is needed, or this is 0 / 0.
    return sum / total;
}
