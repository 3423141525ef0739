/*
 * Turns PNG bytes in memory into rows of four-byte RGBA pixels through libpng. DecodePng checks
 * the signature, sets up the reader and owns every buffer, while ReadImage drives the decoding and
 * ReadFromMemory feeds it bytes. A libpng error jumps back into ReadImage, which returns false, so
 * cleanup happens in one place in DecodePng.
 */
#include "platform/kit/PngImage.h"

#include <csetjmp>
#include <new>

#include <png.h>

namespace {

struct PngSource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // position never passes size, so the subtraction cannot wrap; adding length to position
    // instead could overflow.
    if (length > source->size - source->position)
        png_error(png, "PNG data cut short");
    for (png_size_t i = 0; i < length; ++i)
        out[i] = source->data[source->position + i];
    source->position += length;
}

// libpng's own handlers print every fault on standard error; the kit's failure code says enough.
[[noreturn]] void FailSilently(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void IgnoreWarning(png_structp, png_const_charp) {}

// Holds no object with a destructor of its own, so libpng's error jump may leave it at any point;
// the buffers belong to the caller.
bool ReadImage(png_structp png, png_infop info, PngImage* image, std::vector<png_bytep>* rows)
{
    // An error in any libpng call below returns here a second time with a non-zero value. It must
    // be set before the first of those calls.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const png_byte colourType = png_get_color_type(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (png_get_bit_depth(png, info) < 8)
        png_set_expand(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    png_set_strip_16(png);
    // Adds an opaque fourth byte only to pixels that have no alpha, so each pixel ends up with
    // four bytes.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // The row pointers below assume four bytes a pixel; any other layout would make libpng write
    // at the wrong places.
    if (png_get_rowbytes(png, info) != size_t{width} * 4)
        return false;
    image->width = static_cast<int>(width);
    image->height = static_cast<int>(height);
    image->rgba.resize(size_t{width} * height * 4);
    rows->resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        (*rows)[y] = image->rgba.data() + size_t{y} * width * 4;
    png_read_image(png, rows->data());
    // Reads on to the end chunk, so a file cut off after its pixels still fails.
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, PngImage* image)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailSilently, IgnoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngSource source{data, size, 0};
    png_set_read_fn(png, &source, ReadFromMemory);
    // Makes png_read_info fail on a larger image, before ReadImage sizes its buffers.
    png_set_user_limits(png, LARGEST_PNG_SIDE, LARGEST_PNG_SIDE);
    PngImage decoded;
    std::vector<png_bytep> rows;
    bool ok = false;
    // The resizes in ReadImage can throw; catching that here lets the reader be destroyed on this
    // path too.
    try {
        ok = ReadImage(png, info, &decoded, &rows);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    // The caller's image is replaced only after complete success, so a failure leaves it
    // untouched.
    if (ok)
        *image = std::move(decoded);
    return ok;
}
