/*
 * Paints the pictures of the extras with cairo, one fresh canvas per picture, layer over layer
 * from back to front. Make runs the painters in turn; most of them end in Add, which flattens the
 * canvas and passes it to the sink, while the shadow and the hint go to the sink directly. Shapes
 * share one pattern: build a path, stroke it wide and dark with a preserving call, then fill or
 * stroke it again on top. A plain fill or stroke clears the path, so the next shape starts empty.
 */
#include "ExtraArt.h"

#include "MarbleShader.h"
#include "Paint.h"
#include "Palette.h"
#include "StoneArt.h"

#include <cmath>

namespace {

constexpr double C = ExtraArt::kCentre;

// A round metal plate the smaller extras sit on.
void Plate(cairo_t* cr, double r, Rgb colour)
{
    // The light circle sits up and to the left, so the plate looks lit from there: for r = 19 it
    // is 5.7 pixels off centre both ways. It stays wholly inside the outer circle, so the gradient
    // covers the whole disc.
    cairo_pattern_t* p = cairo_pattern_create_radial(C - r * 0.3, C - r * 0.3, r * 0.1, C, C, r);
    const Rgb light = Lighter(colour, 0.4), dark = Darker(colour, 0.5);
    cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_arc(cr, C, C, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // Drops only this function's reference; the context holds its own since cairo_set_source.
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, 1.5);
    Paint::Source(cr, Darker(colour, 0.7));
    cairo_stroke(cr);
}

// The colour's marble in miniature, so gates and painters say which colour they take.
void Token(Canvas& canvas, const GameColour& colour, double r) { MarbleShader::Draw(canvas, C, C, r, colour, Roll{}); }

}  // namespace

void ExtraArt::Add(const std::string& member, Canvas& canvas)
{
    canvas.Flatten(StoneArt::Slab(), 0.4);
    sink_.Add(member, canvas);
}

void ExtraArt::Make()
{
    MakeSpring();
    MakeBomb();
    MakeDirection();
    MakeTeleport();
    // Gates come red, green, yellow, blue, pink, silver.
    static const struct {
        const char* member;
        // An index for Palette::Colour. It does not follow the order of the list: the third gate
        // takes 3 and the fourth takes 2.
        int colour;
    } kGates[] = {{"/elements/extra/extra_engedRed.png", 0},  {"/elements/extra/extra_engedGre.png", 1},
                  {"/elements/extra/extra_engedYel.png", 3},  {"/elements/extra/extra_engedBlue.png", 2},
                  {"/elements/extra/extra_engedPink.png", 4}, {"/elements/extra/extra_engedSilver.png", 5}};
    for (const auto& gate : kGates)
        MakeGate(gate.member, Palette::Colour(gate.colour));
    // File names come from the palette's own words, so a colour added there gets a painter by
    // itself, whereas a gate needs a row in the table above.
    for (int c = 0; c < Palette::kColours; ++c) {
        const GameColour& colour = Palette::Colour(c);
        MakePainter("/elements/extra/extra_fest_" + std::string(colour.word) + ".png", colour);
    }
    MakeGravitron();
    MakeShadow();
    MakeHint();
}

void ExtraArt::MakeSpring()
{
    Canvas canvas(kSize, kSize, true);
    cairo_t* cr = canvas.Cr();
    Plate(cr, 19, Hex(0x5A5E66));
    // A coil seen from above, wound out from the middle.
    for (double a = 0; a < 6 * M_PI; a += 0.05) {
        // Three turns, the radius growing from 4 to about 18, just inside the plate's 19. Turns
        // lie 2 * pi * 0.75, about 4.7 pixels apart, so the plate shows between strokes 3.2 wide.
        const double r = 4 + a * 0.75;
        cairo_line_to(cr, C + r * std::cos(a), C + r * std::sin(a));
    }
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::Source(cr, Hex(0x1E2024));
    cairo_stroke_preserve(cr);
    // The narrower light stroke leaves 0.6 pixels of the dark one showing on each side.
    cairo_set_line_width(cr, 2);
    Paint::Source(cr, Hex(0xE8ECF2));
    cairo_stroke(cr);
    cairo_arc(cr, C, C, 4, 0, 2 * M_PI);
    Paint::Source(cr, Hex(0xF04A2A));
    cairo_fill(cr);
    Add("/elements/extra/extra_rugo.png", canvas);
}

