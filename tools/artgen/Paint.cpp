/*
 * Supplies the drawing tools shared by the art makers, on top of cairo. Some helpers only add to
 * the path or set the source and leave painting to the caller, others stroke the current path and
 * use it up, and SoftShadow and Stone write pixels directly between BeginPixels and EndPixels.
 * Text goes through UseFace both when measured and when drawn, so the two widths agree.
 */
#include "Paint.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>

namespace {

// Fills the circle with the pattern and releases the pattern.
void FillCircle(cairo_t* cr, double cx, double cy, double r, cairo_pattern_t* pattern)
{
    // The arc joins on to any path already open, so callers should arrive with an empty one.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

}  // namespace

// Stores the face pointer without taking a reference, so the face must outlive the style.
TextStyle Paint::Style(cairo_font_face_t* face, double size, uint32_t top, uint32_t bottom, double outlineWidth,
                       double shadowOffset)
{
    TextStyle style;
    style.face = face;
    style.size = size;
    style.top = Hex(top);
    style.bottom = Hex(bottom);
    style.outline = Hex(0x0A0C10);
    style.outlineWidth = outlineWidth;
    style.shadowOffset = shadowOffset;
    return style;
}

void Paint::Glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    // Both stops have the same colour and only the alpha falls, so the glow fades without a dark
    // fringe.
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    FillCircle(cr, cx, cy, r, p);
}

void Paint::Pit(cairo_t* cr, double cx, double cy, double r, Rgb floor)
{
    // The inner circle is shifted up and to the left, which moves the darkest part of the floor
    // that way; the last 15% brightens into a rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.1, cy - r * 0.1, r * 0.2, cx, cy, r);
    const Rgb deep = Darker(floor, 0.5), edge = Lighter(floor, 0.25);
    cairo_pattern_add_color_stop_rgb(p, 0, deep.r, deep.g, deep.b);
    cairo_pattern_add_color_stop_rgb(p, 0.85, floor.r, floor.g, floor.b);
    cairo_pattern_add_color_stop_rgb(p, 1, edge.r, edge.g, edge.b);
    FillCircle(cr, cx, cy, r, p);
}

// Expects the path to be set and clears it. The black pass is 2 wider, so one pixel of halo shows
// on each side.
void Paint::HaloStroke(cairo_t* cr, Rgb colour, double width)
{
    cairo_set_line_width(cr, width + 2);
    Source(cr, Rgb{0, 0, 0}, 0.45);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, width);
    Source(cr, colour);
    cairo_stroke(cr);
}

void Paint::Source(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Adds a closed outline to the path without painting it. The radius is capped at half the shorter
// side, so a 100 x 10 box asked for 14 gets 5 and round ends.
void Paint::RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path, a line would run from the previous point to the first corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Sets the source only. The y values are in the coordinates in force now, and beyond y0 and y1 the
// end colours simply continue.
void Paint::VerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void Paint::Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between outer and inner, half a point apart: 36 degrees for a
        // five-pointed star. Taking off a quarter turn puts the first tip at the top when turn is
        // 0.
        const double a = turn + i * M_PI / points - M_PI / 2;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Paint::GlossyBall(cairo_t* cr, double cx, double cy, double r, Rgb c)
{
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    const Rgb light = Lighter(c, 0.45), dark = Darker(c, 0.55);
    cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(body, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
    FillCircle(cr, cx, cy, r, body);

    // The shine is transparent from 0.45r outward, so filling the whole ball with it changes only
    // the spot at the upper left.
    cairo_pattern_t* shine =
        cairo_pattern_create_radial(cx - r * 0.38, cy - r * 0.42, 0, cx - r * 0.38, cy - r * 0.42, r * 0.45);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    FillCircle(cr, cx, cy, r, shine);
}

void Paint::SoftShadow(Canvas& canvas, double cx, double cy, double radius, double softness, double strength)
{
    canvas.BeginPixels();
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Runs from 1 at radius - softness to 0 at radius + softness, so softness must be
            // above zero. With radius 10 and softness 3, full strength lasts to 7 pixels, half is
            // left at 10 and nothing at 13.
            double t = (radius + softness - d) / (2 * softness);
            t = std::clamp(t, 0.0, 1.0);
            t = t * t * (3 - 2 * t);
            if (t > 0)
                canvas.Blend(x, y, Rgb{0, 0, 0}, t * strength);
        }
    }
    canvas.EndPixels();
}

void Paint::Stone(Canvas& canvas, int x0, int y0, int w, int h, Rgb base, unsigned seed, double grain)
{
    // Noise is sampled at canvas coordinates, so neighbouring areas with the same seed join
    // without a seam.
    const Noise noise(seed);
    canvas.BeginPixels();
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const double broad = noise.Fractal(x, y, 24, 4) - 0.5;
            const double fine = noise.Hash(x, y) - 0.5;
            // The two noises shift the brightness by at most 0.175 and 0.06 times the grain; at
            // grain 0.9 the factor stays within about 0.79 to 1.21.
            const double k = 1.0 + broad * 0.35 * grain + fine * 0.12 * grain;
            canvas.Put(x, y, Scale(base, k), 1.0);
        }
    }
    canvas.EndPixels();
}

