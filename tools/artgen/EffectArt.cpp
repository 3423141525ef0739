/*
 * Draws the short effect animations and the trapdoor images. Each frame gets its own transparent
 * canvas, and its sizes, angles and opacity are worked out from the frame number alone, so no
 * frame builds on the one before; the canvas then goes to the sink. Values that must stay put
 * between frames, such as a spark's direction, come from noise with a fixed seed. Explosion files
 * are numbered from 0, the other animations from 1.
 */
#include "EffectArt.h"

#include "Noise.h"
#include "Paint.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

namespace {

// Fast at first and slowing to a stop: 0.5 gives 0.75, while 0 and 1 map to themselves.
double Ease(double t) { return 1 - (1 - t) * (1 - t); }

// A wobbly round splash outline of `lobes` bumps.
void Splash(cairo_t* cr, double cx, double cy, double r, int lobes, double wobble, unsigned seed)
{
    const Noise noise(seed);
    const int steps = 96;
    for (int i = 0; i <= steps; ++i) {
        const double a = i * 2 * M_PI / steps;
        // The whole number of lobes and the wrapped noise index land the last point on the first,
        // so the outline closes. The path is left for the caller to fill or stroke.
        const double bump = std::sin(a * lobes + noise.Hash(1, 1) * 6) * 0.6 + (noise.Smooth(i % steps, 0, 7) - 0.5);
        const double rr = r * (1 + wobble * bump);
        if (i == 0) {
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        } else {
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

}  // namespace

void EffectArt::Make()
{
    MakeExplosion("/particle/explosion/expl64_01_0000.png", 18, 64, 64, 32, 32, 30, 1.0);
    // Drawn at (marble x - 19, 40): the marble on the rail is centred at (32.5, 26.5) of the frame,
    // 13 pixels above the frame's foot, so the burst spreads along the rail rather than down.
    MakeExplosion("/particle/timeout/expl_0000.png", 8, 64, 40, 32.5, 26.5, 20, 0.55);
    MakeGravitron();
    MakeTeleport();
    MakePaintBlots();
    MakeGemEffect();
    MakeTrapdoors();
}

void EffectArt::MakeExplosion(const std::string& first, int frames, int w, int h, double cx, double cy, double radius,
                              double squash)
{
    // Shared by all frames, so spark i keeps its direction and only moves outwards. There must be
    // at least two frames, since t divides by frames - 1.
    const Noise noise(17);
    for (int f = 0; f < frames; ++f) {
        Canvas canvas(w, h, true);
        cairo_t* cr = canvas.Cr();
        // A squashed burst is an ellipse: its height is the width times the squash.
        cairo_translate(cr, 0, cy * (1 - squash));
        // With the shift before it this maps y to cy * (1 - squash) + y * squash, which leaves cy
        // in place: for 26.5 and 0.55, 11.925 + 14.575 = 26.5.
        cairo_scale(cr, 1, squash);
        const double t = f / double(frames - 1);
        const double fade = t < 0.6 ? 1.0 : 1 - (t - 0.6) / 0.4;
        // Smoke, then the fireball, then the white-hot core early on.
        Paint::Glow(cr, cx, cy, radius * (0.4 + 0.6 * Ease(t)), Hex(0x3A3634), 0.7 * fade);
        // The fireball reaches full size at t 0.625, about when the fading begins; the core's heat
        // is gone by t 0.77.
        const double fire = radius * (0.25 + 0.75 * Ease(std::min(1.0, t * 1.6)));
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, fire);
        const double heat = std::max(0.0, 1 - t * 1.3);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, heat);
        cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 0.85, 0.2, 0.95 * fade);
        cairo_pattern_add_color_stop_rgba(p, 0.7, 0.95, 0.35, 0.05, 0.8 * fade);
        // Alpha 0 at the rim also holds beyond it, because a cairo gradient extends its last
        // colour by default; where the outline bulges past the radius, nothing shows.
        cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.1, 0.0, 0);
        // The seed moves on with the frame, so the fire's edge flickers.
        Splash(cr, cx, cy, fire, 7, 0.12, 5 + f);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Sparks flying out.
        for (int i = 0; i < 12; ++i) {
            const double a = noise.Hash(i, 0) * 2 * M_PI;
            const double d = radius * (0.3 + 0.7 * noise.Hash(i, 1)) * Ease(t) * 1.1;
            const double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
            cairo_arc(cr, x, y, std::max(0.6, 2.2 * (1 - t)), 0, 2 * M_PI);
            Paint::Source(cr, Hex(0xFFE070), fade);
            cairo_fill(cr);
        }
        sink_.Add(ArtSink::Numbered(first, f), canvas);
    }
}

