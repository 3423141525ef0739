/*
 * Expands 5-6-5 rows to 8-bit RGB one at a time and streams them through libpng into a file. The
 * surface version refuses empty surfaces and passes its first row and pitch to the pointer
 * version, where PngFile releases whatever had been made on each way out.
 */
#include "platform/kit/FrameDump.h"

#include "platform/kit/KitSurface.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace {

struct PngFile {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;

    // The write struct goes before the file it writes to, and info may still be null when only the
    // first struct was made.
    ~PngFile()
    {
        if (png != nullptr)
            png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        if (file != nullptr)
            std::fclose(file);
    }
};

void ExpandRow(const uint16_t* pixels, int width, uint8_t* rgb)
{
    for (int x = 0; x < width; ++x) {
        unsigned pixel = pixels[x];
        unsigned red = pixel >> 11;
        unsigned green = (pixel >> 5) & 0x3F;
        unsigned blue = pixel & 0x1F;
        // The top bits are repeated below each field so that full scale stays full: red 31 gives
        // 248 | 7 = 255, where the shift alone would stop at 248.
        rgb[3 * x] = static_cast<uint8_t>((red << 3) | (red >> 2));
        rgb[3 * x + 1] = static_cast<uint8_t>((green << 2) | (green >> 4));
        rgb[3 * x + 2] = static_cast<uint8_t>((blue << 3) | (blue >> 2));
    }
}

}  // namespace

bool WriteFramePng(const std::string& path, const uint16_t* pixels, int width, int height, int pitch)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width)
        return false;
    PngFile out;
    out.file = std::fopen(path.c_str(), "wb");
    if (out.file == nullptr)
        return false;
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (out.png == nullptr)
        return false;
    out.info = png_create_info_struct(out.png);
    if (out.info == nullptr)
        return false;
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    // libpng reports an error by jumping back here. The row buffer is made earlier so that the
    // jump skips no destructor.
    if (setjmp(png_jmpbuf(out.png)))
        return false;
    png_init_io(out.png, out.file);
    png_set_IHDR(out.png, out.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(out.png, out.info);
    for (int y = 0; y < height; ++y) {
        ExpandRow(pixels + static_cast<size_t>(y) * pitch, width, row.data());
        png_write_row(out.png, row.data());
    }
    png_write_end(out.png, nullptr);
    return true;
}

bool WriteSurfacePng(const std::string& path, const KitSurface& surface)
{
    if (surface.GetWidth() == 0 || surface.GetHeight() == 0)
        return false;
    return WriteFramePng(path, surface.Row(0), static_cast<int>(surface.GetWidth()),
                         static_cast<int>(surface.GetHeight()), surface.Pitch());
}