void Paint::Bevel(cairo_t* cr, double width, double strength)
{
    cairo_save(cr);
    cairo_set_line_width(cr, width);
    // The first stroke clears the path, so a copy is kept for the second.
    cairo_path_t* path = cairo_copy_path(cr);
    // The sign decides which tone comes first: white then black when positive, black then white
    // otherwise. The size of strength sets the opacity, 0.5 at a strength of 1.
    const double first = strength > 0 ? 1.0 : 0.0, alpha = 0.5 * std::fabs(strength);
    cairo_translate(cr, -width / 3, -width / 3);
    cairo_set_source_rgba(cr, first, first, first, alpha);
    cairo_stroke(cr);
    cairo_translate(cr, width * 2 / 3, width * 2 / 3);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 1 - first, 1 - first, 1 - first, alpha);
    cairo_stroke(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);
}

// Turning hinting off keeps glyph shapes and advances from snapping to whole pixels. The font
// settings stay in the context, so both callers wrap this in save and restore.
void Paint::UseFace(cairo_t* cr, const TextStyle& style)
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_face(cr, style.face);
    cairo_set_font_size(cr, style.size);
}

// Takes the current path as the groove's centre line and leaves the path empty. The layers are
// stroked from widest to narrowest, each leaving the edge of the one before visible: a width of 40
// gives 48, 46, 42, 40, 35 and 24. The width should exceed 16 for the innermost layer to appear.
void Paint::Groove(cairo_t* cr, double width, Rgb rim, Rgb floor)
{
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const struct {
        double widen, dx, dy;
        Rgb colour;
        double alpha;
    } layers[] = {
        {8, 0, 0, Darker(rim, 0.35), 1},    // outer edge of the rim
        {6, 0, 0, rim, 1},                  // coloured rim
        {2, 0, 0, Lighter(rim, 0.35), 1},   // the rim's lit lip
        {0, 0, 0, Darker(floor, 0.45), 1},  // the groove's shaded wall
        {-5, 1.5, 1.5, floor, 1},           // the floor, lit from the top left
        {-16, 2.5, 2.5, Lighter(floor, 0.25), 0.6},
    };
    for (const auto& layer : layers) {
        // The shift applies only while the path is appended, and is undone before the pen is set,
        // so offsets do not add up from layer to layer.
        cairo_save(cr);
        cairo_translate(cr, layer.dx, layer.dy);
        cairo_append_path(cr, path);
        cairo_restore(cr);
        cairo_set_line_width(cr, width + layer.widen);
        Source(cr, layer.colour, layer.alpha);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_path_destroy(path);
}

double Paint::TextWidth(cairo_t* cr, const TextStyle& style, const std::string& text)
{
    cairo_save(cr);
    UseFace(cr, style);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    // The outline reaches half its width beyond the letters at either end, which adds one full
    // width.
    return e.x_advance + style.outlineWidth;
}

double Paint::TextLeft(cairo_t* cr, const TextStyle& style, const std::string& text, double x, double baseline,
                       double maxWidth)
{
    cairo_save(cr);
    UseFace(cr, style);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    const double natural = e.x_advance + style.outlineWidth;
    // Text that is too wide is narrowed but keeps its height: 300 into 240 gives 0.8. Text that
    // fits is never stretched.
    const double squeeze = natural > maxWidth ? maxWidth / natural : 1.0;
    cairo_translate(cr, x + style.outlineWidth / 2, baseline);
    cairo_scale(cr, squeeze, 1.0);
    if (style.shadowOffset > 0) {
        cairo_save(cr);
        // The horizontal scale would shrink the offset too, so it is divided out first: 2 / 0.8 =
        // 2.5, which lands as 2 on the canvas.
        cairo_translate(cr, style.shadowOffset / squeeze, style.shadowOffset);
        cairo_move_to(cr, 0, 0);
        cairo_text_path(cr, text.c_str());
        cairo_set_source_rgba(cr, 0, 0, 0, style.shadowAlpha);
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, style.outlineWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        Source(cr, style.outline);
        cairo_set_line_width(cr, style.outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The outline goes under the fill, which then covers its inner half, so the letters keep
        // their full weight.
        cairo_stroke_preserve(cr);
    }
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // The baseline is y 0 here and letters rise into negative y. The blend runs from three
    // quarters of the ascent down to the baseline, and parts below it keep the bottom colour.
    VerticalGradient(cr, -fe.ascent * 0.75, 0, style.top, style.bottom);
    cairo_fill(cr);
    cairo_restore(cr);
    return natural * squeeze;
}

double Paint::Text(cairo_t* cr, const TextStyle& style, const std::string& text, double cx, double baseline,
                   double maxWidth)
{
    // Uses the same limit as TextLeft, so squeezed text is still centred: 300 wide, limited to 206
    // around x 111, starts at 8.
    const double width = std::min(TextWidth(cr, style, text), maxWidth);
    return TextLeft(cr, style, text, cx - width / 2, baseline, maxWidth);
}
