#include "GemArt.h"

#include "Paint.h"

#include <cmath>

namespace {

struct GemCut {
    const char* first;
    int sides;  // 0 for a star
    double radius;
    double turn;
    uint32_t colour;
    double squeeze;  // the cut's width over its height: a gem is never a round marble
};

// Kinds 1 to 8, worth 500 up to 2500: angular cuts, none of them near a circle.
const GemCut kCuts[] = {
    {"/dragakovek/1/ko1_01.png", 4, 11, 0, 0xC07830, 0.6},             // amber lozenge
    {"/dragakovek/2/ko2v1_01.png", 6, 10.5, 0, 0x30B860, 0.7},         // emerald, long hexagon
    {"/dragakovek/3/ko2v2_01.png", 4, 10.5, M_PI / 4, 0x3A70F0, 1.0},  // sapphire square
    {"/dragakovek/4/ko2v3_01.png", 3, 11, 0, 0xA050E0, 1.0},           // amethyst triangle
    {"/dragakovek/5/ko2v4_01.png", 4, 11, M_PI / 4, 0x20C8C8, 0.55},   // aquamarine baguette
    {"/dragakovek/6/ko3v1_01.png", 5, 11, 0, 0xE02840, 0.72},          // ruby, a tall pentagon
    {"/dragakovek/7/ko3v2_01.png", 0, 11.5, 0, 0xF8C820, 1.0},         // golden star
    {"/dragakovek/8/ko3v3_01.png", 3, 11.5, M_PI, 0xF0F6FF, 1.0},      // diamond, a point down
};

void Outline(cairo_t* cr, const GemCut& cut, double scale)
{
    if (cut.sides == 0) {
        Paint::Star(cr, 13, 13, cut.radius * scale, cut.radius * scale * 0.5, 5, 0);
        return;
    }
    cairo_new_sub_path(cr);
    for (int i = 0; i < cut.sides; ++i) {
        const double a = cut.turn + i * 2 * M_PI / cut.sides - M_PI / 2;
        cairo_line_to(cr, 13 + cut.radius * scale * cut.squeeze * std::cos(a), 13 + cut.radius * scale * std::sin(a));
    }
    cairo_close_path(cr);
}

void DrawGem(cairo_t* cr, const GemCut& cut, int kind)
{
    const Rgb c = Hex(cut.colour);
    // Facets between the girdle and the table, alternately lit and shaded.
    const int n = cut.sides == 0 ? 10 : cut.sides;
    for (int i = 0; i < n; ++i) {
        const double a0 = cut.turn + i * 2 * M_PI / n - M_PI / 2, a1 = cut.turn + (i + 1) * 2 * M_PI / n - M_PI / 2;
        const double ro0 = cut.sides == 0 ? (i % 2 ? cut.radius * 0.5 : cut.radius) : cut.radius;
        const double ro1 = cut.sides == 0 ? ((i + 1) % 2 ? cut.radius * 0.5 : cut.radius) : cut.radius;
        const double ri = cut.radius * 0.45;
        const double k = cut.squeeze;
        cairo_move_to(cr, 13 + ro0 * k * std::cos(a0), 13 + ro0 * std::sin(a0));
        cairo_line_to(cr, 13 + ro1 * k * std::cos(a1), 13 + ro1 * std::sin(a1));
        cairo_line_to(cr, 13 + ri * k * std::cos(a1), 13 + ri * std::sin(a1));
        cairo_line_to(cr, 13 + ri * k * std::cos(a0), 13 + ri * std::sin(a0));
        cairo_close_path(cr);
        const double light = 0.5 + 0.5 * std::cos((a0 + a1) / 2 + 2.3);
        Paint::Source(cr, Mix(Darker(c, 0.45), Lighter(c, 0.45), light));
        cairo_fill(cr);
    }
    Outline(cr, cut, 0.45);
    Paint::Source(cr, Lighter(c, 0.3));
    cairo_fill(cr);
    if (kind == 7) {
        // The diamond breaks light into colours.
        const Rgb fire[] = {Hex(0xFF6060), Hex(0xFFE060), Hex(0x60FF90), Hex(0x60A0FF)};
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2 + 0.4;
            cairo_arc(cr, 13 + 6 * std::cos(a), 13 + 6 * std::sin(a), 1.4, 0, 2 * M_PI);
            Paint::Source(cr, fire[i], 0.8);
            cairo_fill(cr);
        }
    }
    Outline(cr, cut, 1.0);
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Paint::Source(cr, Darker(c, 0.7));
    cairo_stroke(cr);
}

}  // namespace

void GemArt::Make()
{
    constexpr int kFrames = 15;
    for (int kind = 0; kind < 8; ++kind) {
        for (int f = 0; f < kFrames; ++f) {
            Canvas canvas(26, 26, true);
            cairo_t* cr = canvas.Cr();
            DrawGem(cr, kCuts[kind], kind);
            // The glint swells and fades over the loop, travelling round the gem.
            const double phase = f / double(kFrames);
            const double size = 1.5 + (3 + kind * 0.5) * std::pow(std::sin(phase * M_PI), 2);
            const double a = -2.3 + phase * 1.2;
            const double x = 13 + 5 * std::cos(a), y = 13 + 5 * std::sin(a);
            Paint::Star(cr, x, y, size, size * 0.25, 4, 0);
            Paint::Source(cr, Rgb{1, 1, 1}, 0.95);
            cairo_fill(cr);
            sink_.Add(ArtSink::Numbered(kCuts[kind].first, f + 1), canvas);
        }
    }
}
