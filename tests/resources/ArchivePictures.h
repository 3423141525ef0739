/*
 * A picture is loaded by decoding the same archive member twice, once for colour and once for
 * alpha, and merging both into floating-point pixels. The colour functions turn such pixels into
 * CIELAB, optionally through a colour-vision matrix, so that distances between colours can be
 * measured. MeanLab joins the two halves by averaging the opaque pixels of several pictures. A
 * failure to open the archive or decode a member shows up as an empty picture, so callers should
 * check Opened() or the size first.
 */
#pragma once
// Pictures of the built image archive as the kit decodes them: 5-6-5 colour and the blend weight
// of each pixel, read back as 0-1 components, with the colour measures the art tests use.

#include "archive/ArchiveMemberStream.h"
#include "archive/ResourceArchive.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitPixel.h"
#include "platform/kit/KitSurface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

struct PicturePixel {
    double r = 0, g = 0, b = 0;
    double alpha = 0;  // the kit's blend weight, 0 to 1
};

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<PicturePixel> pixels;

    // Pixels are stored row by row. The coordinates are not checked, so x must be below width and
    // y below height.
    const PicturePixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class ArchivePictures {
public:
    ArchivePictures()
    {
        // Set before any surface is created on this context.
        context.SetDisplayOpen(true);
        const std::string path = QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs";
        opened = SUCCEEDED(archive.Open(std::wstring(path.begin(), path.end()).c_str()));
    }

    bool Opened() const { return opened; }

    // The member's picture; empty when it is missing. Opaque pictures read as fully opaque.
    Picture Load(const std::string& member)
    {
        Picture picture;
        KitSurface colour(&context), alpha(&context);
        if (!Decode(member, COLOUR, colour))
            return picture;
        // Without an alpha surface of the same width, each pixel gets weight 1.
        const bool hasAlpha = Decode(member, ALPHA, alpha) && alpha.GetWidth() == colour.GetWidth();
        picture.width = static_cast<int>(colour.GetWidth());
        picture.height = static_cast<int>(colour.GetHeight());
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const Pixel p = colour.Row(y)[x];
                // The weight is read from the top five bits of the green field: 0x07C0 >> 6 is 31,
                // which gives 1.0, and 0x0400 >> 6 is 16, about 0.52.
                const double weight = hasAlpha ? ((alpha.Row(y)[x] >> 6) & 0x1F) / 31.0 : 1.0;
                // Red and blue have five bits and green has six, hence the different divisors:
                // 0xF800 becomes pure red (1, 0, 0).
                picture.pixels.push_back(
                    {((p >> 11) & 0x1F) / 31.0, ((p >> 5) & 0x3F) / 63.0, (p & 0x1F) / 31.0, weight});
            }
        }
        return picture;
    }

private:
    static constexpr unsigned COLOUR = 0x101;
    static constexpr unsigned ALPHA = 0x102;

    bool Decode(const std::string& member, unsigned flags, KitSurface& surface)
    {
        ArchiveMemberStream stream;
        // The name is widened character by character, which is right for ASCII names only. The
        // stream is local, so the surface must be filled before this returns.
        return opened && SUCCEEDED(stream.Open(&archive, std::wstring(member.begin(), member.end()).c_str())) &&
               SUCCEEDED(surface.LoadFromMember(flags, &stream));
    }

    ResourceArchive archive;
    KitContext context;
    bool opened = false;
};

using ColourMatrix = std::array<std::array<double, 3>, 3>;

struct Lab {
    double l = 0, a = 0, b = 0;

    // Distance from the grey axis: 0 for a neutral grey, larger for stronger colours.
    double Chroma() const { return std::hypot(a, b); }
};

// The sRGB transfer curve undone: linear near black, a power above 0.04045.
inline double LinearComponent(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The two branches meet at the threshold, where both give 24/116, about 0.207, so dark colours
// cause no jump.
inline double LabCurve(double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; }

// sRGB to CIELAB (D65), seen through a matrix on linear RGB (a colour-vision simulation, or none).
inline Lab ToLab(double r, double g, double b, const ColourMatrix& vision = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}})
{
    const double lin[3] = {LinearComponent(r), LinearComponent(g), LinearComponent(b)};
    double seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(vision[i][0] * lin[0] + vision[i][1] * lin[1] + vision[i][2] * lin[2], 0.0, 1.0);
    // Dividing by the D65 white point makes white come out as 1 on each axis: 0.4124 + 0.3576 +
    // 0.1805 = 0.9505, over 0.95047. White therefore has lightness 100 and almost no a or b.
    const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
    const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
    const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
    const double fx = LabCurve(x), fy = LabCurve(y), fz = LabCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Straight-line distance in CIELAB; black and white are about 100 apart.
inline double Apart(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

// The mean CIELAB colour of the fully opaque pixels inside a rectangle of the pictures.
inline Lab MeanLab(const std::vector<Picture>& pictures, const ColourMatrix& vision, int x0 = 0, int y0 = 0,
                   int x1 = 1 << 20, int y1 = 1 << 20)
{
    Lab sum;
    int count = 0;
    for (const Picture& picture : pictures) {
        // The rectangle is cut to each picture, with x1 and y1 exclusive, so the huge defaults
        // simply mean the whole picture.
        for (int y = std::max(0, y0); y < std::min(picture.height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(picture.width, x1); ++x) {
                const PicturePixel& p = picture.At(x, y);
                // Partly transparent pixels would show a colour that is later blended with the
                // background. A full weight is 31/31.0, exactly 1.0, so the comparison does not
                // lose opaque pixels.
                if (p.alpha < 1.0)
                    continue;
                const Lab lab = ToLab(p.r, p.g, p.b, vision);
                sum.l += lab.l;
                sum.a += lab.a;
                sum.b += lab.b;
                ++count;
            }
        }
    }
    // With no opaque pixel the result is all zeros, which looks the same as black.
    if (count == 0)
        return sum;
    // The mean is taken over pixels, not pictures, so larger pictures weigh more.
    return {sum.l / count, sum.a / count, sum.b / count};
}
