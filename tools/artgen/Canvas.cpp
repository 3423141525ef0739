/*
 * Holds a cairo image surface that can be drawn on through cairo or changed pixel by pixel. Cairo
 * stores colour multiplied by alpha, so Put multiplies on the way in and Get divides on the way
 * out, and callers deal in plain colour. Pixel work must sit between BeginPixels and EndPixels,
 * which keep cairo and the raw memory in step.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t ToByte(double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

}  // namespace

Canvas::Canvas(int width, int height, bool alpha)
    : width_(width), height_(height), alpha_(alpha),
      surface_(cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height)),
      cr_(cairo_create(surface_))
{
    if (!alpha) {
        cairo_set_source_rgb(cr_, 0, 0, 0);
        cairo_paint(cr_);
    }
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::BeginPixels()
{
    // Pending drawing has to reach memory before it is read; Pixel relies on the pointer and
    // stride fetched here.
    cairo_surface_flush(surface_);
    data_ = cairo_image_surface_get_data(surface_);
    stride_ = cairo_image_surface_get_stride(surface_);
}

void Canvas::EndPixels() { cairo_surface_mark_dirty(surface_); }

uint32_t* Canvas::Pixel(int x, int y) const
{
    return reinterpret_cast<uint32_t*>(data_ + static_cast<long>(y) * stride_) + x;
}

void Canvas::Put(int x, int y, Rgb c, double a)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    if (!alpha_)
        a = 1.0;
    a = std::clamp(a, 0.0, 1.0);
    *Pixel(x, y) = (ToByte(a) << 24) | (ToByte(c.r * a) << 16) | (ToByte(c.g * a) << 8) | ToByte(c.b * a);
}

Rgb Canvas::Get(int x, int y) const
{
    const uint32_t p = *Pixel(x, y);
    double a = alpha_ ? ((p >> 24) & 0xFF) / 255.0 : 1.0;
    // A clear pixel holds no colour, and its alpha cannot be divided by.
    if (a <= 0)
        return Rgb{};
    return Rgb{((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a, (p & 0xFF) / 255.0 / a};
}

double Canvas::AlphaAt(int x, int y) const
{
    if (!alpha_)
        return 1.0;
    return ((*Pixel(x, y) >> 24) & 0xFF) / 255.0;
}

void Canvas::Blend(int x, int y, Rgb c, double a)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || a <= 0)
        return;
    a = std::min(a, 1.0);
    const double below = AlphaAt(x, y);
    // Source-over: half weight over a half-opaque pixel gives 0.5 + 0.5 * 0.5 = 0.75, and dividing
    // by that turns the mixed sum back into plain colour.
    const double out = a + below * (1 - a);
    if (out <= 0)
        return;
    const Rgb under = Get(x, y);
    const Rgb mixed{(c.r * a + under.r * below * (1 - a)) / out, (c.g * a + under.g * below * (1 - a)) / out,
                    (c.b * a + under.b * below * (1 - a)) / out};
    Put(x, y, mixed, out);
}

void Canvas::Flatten(Rgb ground, double threshold)
{
    BeginPixels();
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const double a = AlphaAt(x, y);
            if (a < threshold) {
                Put(x, y, Rgb{}, 0.0);
            } else {
                Put(x, y, Mix(ground, Get(x, y), a), 1.0);
            }
        }
    }
    EndPixels();
}