void EffectArt::MakeGravitron()
{
    for (int f = 0; f < 17; ++f) {
        Canvas canvas(80, 80, true);
        cairo_t* cr = canvas.Cr();
        const double t = f / 16.0;
        // The swirl shrinks from 38 to 9.5 pixels. The half-frame offset keeps fade above zero at
        // both ends, about 0.09 in the first and last frames, with the peak at frame 8.
        const double reach = 38 * (1 - 0.75 * t), fade = std::sin((f + 0.5) / 17.0 * M_PI);
        Paint::Glow(cr, 40, 40, reach, Hex(0x6020A0), 0.55 * fade);
        // Arms wind inward as the swirl swallows.
        for (int arm = 0; arm < 4; ++arm) {
            // The limit just above 1 makes sure of the final point despite rounding in the
            // repeated 0.025 steps.
            for (double s = 0; s <= 1.0001; s += 0.025) {
                const double a = arm * M_PI / 2 + t * 5 + s * 3.4;
                const double r = reach * (1 - s) + 2;
                // With no current point this acts as a move, and the stroke after each arm empties
                // the path, so the arms are not joined to each other.
                cairo_line_to(cr, 40 + r * std::cos(a), 40 + r * std::sin(a));
            }
            cairo_set_line_width(cr, 3 * (1 - 0.5 * t));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            Paint::Source(cr, Hex(0xE0C0FF), 0.8 * fade);
            cairo_stroke(cr);
        }
        // Drawn last, so the dark core covers the inner arm ends, which stop 2 pixels from the
        // centre.
        cairo_arc(cr, 40, 40, 5 + 4 * t, 0, 2 * M_PI);
        Paint::Source(cr, Hex(0x080410), fade);
        cairo_fill(cr);
        sink_.Add(ArtSink::Numbered("/particle/gravitron/gravitron_01.png", f + 1), canvas);
    }
}

void EffectArt::MakeTeleport()
{
    const Noise noise(23);
    for (int f = 0; f < 17; ++f) {
        Canvas canvas(80, 80, true);
        cairo_t* cr = canvas.Cr();
        const double t = f / 16.0;
        const double flash = std::sin((f + 0.5) / 17.0 * M_PI);
        Paint::Glow(cr, 40, 40, 20 + 18 * t, Hex(0xBFF4FF), 0.8 * flash);
        for (int ring = 0; ring < 3; ++ring) {
            // Rings grow outwards and start again at the centre after 38 pixels. Halfway through,
            // the sums 19, 31 and 43 give radii 20, 32 and 6; the last frame has the same radii as
            // the first. Opacity falls with r, so a ring is nearly gone when it wraps.
            const double r = std::fmod(t * 38 + ring * 12, 38) + 1;
            cairo_arc(cr, 40, 40, r, 0, 2 * M_PI);
            cairo_set_line_width(cr, 2.5);
            Paint::Source(cr, Hex(0x58D8FF), flash * (1 - r / 40));
            cairo_stroke(cr);
        }
        for (int i = 0; i < 10; ++i) {
            const double a = noise.Hash(i, 2) * 2 * M_PI + t * 2;
            // The noise is fixed for each sparkle, so it drifts outwards on its own path while t *
            // 2 turns the whole set.
            const double d = 8 + 28 * noise.Hash(i, 3) * (0.3 + 0.7 * t);
            Paint::Star(cr, 40 + d * std::cos(a), 40 + d * std::sin(a), 3.5 * flash + 0.5, 1, 4, 0);
            Paint::Source(cr, Rgb{1, 1, 1}, flash);
            cairo_fill(cr);
        }
        sink_.Add(ArtSink::Numbered("/particle/teleport/teleport_01.png", f + 1), canvas);
    }
}

