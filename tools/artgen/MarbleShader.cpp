/*
 * Draws a marble by casting sample points onto a unit sphere. Draw turns each screen position into
 * a surface normal, rotates a copy of it into the marble's own frame and asks BodyColour for the
 * motif there. Light then shades that colour with the unrotated normal, which is why the highlight
 * stays still while the pattern moves. The lit samples are averaged into one pixel, with the share
 * that hit the sphere as its coverage. No state is kept between calls.
 */
#include "MarbleShader.h"

#include <algorithm>
#include <cmath>

namespace {

struct Vec {
    double x, y, z;
};

// The vector must not be zero, since its length is the divisor.
Vec Unit(Vec v)
{
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return Vec{v.x / n, v.y / n, v.z / n};
}

double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Axes tilted away from both roll axes, so every motif visibly turns in both sprite sets.
const Vec kTiltA = Unit({0.62, 0.48, 0.62});
// The three axes are nearly at right angles to one another (A·B is about 0, A·C about 0.05), so
// they serve as a tilted coordinate frame for the motifs.
const Vec kTiltB = Unit({-0.55, 0.80, -0.07});
const Vec kTiltC = Unit({0.56, 0.35, -0.75});

// Cosine of the angle to the closest axis. The absolute value counts both ends of an axis, so
// three axes give six spots.
double NearestAxis(Vec p)
{
    return std::max({std::fabs(Dot(p, kTiltA)), std::fabs(Dot(p, kTiltB)), std::fabs(Dot(p, kTiltC))});
}

// Expects h from 0 to 1 and returns a fully saturated colour: 0 gives red, 1/3 green, 2/3 blue,
// and 1 is red again.
Rgb Hue(double h)
{
    const double r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.0, 1.0);
    const double g = std::clamp(2 - std::fabs(h * 6 - 2), 0.0, 1.0);
    const double b = std::clamp(2 - std::fabs(h * 6 - 4), 0.0, 1.0);
    return Rgb{r, g, b};
}

}  // namespace

// Expects a unit vector, because the thresholds below are cosines: a dot product near 0 is the
// equator around an axis, near 1 its pole.
Rgb MarbleShader::BodyColour(const GameColour& colour, double x, double y, double z)
{
    const Vec p{x, y, z};
    const Rgb base = colour.base, accent = colour.accent;
    switch (colour.motif) {
    case Motif::Band: return std::fabs(Dot(p, kTiltA)) < 0.30 ? accent : base;
    // 0.90 is the cosine of about 26 degrees, which is the angular radius of a spot.
    case Motif::Spots: return NearestAxis(p) > 0.90 ? accent : base;
    case Motif::Cross: return (std::fabs(Dot(p, kTiltA)) < 0.16 || std::fabs(Dot(p, kTiltB)) < 0.16) ? accent : base;
    case Motif::Dots: {
        static const Vec corners[4] = {Unit({1, 1, 1}), Unit({1, -1, -1}), Unit({-1, 1, -1}), Unit({-1, -1, 1})};
        for (const Vec& c : corners) {
            // Re-expresses the tetrahedron corner in the tilted frame. The test below takes no
            // absolute value, so each corner gives one dot and its opposite side stays plain.
            const Vec t{Dot(c, kTiltA), Dot(c, kTiltB), Dot(c, kTiltC)};
            if (Dot(p, t) > 0.84)
                return accent;
        }
        return base;
    }
    case Motif::Rings: {
        // The absolute value mirrors the ring, giving one on each side of the equator.
        const double d = std::fabs(Dot(p, kTiltB));
        return (d > 0.42 && d < 0.66) ? accent : base;
    }
    case Motif::Stripes: return std::sin(Dot(p, kTiltA) * 10.0) > 0.45 ? accent : base;
    case Motif::Rainbow: {
        const double u = Dot(p, kTiltB), v = Dot(p, kTiltC);
        if (std::fabs(Dot(p, kTiltA)) < 0.16)
            return Rgb{1, 1, 1};
        // Angle around the first tilt axis, scaled to 0 to 1 and then cut into six flat wedges. At
        // exactly 1 the hue is red, the same as at 0, so the seam does not show.
        const double h = (std::atan2(v, u) + M_PI) / (2 * M_PI);
        return Mix(Hue(std::floor(h * 6) / 6), Rgb{1, 1, 1}, 0.45);
    }
    case Motif::Sunburst:
        // Sixteen sectors around the marble's own z axis, odd ones in the accent. The extreme
        // angle yields 16, which is even like sector 0.
        return static_cast<int>(std::floor((std::atan2(y, x) + M_PI) / (2 * M_PI) * 16)) % 2 ? accent : base;
    }
    // Reached only by a motif value that has no case above.
    return base;
}

