#pragma once
// A PNG decoded from memory into 8-bit RGBA, whatever its colour type, depth or interlacing.

#include <cstddef>
#include <cstdint>
#include <vector>

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
};

// No surface of the game comes near this; a larger image is refused before anything is allocated.
constexpr int LARGEST_PNG_SIDE = 4096;

// False when the bytes are not a complete, valid PNG of at most LARGEST_PNG_SIDE pixels a side.
// Nothing is printed, whatever is wrong with them.
bool DecodePng(const uint8_t* data, size_t size, PngImage* image);
