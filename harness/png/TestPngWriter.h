/*
 * Encodes a picture described by a plain struct into PNG bytes held in a vector. The caller fills
 * the struct, and the write callback appends whatever libpng emits to the result, so no file is
 * touched. An encoding error gives an empty vector.
 */
#pragma once
// Writes PNG fixtures into memory with libpng, in any colour type, depth and interlacing.

#include <png.h>

#include <cstdint>
#include <vector>

struct TestPng {
    int width = 1;
    int height = 1;
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> samples;       // packed rows as libpng takes them
    std::vector<png_color> palette;     // palette images
    std::vector<uint8_t> transparency;  // tRNS alphas of palette entries
};

inline std::vector<uint8_t> WritePng(const TestPng& image)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so a failure in the calls below ends in this
    // branch with the write struct freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colourType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!image.palette.empty())
        png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
    if (!image.transparency.empty())
        png_set_tRNS(png, info, image.transparency.data(), static_cast<int>(image.transparency.size()), nullptr);
    png_write_info(png, info);
    // Samples must hold height rows of equal length: 12 bytes with height 2 give rows of 6. A
    // height of 0 would divide by zero.
    const size_t rowBytes = image.samples.size() / image.height;
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height; ++y)
        rows.push_back(const_cast<png_bytep>(image.samples.data() + y * rowBytes));
    // Takes whole rows even for an interlaced image, because libpng picks the pixels of each Adam7
    // pass itself.
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
