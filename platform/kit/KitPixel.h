#pragma once
// The kit's one pixel format: 16-bit 5-6-5 (red in the top five bits, blue in the bottom five).

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using Pixel = uint16_t;

constexpr Pixel PackPixel(unsigned red, unsigned green, unsigned blue)
{
    return static_cast<Pixel>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
}

constexpr unsigned PixelRed(Pixel p) { return ((p >> 11) & 0x1F) * 255 / 31; }
constexpr unsigned PixelGreen(Pixel p) { return ((p >> 5) & 0x3F) * 255 / 63; }
constexpr unsigned PixelBlue(Pixel p) { return (p & 0x1F) * 255 / 31; }

// Fill colours are 0x00BBGGRR.
constexpr Pixel PixelFromColour(uint32_t colour)
{
    return PackPixel(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

constexpr Pixel GreyPixel(unsigned level) { return PackPixel(level, level, level); }

// The weight of an alpha pixel: the top five bits of its green field, 0 (clear) to 31 (opaque).
constexpr unsigned PixelWeight(Pixel alpha) { return (alpha >> 6) & 0x1F; }
constexpr unsigned FullWeight = 31;

// A blend moves each field of d toward s by a fraction of 0 to 32 thirty-seconds, rounding down:
// field = (s * fraction + d * (32 - fraction)) / 32.
constexpr unsigned BlendSteps = 32;

// The fraction of a blend at a weight (0..31) and an opacity (0..255) is weight * scale / 1024,
// rounded, where the scale carries the opacity; full weight at full opacity gives exactly 32.
constexpr unsigned OpacityScale(unsigned opacity)
{
    return (opacity * BlendSteps * 1024 + FullWeight * 255 / 2) / (FullWeight * 255);
}
constexpr unsigned ScaledFraction(unsigned weight, unsigned scale) { return (weight * scale + 512) >> 10; }
constexpr unsigned BlendFraction(unsigned weight, unsigned opacity)
{
    return ScaledFraction(weight, OpacityScale(opacity));
}

// Scalar blends spread a pixel over 32 bits (green moved to the top half) so that one multiply
// handles all three fields at once.
constexpr uint32_t SpreadMask = 0x07E0F81Fu;
constexpr uint32_t SpreadPixel(Pixel p) { return (p | (uint32_t{p} << 16)) & SpreadMask; }
constexpr Pixel FoldPixel(uint32_t spread) { return static_cast<Pixel>((spread & 0xF81F) | ((spread >> 16) & 0x07E0)); }

inline Pixel BlendPixel(Pixel d, Pixel s, unsigned fraction)
{
    const uint32_t sd = SpreadPixel(s);
    const uint32_t dd = SpreadPixel(d);
    return FoldPixel(((sd * fraction + dd * (BlendSteps - fraction)) >> 5) & SpreadMask);
}

#if defined(__SSE2__)
// Eight blends at once, each pixel with its own fraction; the same arithmetic as BlendPixel.
inline __m128i BlendPixels8(__m128i d, __m128i s, __m128i fraction)
{
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(BlendSteps), fraction);
    const __m128i low5 = _mm_set1_epi16(0x1F);
    const __m128i low6 = _mm_set1_epi16(0x3F);
    auto mix = [&](__m128i sf, __m128i df) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(sf, fraction), _mm_mullo_epi16(df, rest)), 5);
    };
    const __m128i red = mix(_mm_srli_epi16(s, 11), _mm_srli_epi16(d, 11));
    const __m128i green = mix(_mm_and_si128(_mm_srli_epi16(s, 5), low6), _mm_and_si128(_mm_srli_epi16(d, 5), low6));
    const __m128i blue = mix(_mm_and_si128(s, low5), _mm_and_si128(d, low5));
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(red, 11), _mm_slli_epi16(green, 5)), blue);
}
#endif

// Blends a row of colour pixels into d, each through the weight of its alpha pixel.
inline void BlendRowThroughAlpha(Pixel* d, const Pixel* colour, const Pixel* alpha, int count, unsigned scale)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i scale8 = _mm_set1_epi16(static_cast<short>(scale));
    const __m128i roundHalf = _mm_set1_epi16(512);
    const __m128i low5 = _mm_set1_epi16(0x1F);
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(BlendSteps);
    for (; i + 8 <= count; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i));
        const __m128i weight = _mm_and_si128(_mm_srli_epi16(a, 6), low5);
        const __m128i fraction = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(weight, scale8), roundHalf), 10);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(fraction, zero)) == 0xFFFF)
            continue;
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colour + i));
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(fraction, full)) == 0xFFFF)
            _mm_storeu_si128(out, c);
        else
            _mm_storeu_si128(out, BlendPixels8(_mm_loadu_si128(out), c, fraction));
    }
#endif
    for (; i < count; ++i) {
        const unsigned fraction = ScaledFraction(PixelWeight(alpha[i]), scale);
        if (fraction == BlendSteps)
            d[i] = colour[i];
        else if (fraction != 0)
            d[i] = BlendPixel(d[i], colour[i], fraction);
    }
}

// Blends a row of pixels into d at one fraction (1..31).
inline void BlendRow(Pixel* d, const Pixel* s, int count, unsigned fraction)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i fraction8 = _mm_set1_epi16(static_cast<short>(fraction));
    for (; i + 8 <= count; i += 8) {
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_si128(out, BlendPixels8(_mm_loadu_si128(out), source, fraction8));
    }
#endif
    for (; i < count; ++i)
        d[i] = BlendPixel(d[i], s[i], fraction);
}
