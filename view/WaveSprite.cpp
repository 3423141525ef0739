/*
 * Draws the picture as strips of pixel columns, each strip moved up or down along a sine curve.
 */
#include "view/WaveSprite.h"

#include "os/KitStatus.h"

#include <cmath>

WaveSprite::WaveSprite(KitContext* context) : Sprite(context) {}

HRESULT WaveSprite::DrawWave(KitSurface* dest, int phase, float frequency, float amplitude, int waveOpacity)
{
    KitSurface* colour = Image();
    const int w = Width();
    const int h = Height();
    const KitBlitFx fx = OpacityFx(waveOpacity);
    // Raising phase by one gives column i the shift column i + 1 had before, so the wave travels
    // left. The sum is cut to whole pixels: with y 100, shifts from 2.0 to 2.9 all give row 102.
    auto topOf = [&](int i) {
        const float t = (static_cast<float>(i) + static_cast<float>(phase)) / static_cast<float>(w) * frequency;
        return static_cast<int>(y + std::sin(static_cast<double>(t)) * amplitude);
    };
    // Stays the result for an empty image: with width 0 the loop does not run, so topOf does not
    // divide by it.
    HRESULT hr = S_OK;
    // Neighbouring columns shifted alike go in one blend: every pixel is blended once either way.
    for (int first = 0; first < w;) {
        const int top = topOf(first);
        int end = first + 1;
        while (end < w && topOf(end) == top)
            ++end;
        const RECT columns{x + first, top, x + end, top + h};
        const RECT source{first, 0, end, h};
        hr = dest->BlitAlpha(&columns, colour, &source, Alpha(), &source, KIT_FX_OPACITY, &fx);
        first = end;
    }
    return hr;
}