Rgb MarbleShader::Light(Rgb c, double nx, double ny, double nz, double gloss)
{
    static const Vec light = Unit({-0.55, -0.65, 0.75});
    // The light vector with 1 added to z, leaning it toward the viewer: the halfway direction used
    // for highlights.
    static const Vec half = Unit({-0.55, -0.65, 1.75});
    static const Vec bounce = Unit({0.6, 0.7, 0.35});
    const Vec n{nx, ny, nz};
    const double diffuse = std::max(0.0, Dot(n, light));
    const double fill = std::max(0.0, Dot(n, bounce));
    // The power of 70 keeps the highlight small and sharp; the power of 8 below spreads a faint
    // sheen around it.
    const double spec = std::pow(std::max(0.0, Dot(n, half)), 70) * gloss;
    const double sheen = std::pow(std::max(0.0, Dot(n, half)), 8) * 0.18 * gloss;
    // A point that neither light reaches keeps 30% of its colour. One facing the main light gets
    // 0.30 + 0.80 = 1.10, hence the cap at 1 on return.
    const double k = 0.30 + 0.80 * diffuse + 0.22 * fill;
    return Rgb{std::min(1.0, c.r * k + spec + sheen), std::min(1.0, c.g * k + spec + sheen),
               std::min(1.0, c.b * k + spec + sheen)};
}

void MarbleShader::Draw(Canvas& canvas, double cx, double cy, double radius, const GameColour& colour, Roll roll)
{
    constexpr int kSamples = 4;
    const double ca = std::cos(roll.angle), sa = std::sin(roll.angle);
    canvas.BeginPixels();
    const int x0 = static_cast<int>(std::floor(cx - radius)), x1 = static_cast<int>(std::ceil(cx + radius));
    const int y0 = static_cast<int>(std::floor(cy - radius)), y1 = static_cast<int>(std::ceil(cy + radius));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            double r = 0, g = 0, b = 0;
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid inside the pixel, at offsets
                    // 0.125, 0.375, 0.625 and 0.875, measured in radii from the marble's centre.
                    const double nx = (px + (sx + 0.5) / kSamples - cx) / radius;
                    const double ny = (py + (sy + 0.5) / kSamples - cy) / radius;
                    const double rr = nx * nx + ny * ny;
                    // Outside the disc there is no surface, and the square root below needs a
                    // positive remainder.
                    if (rr >= 1.0)
                        continue;
                    const double nz = std::sqrt(1.0 - rr);
                    double bx = nx, by = ny, bz = nz;
                    // Rotates the normal back into the marble's frame. The body point that faces
                    // the viewer at angle 0 appears at ny = sin(angle), so a growing angle carries
                    // the pattern down the screen, or to the right in the other branch.
                    if (roll.down) {
                        by = ny * ca - nz * sa;
                        bz = ny * sa + nz * ca;
                    } else {
                        bx = nx * ca - nz * sa;
                        bz = nx * sa + nz * ca;
                    }
                    const Rgb lit = Light(BodyColour(colour, bx, by, bz), nx, ny, nz, 1.0);
                    r += lit.r;
                    g += lit.g;
                    b += lit.b;
                    ++inside;
                }
            }
            if (inside == 0)
                continue;
            // The colour is averaged over the hits alone and the misses go into coverage. With 4
            // of 16 samples inside, the pixel has its full colour at 0.25, so the rim does not
            // darken.
            canvas.Put(px, py, Rgb{r / inside, g / inside, b / inside},
                       inside / static_cast<double>(kSamples * kSamples));
        }
    }
    canvas.EndPixels();
}