void ExtraArt::MakeBomb()
{
    Canvas canvas(kSize, kSize, true);
    cairo_t* cr = canvas.Cr();
    Paint::GlossyBall(cr, C, C + 2, 15, Hex(0x2A2A30));
    // Fuse cap and a burning fuse.
    cairo_rectangle(cr, C + 6, C - 15, 8, 6);
    Paint::Source(cr, Hex(0x8A8A90));
    cairo_fill(cr);
    // The fuse runs from the top of the cap to a pixel below the spark's centre, so the stars
    // drawn next hide its end.
    cairo_move_to(cr, C + 10, C - 15);
    cairo_curve_to(cr, C + 12, C - 21, C + 17, C - 20, C + 17, C - 24);
    cairo_set_line_width(cr, 2);
    Paint::Source(cr, Hex(0xC8A060));
    cairo_stroke(cr);
    Paint::Star(cr, C + 17, C - 25, 6, 2.5, 6, 0.3);
    Paint::Source(cr, Hex(0xFFD23A));
    cairo_fill(cr);
    Paint::Star(cr, C + 17, C - 25, 3, 1.2, 6, 0);
    Paint::Source(cr, Rgb{1, 1, 1});
    cairo_fill(cr);
    Add("/elements/extra/extra_bomba.png", canvas);
}

// Only adds a closed path; the caller strokes and fills it. At scale 1 it reaches 14 up, 13 down
// and 11 to each side of the centre.
void ExtraArt::DrawArrow(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx, cy - 14 * s);
    cairo_line_to(cr, cx + 11 * s, cy - 1 * s);
    cairo_line_to(cr, cx + 4.5 * s, cy - 1 * s);
    cairo_line_to(cr, cx + 4.5 * s, cy + 13 * s);
    cairo_line_to(cr, cx - 4.5 * s, cy + 13 * s);
    cairo_line_to(cr, cx - 4.5 * s, cy - 1 * s);
    cairo_line_to(cr, cx - 11 * s, cy - 1 * s);
    cairo_close_path(cr);
}

void ExtraArt::MakeDirection()
{
    Canvas canvas(kSize, kSize, true);
    cairo_t* cr = canvas.Cr();
    Plate(cr, 19, Hex(0x2E4A6E));
    DrawArrow(cr, C, C, 1.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.5);
    Paint::Source(cr, Hex(0x10161E));
    cairo_stroke_preserve(cr);
    // The gradient's ends match the arrow's tip and foot at scale 1. The fill hides the inner half
    // of the outline, leaving about 1.25 pixels outside.
    Paint::VerticalGradient(cr, C - 14, C + 13, Hex(0xFFF6C0), Hex(0xFFA020));
    cairo_fill(cr);
    Add("/elements/extra/extra_iranyito.png", canvas);
}

void ExtraArt::MakeTeleport()
{
    Canvas canvas(kSize, kSize, true);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* p = cairo_pattern_create_radial(C, C, 2, C, C, 20);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.55, 0.85, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 0.8, 0.25, 0.15, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.10, 0.05, 0.25);
    cairo_arc(cr, C, C, 20, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Spiral arms drawn into the portal.
    for (int arm = 0; arm < 3; ++arm) {
        for (double t = 0; t < 1; t += 0.02) {
            // Arms start a third of a turn apart, and each sweeps 4.2 radians, about 240 degrees,
            // while its radius grows from 3 towards 19.
            const double a = arm * 2 * M_PI / 3 + t * 4.2, r = 3 + t * 16;
            cairo_line_to(cr, C + r * std::cos(a), C + r * std::sin(a));
        }
        cairo_set_line_width(cr, 2.2);
        Paint::Source(cr, Hex(0xE8F6FF), 0.85);
        // Stroking inside the loop empties the path, so the next arm's first cairo_line_to starts
        // afresh instead of joining this arm's end.
        cairo_stroke(cr);
    }
    // The rim comes last, to cover the outer ends of the arms.
    cairo_arc(cr, C, C, 20, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2.5);
    Paint::Source(cr, Hex(0x9BE6FF));
    cairo_stroke(cr);
    Add("/elements/extra/extra_teleport.png", canvas);
}

void ExtraArt::MakeGate(const std::string& member, const GameColour& colour)
{
    Canvas canvas(kSize, kSize, true);
    cairo_t* cr = canvas.Cr();
    // A square frame in the gate's colour, open in the middle for the token.
    Paint::RoundedRect(cr, C - 19, C - 19, 38, 38, 7);
    // Both squares belong to one path, so the even-odd rule leaves the inner one open and the
    // frame 7 pixels wide.
    Paint::RoundedRect(cr, C - 12, C - 12, 24, 24, 5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Paint::VerticalGradient(cr, C - 19, C + 19, Lighter(colour.base, 0.35), Darker(colour.base, 0.35));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    Paint::Source(cr, Darker(colour.base, 0.7));
    cairo_stroke(cr);
    // Studs on the frame's corners.
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the side and bit 1 the height: i = 2 gives (27.5, 58.5), bottom left.
        // 15.5 is midway between the frame's edges at 12 and 19.
        const double x = C + ((i & 1) ? 15.5 : -15.5), y = C + ((i & 2) ? 15.5 : -15.5);
        Paint::GlossyBall(cr, x, y, 2.5, Hex(0xD0D4DA));
    }
    // Backs the opening before the token goes on; a token of radius 9 leaves 3 pixels of it on
    // each side.
    cairo_rectangle(cr, C - 12, C - 12, 24, 24);
    Paint::Source(cr, Hex(0x18181C), 0.85);
    cairo_fill(cr);
    Token(canvas, colour, 9);
    Add(member, canvas);
}