void EffectArt::MakePaintBlots()
{
    static const char* kFirst[] = {
        "/particle/painting/red/red_paca_01.png",   "/particle/painting/green/green_paca_01.png",
        "/particle/painting/blue/blue_paca_01.png", "/particle/painting/yellow/yello_paca_01.png",
        "/particle/painting/pink/pink_paca_01.png", "/particle/painting/silver/grey_paca_01.png"};
    const Noise noise(31);
    for (int c = 0; c < Palette::kColours; ++c) {
        const Rgb paint = Palette::Colour(c).base;
        for (int f = 0; f < 16; ++f) {
            Canvas canvas(64, 64, true);
            cairo_t* cr = canvas.Cr();
            // The splash spreads and settles; the last frame is the blot left on the track.
            const double t = f / 15.0;
            const double r = 6 + 16 * Ease(t);
            // The seed depends on the colour alone, so a blot keeps its character as it spreads
            // from radius 6 to 22 and its wobble eases from 0.28 to 0.17.
            Splash(cr, 32, 32, r, 8, 0.28 * (1 - 0.4 * t), 40 + c);
            Paint::Source(cr, Darker(paint, 0.35));
            cairo_set_line_width(cr, 1.5);
            // Stroked first, so the fill hides the line's inner half; the path is kept for that
            // fill.
            cairo_stroke_preserve(cr);
            cairo_pattern_t* p = cairo_pattern_create_radial(28, 27, 1, 32, 32, r * 1.2);
            const Rgb light = Lighter(paint, 0.35);
            cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
            cairo_pattern_add_color_stop_rgb(p, 1, paint.r, paint.g, paint.b);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            for (int i = 0; i < 7; ++i) {
                const double a = noise.Hash(i, c) * 2 * M_PI;
                const double d = r + 3 + 8 * noise.Hash(i, c + 9) * (1 - 0.5 * t);
                cairo_arc(cr, 32 + d * std::cos(a), 32 + d * std::sin(a), 1.5 + 1.5 * noise.Hash(i, 40), 0, 2 * M_PI);
                Paint::Source(cr, paint);
                cairo_fill(cr);
            }
            sink_.Add(ArtSink::Numbered(kFirst[c], f + 1), canvas);
        }
    }
}

void EffectArt::MakeGemEffect()
{
    for (int f = 0; f < 16; ++f) {
        Canvas canvas(64, 64, true);
        cairo_t* cr = canvas.Cr();
        const double t = f / 15.0;
        // Stays bright early and drops late: 0.75 at halfway, 0 in the last frame.
        const double fade = 1 - t * t;
        Paint::Glow(cr, 32, 32, 10 + 20 * t, Hex(0xFFF6C8), 0.7 * fade);
        Paint::Star(cr, 32, 32, 8 + 22 * Ease(t), 3 + 3 * t, 4, t * 0.8);
        Paint::Source(cr, Rgb{1, 1, 1}, fade);
        cairo_fill(cr);
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4 + 0.4;
            const double d = 6 + 24 * Ease(t);
            Paint::Star(cr, 32 + d * std::cos(a), 32 + d * std::sin(a), 3 * fade + 0.5, 1, 4, 0);
            Paint::Source(cr, Hex(0xFFE060), fade);
            cairo_fill(cr);
        }
        sink_.Add(ArtSink::Numbered("/particle/GEM_effect/gem_effect_01.png", f + 1), canvas);
    }
}

