#pragma once
// A sprite that can also be drawn as a wave, one pixel column at a time: the menu's title logo.

#include "view/Sprite.h"

class WaveSprite final : public Sprite {
public:
    explicit WaveSprite(KitContext* context);

    // Column i is drawn shifted down by sin((i + phase) / width * frequency) * amplitude, at the
    // opacity given here; the sprite's own opacity plays no part. Amplitude 0 draws it straight.
    virtual HRESULT DrawWave(KitSurface* dest, int phase, float frequency, float amplitude, int waveOpacity);
};