void ExtraArt::MakePainter(const std::string& member, const GameColour& colour)
{
    Canvas canvas(kSize, kSize, true);
    cairo_t* cr = canvas.Cr();
    // A splash of wet paint with droplets round it.
    const int lobes = 9;
    for (int i = 0; i <= lobes * 8; ++i) {
        const double a = i * 2 * M_PI / (lobes * 8);
        // The radius stays between 10.5 and 21.5. Both waves fit a whole number of times into the
        // circle, so the last point falls on the first and the outline closes without a step.
        const double r = 16 + 4 * std::sin(a * lobes) + 1.5 * std::sin(a * 4 + 1);
        cairo_line_to(cr, C + r * std::cos(a), C + r * std::sin(a));
    }
    cairo_close_path(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 1.3 + 0.4;
        // Without a new sub-path, cairo_arc would draw a line from the previous droplet to this
        // one.
        cairo_new_sub_path(cr);
        cairo_arc(cr, C + 22 * std::cos(a), C + 22 * std::sin(a), 2 + (i % 2), 0, 2 * M_PI);
    }
    cairo_set_line_width(cr, 2);
    Paint::Source(cr, Darker(colour.base, 0.6));
    cairo_stroke_preserve(cr);
    Paint::VerticalGradient(cr, C - 20, C + 20, Lighter(colour.base, 0.25), colour.base);
    cairo_fill(cr);
    // A brush laid across the splash.
    cairo_save(cr);
    cairo_translate(cr, C, C);
    // Turns the brush anticlockwise, so the handle points to the upper left and the bristles to
    // the lower right. The parts overlap by 2 pixels, each later one covering the end of the one
    // before.
    cairo_rotate(cr, -M_PI / 4);
    Paint::RoundedRect(cr, -3, -20, 6, 20, 2);
    Paint::Source(cr, Hex(0x8A5A2A));
    cairo_fill(cr);
    cairo_rectangle(cr, -4, -2, 8, 6);
    Paint::Source(cr, Hex(0xC8CCD2));
    cairo_fill(cr);
    Paint::RoundedRect(cr, -4, 4, 8, 9, 3);
    Paint::Source(cr, Darker(colour.base, 0.2));
    cairo_fill(cr);
    cairo_restore(cr);
    Token(canvas, colour, 7);
    Add(member, canvas);
}

void ExtraArt::MakeGravitron()
{
    Canvas canvas(kSize, kSize, true);
    cairo_t* cr = canvas.Cr();
    Plate(cr, 20, Hex(0x4A2078));
    Paint::Glow(cr, C, C, 18, Rgb{0.85, 0.5, 1.0}, 0.7);
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, C, C);
        cairo_rotate(cr, i * M_PI / 3);
        cairo_scale(cr, 19, 7);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The path keeps its stretched shape after the restore, but the pen is round again;
        // stroked under the 19 by 7 scale, the line would vary in width.
        cairo_restore(cr);
        cairo_set_line_width(cr, 1.6);
        Paint::Source(cr, Hex(0xD8B8FF), 0.9);
        cairo_stroke(cr);
    }
    // A radius of 8 covers the ellipses where they are narrowest, 7 from the centre, so the orbits
    // seem to pass behind the core.
    cairo_arc(cr, C, C, 8, 0, 2 * M_PI);
    Paint::Source(cr, Hex(0x06030C));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    Paint::Source(cr, Hex(0xFF9AF0));
    cairo_stroke(cr);
    Add("/elements/extra/extra_gravitron.png", canvas);
}

void ExtraArt::MakeShadow()
{
    Canvas canvas(47, 47, true);
    Paint::SoftShadow(canvas, 23.5, 23.5, 16, 5, 0.5);
    sink_.Add("/elements/extra_arnyek.png", canvas);
}

void ExtraArt::MakeHint()
{
    // Drawn with (32, 44) on the arrow's centre: a ring round the arrow's plate, clear of the
    // picture's edges, and a pointer above it.
    Canvas canvas(72, 84, true);
    cairo_t* cr = canvas.Cr();
    const Rgb hint = Hex(0xFFF27A);
    cairo_arc(cr, 32, 44, 23, 0, 2 * M_PI);
    Paint::HaloStroke(cr, hint, 3);
    // The pointer's tip faces down and stops 2 pixels above the ring's circle, whose top is at 44
    // - 23 = 21.
    cairo_move_to(cr, 32, 19);
    cairo_line_to(cr, 24, 9);
    cairo_line_to(cr, 29, 9);
    cairo_line_to(cr, 29, 3);
    cairo_line_to(cr, 35, 3);
    cairo_line_to(cr, 35, 9);
    cairo_line_to(cr, 40, 9);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::Source(cr, Rgb{0, 0, 0}, 0.5);
    cairo_stroke_preserve(cr);
    Paint::Source(cr, hint);
    cairo_fill(cr);
    sink_.Add("/elements/clickme_direction.png", canvas);
}
