#pragma once

#include "Rgb.h"

#include <cairo.h>
#include <cstdint>

// One image being drawn: a cairo surface with its context. Opaque images have no alpha channel
// and are written as RGB PNGs; the others as RGBA.
class Canvas {
public:
    Canvas(int width, int height, bool alpha);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return cr_; }
    cairo_surface_t* Surface() const { return surface_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasAlpha() const { return alpha_; }

    // Direct pixel work: BeginPixels before the first Put or Get, EndPixels before cairo draws again.
    void BeginPixels();
    void EndPixels();
    void Put(int x, int y, Rgb colour, double alpha);
    // Blends colour over the pixel with the given weight.
    void Blend(int x, int y, Rgb colour, double alpha);
    Rgb Get(int x, int y) const;
    // For images drawn as plain copies, where only fully transparent pixels are left out: pixels
    // below the threshold become fully transparent, the others opaque, blended over `ground`.
    void Flatten(Rgb ground, double threshold);
    double AlphaAt(int x, int y) const;

private:
    uint32_t* Pixel(int x, int y) const;

    int width_;
    int height_;
    bool alpha_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    unsigned char* data_ = nullptr;
    int stride_ = 0;
};
