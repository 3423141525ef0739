#pragma once
// The title logo's wave: its phase runs on by 3 a menu frame while its height grows by 0.02 up
// to 8, so the drawn wave (whole pixels) rises from 0 to 8 over about 400 frames.

struct LogoWave {
    static constexpr float MAX_AMPLITUDE = 8.0f;

    int phase = 0;
    float amplitude = 0.0f;

    void Step()
    {
        phase += 3;
        if (amplitude < MAX_AMPLITUDE)
            amplitude = static_cast<float>(static_cast<double>(amplitude) + 0.02);
    }
};
