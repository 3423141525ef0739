#include "view/WaveSprite.h"

#include "platform/os/KitStatus.h"

#include <cmath>

WaveSprite::WaveSprite(KitContext* context) : Sprite(context) {}

HRESULT WaveSprite::DrawWave(KitSurface* dest, int phase, float frequency, float amplitude, int waveOpacity)
{
    KitSurface* colour = Image();
    const int w = Width();
    const int h = Height();
    const KitBlitFx fx = OpacityFx(waveOpacity);
    HRESULT hr = S_OK;
    for (int i = 0; i < w; ++i) {
        const float t = (static_cast<float>(i) + static_cast<float>(phase)) / static_cast<float>(w) * frequency;
        const int top = static_cast<int>(y + std::sin(static_cast<double>(t)) * amplitude);
        const RECT column{x + i, top, x + i + 1, top + h};
        const RECT source{i, 0, i + 1, h};
        hr = dest->BlitAlpha(&column, colour, &source, Alpha(), &source, KIT_FX_OPACITY, &fx);
    }
    return hr;
}
