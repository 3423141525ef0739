/*
 * Packs no state: 0xRRGGBB values become doubles, which are then blended or scaled one component
 * at a time.
 */
#pragma once

#include <algorithm>
#include <cstdint>

// A colour with components from 0 to 1.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline constexpr Rgb Hex(uint32_t v)
{
    return Rgb{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

inline Rgb Mix(Rgb a, Rgb b, double t)
{
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline Rgb Scale(Rgb a, double k)
{
    // Clamping keeps a bright result in range: 0.8 scaled by 1.5 gives 1.0, not 1.2.
    return Rgb{std::clamp(a.r * k, 0.0, 1.0), std::clamp(a.g * k, 0.0, 1.0), std::clamp(a.b * k, 0.0, 1.0)};
}

inline Rgb Lighter(Rgb a, double t) { return Mix(a, Rgb{1, 1, 1}, t); }
inline Rgb Darker(Rgb a, double t) { return Mix(a, Rgb{0, 0, 0}, t); }
