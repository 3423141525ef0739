#pragma once
// The kit's one pixel format: 16-bit 5-6-5 (red in the top five bits, blue in the bottom five).

#include <cstdint>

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

// Blends work on a pixel spread over 32 bits (green moved to the top half) so that one multiply
// by a 0..32 fraction handles all three fields at once.
constexpr unsigned BlendSteps = 32;
constexpr uint32_t SpreadMask = 0x07E0F81Fu;

constexpr uint32_t SpreadPixel(Pixel p) { return (p | (uint32_t{p} << 16)) & SpreadMask; }
constexpr Pixel FoldPixel(uint32_t spread)
{
    return static_cast<Pixel>((spread & 0xF81F) | ((spread >> 16) & 0x07E0));
}

// Moves d toward s by fraction/32.
inline Pixel BlendPixel(Pixel d, Pixel s, unsigned fraction)
{
    const uint32_t sd = SpreadPixel(s);
    const uint32_t dd = SpreadPixel(d);
    return FoldPixel(((sd * fraction + dd * (BlendSteps - fraction)) >> 5) & SpreadMask);
}

// The fraction of a blend at a weight (0..31) and an opacity (0..255), rounded.
constexpr unsigned BlendFraction(unsigned weight, unsigned opacity)
{
    return (weight * opacity * BlendSteps + FullWeight * 255 / 2) / (FullWeight * 255);
}

// The kit's own colour key: a colour load marks an image's fully transparent pixels with it, and
// Blit leaves the destination alone there. Opaque pixels of that value are moved one step of blue.
constexpr Pixel ColourKey = 0xF81F;
constexpr Pixel ColourKeyStandIn = 0xF81E;