void EffectArt::MakeTrapdoors()
{
    // A hatch that shouts from the grey track: an amber rim round black-and-yellow leaves.
    const Rgb amber = Hex(0xF0A020), black = Hex(0x141210), hazard = Hex(0xF4CC18);
    {
        Canvas base(26, 26, true);
        cairo_t* cr = base.Cr();
        cairo_arc(cr, 13, 13, 12.5, 0, 2 * M_PI);
        Paint::Source(cr, Darker(amber, 0.45));
        cairo_fill(cr);
        cairo_arc(cr, 13, 13, 11.5, 0, 2 * M_PI);
        Paint::Source(cr, amber);
        cairo_fill(cr);
        Paint::Pit(cr, 13, 13, 10.5, black);
        sink_.Add("/trapdoor/csapoA_alap.png", base);
    }
    // Two leaves that part from the middle: lying flaps part up and down, standing flaps left and right.
    for (int standing = 0; standing < 2; ++standing) {
        for (int f = 0; f < 13; ++f) {
            Canvas canvas(26, 26, true);
            cairo_t* cr = canvas.Cr();
            // Each leaf travels the hole's full radius, 10.5 pixels, by frame 12. The left leaf's
            // edge then lies at x 2, beyond the hole's edge at 2.5, so both leaves are out of
            // sight.
            const double open = f / 12.0 * 10.5;
            cairo_arc(cr, 13, 13, 10.5, 0, 2 * M_PI);
            cairo_clip(cr);
            for (int leaf = 0; leaf < 2; ++leaf) {
                const double shift = (leaf == 0 ? -open : open);
                cairo_save(cr);
                if (standing) {
                    cairo_rectangle(cr, leaf == 0 ? 0 : 13.5, 0, 12.5, 26);
                    cairo_clip(cr);
                    cairo_translate(cr, shift, 0);
                    cairo_rectangle(cr, leaf == 0 ? 0 : 13.5, 0, 12.5, 26);
                    cairo_clip_preserve(cr);
                } else {
                    cairo_rectangle(cr, 0, leaf == 0 ? 0 : 13.5, 26, 12.5);
                    cairo_clip(cr);
                    cairo_translate(cr, 0, shift);
                    cairo_rectangle(cr, 0, leaf == 0 ? 0 : 13.5, 26, 12.5);
                    cairo_clip_preserve(cr);
                }
                Paint::VerticalGradient(cr, 0, 26, Lighter(black, 0.25), black);
                cairo_fill(cr);
                // Warning stripes along each leaf.
                for (int s = -3; s < 6; ++s) {
                    // Stripes 3 pixels wide, one every 6, lean at 45 degrees. They are drawn in
                    // the leaf's shifted coordinates and so travel with it, and the leaf's clip
                    // cuts them to shape.
                    const double x = s * 6;
                    cairo_move_to(cr, x, 26);
                    cairo_line_to(cr, x + 3, 26);
                    cairo_line_to(cr, x + 29, 0);
                    cairo_line_to(cr, x + 26, 0);
                    cairo_close_path(cr);
                }
                Paint::Source(cr, hazard);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            // The rim stroke covers radii 10.5 to 12.5, all outside the hole's clip, so without
            // this reset it would not show.
            cairo_reset_clip(cr);
            cairo_arc(cr, 13, 13, 11.5, 0, 2 * M_PI);
            cairo_set_line_width(cr, 2);
            Paint::Source(cr, amber);
            cairo_stroke(cr);
            const char* first = standing ? "/trapdoor/csapoA_allo_01.png" : "/trapdoor/csapoA_fekvo_01.png";
            sink_.Add(ArtSink::Numbered(first, f + 1), canvas);
        }
    }
}
