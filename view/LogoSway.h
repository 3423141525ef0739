#pragma once
// The second logo's sway: 20 pixels to each side, one full swing in 16 pi (about 50) menu frames.

#include <cmath>

struct LogoSway {
    unsigned count = 0;
    float offset = 0.0f;

    void Step()
    {
        ++count;
        const float turn = static_cast<float>(count) / 8.0f;
        offset = static_cast<float>(20.0 * std::sin(static_cast<double>(turn)));
    }
};
