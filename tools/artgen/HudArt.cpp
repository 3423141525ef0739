#include "HudArt.h"

#include "DiscArt.h"
#include "MarbleShader.h"
#include "Paint.h"
#include "Palette.h"
#include "StoneArt.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStripWidth = 480;

// The pyramid's places, (x, y) of each 32 x 36 icon box, level 0 to 64.
struct PyramidRow {
    int y;
    int count;
    int xs[13];
};
const PyramidRow kPyramid[] = {
    {424, 13, {45, 84, 122, 160, 199, 238, 546, 507, 468, 429, 391, 353, 299}},
    {375, 11, {86, 124, 164, 201, 240, 507, 469, 429, 391, 353, 298}},
    {325, 10, {115, 153, 192, 231, 270, 480, 441, 402, 364, 326}},
    {276, 9, {142, 180, 219, 257, 454, 415, 377, 338, 299}},
    {228, 8, {163, 202, 240, 279, 435, 396, 357, 318}},
    {183, 6, {200, 238, 279, 396, 357, 318}},
    {138, 4, {239, 279, 318, 357}},
    {94, 3, {257, 336, 297}},
    {49, 1, {297}},
};

void Heart(cairo_t* cr, double cx, double cy, double s)
{
    cairo_move_to(cr, cx, cy + 6 * s);
    cairo_curve_to(cr, cx - 9 * s, cy - 1 * s, cx - 5 * s, cy - 8 * s, cx, cy - 3 * s);
    cairo_curve_to(cr, cx + 5 * s, cy - 8 * s, cx + 9 * s, cy - 1 * s, cx, cy + 6 * s);
    cairo_close_path(cr);
}

}  // namespace

void HudArt::Make()
{
    MakeTimeBar();
    MakeRail();
    MakeTimeFill();
    MakeMessage("/message/game_over.png", "GAME OVER", 0xFF8A60, 0xB01810);
    MakeMessage("/message/levelUp.png", "LEVEL COMPLETE", 0xFFF6A0, 0x3CB030);
    MakeMessage("/message/level_failed.png", "LEVEL FAILED", 0xFFD080, 0xD04010);
    MakeMessage("/message/WInTheGame.png", "YOU WON THE GAME", 0xFFF8C0, 0xE0A010);
    MakeMessage("/message/notEnoughColors.png", "NOT ENOUGH COLOURS", 0xFFE0A0, 0xD06010);
    MakeMessage("/message/notEnoughMarbles.png", "NOT ENOUGH MARBLES", 0xFFE0A0, 0xD06010);
    MakeSelectLevel();
    MakeScoreTable();
}

void HudArt::MakeTimeBar()
{
    Canvas canvas(kStripWidth, 25, false);
    cairo_t* cr = canvas.Cr();
    Paint::VerticalGradient(cr, 0, 25, Hex(0x3A4250), Hex(0x1A1E26));
    cairo_paint(cr);
    cairo_move_to(cr, 0, 24.5);
    cairo_line_to(cr, kStripWidth, 24.5);
    Paint::Source(cr, Hex(0x0A0C10));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The slot the remaining-time bar fills: (10, 5) to (225, 20).
    Paint::RoundedRect(cr, 7.5, 2.5, 220, 20, 4);
    Paint::Source(cr, Hex(0x0C0E12));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    Paint::Source(cr, Hex(0x7A8598));
    cairo_stroke(cr);
    // Icons for the numbers: a piece before the score, a marble before the queue count, a heart for lives.
    DiscArt::DrawPiece(cr, 239, 12.5, 0.7, 1.0);
    MarbleShader::Draw(canvas, 378, 12.5, 7, Palette::Colour(1), Roll{});
    Heart(cr, 444, 12.5, 1.0);
    Paint::Source(cr, Hex(0xF03A4A));
    cairo_fill_preserve(cr);
    Paint::Source(cr, Hex(0x600A14));
    cairo_stroke(cr);
    sink_.Add("/elements/timebar.png", canvas);
}

void HudArt::MakeRail()
{
    // Below the HUD: the launch lane (marbles at y 25 to 52 on the screen) that turns down at the
    // right end into the feed rail (y 53 to 80), which runs over the first row of discs.
    Canvas canvas(kStripWidth, 55, false);
    Paint::Stone(canvas, 0, 0, kStripWidth, 55, Darker(StoneArt::Slab(), 0.25), 3, 1.0);
    cairo_t* cr = canvas.Cr();
    const double lane = 13.5, rail = 41.5, turn = 463;
    cairo_move_to(cr, -20, lane);
    cairo_line_to(cr, turn, lane);
    cairo_line_to(cr, turn, rail);
    cairo_move_to(cr, -20, rail);
    cairo_line_to(cr, kStripWidth + 20, rail);
    Paint::Groove(cr, 27, Hex(0x9AA0A8), Darker(StoneArt::Slab(), 0.55));
    // A metal bar parts the lane from the rail up to where the marbles turn down.
    cairo_move_to(cr, -4, 27.5);
    cairo_line_to(cr, turn - 17, 27.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Paint::HaloStroke(cr, Hex(0xB8C0CA), 3);
    cairo_move_to(cr, -4, 26.8);
    cairo_line_to(cr, turn - 17, 26.8);
    cairo_set_line_width(cr, 1);
    Paint::Source(cr, Rgb{1, 1, 1}, 0.7);
    cairo_stroke(cr);
    sink_.Add("/elements/ballstart.png", canvas);
}

void HudArt::MakeTimeFill()
{
    // The visible part is the right end as time runs out, so the bar runs from green to red.
    Canvas canvas(214, 15, false);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 214, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.15, 0.80, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 0.95, 0.85, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.20, 0.10);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    Paint::VerticalGradient(cr, 0, 15, Rgb{1, 1, 1}, Rgb{0, 0, 0}, 0.35);
    cairo_rectangle(cr, 0, 0, 214, 6);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 11, 214, 4);
    Paint::Source(cr, Rgb{0, 0, 0}, 0.25);
    cairo_fill(cr);
    sink_.Add("/elements/timebar_test.png", canvas);
}

// Every message in the same lettering as GAME OVER: a line that would not fit breaks in two rather
// than being squeezed.
void HudArt::MakeMessage(const std::string& member, const std::string& text, uint32_t top, uint32_t bottom)
{
    constexpr double kWidth = 440, kLine = 64;
    // The break nearest the middle.
    size_t space = std::string::npos;
    for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
        if (space == std::string::npos || std::abs(2.0 * i - text.size()) < std::abs(2.0 * space - text.size()))
            space = i;
    Canvas probe(1, 1, true);
    const TextStyle style = Paint::Style(faces_.Bold(), 56, top, bottom, 6, 4);
    const bool twoLines = Paint::TextWidth(probe.Cr(), style, text) > kWidth - 10 && space != std::string::npos;
    Canvas canvas(static_cast<int>(kWidth), twoLines ? 90 + static_cast<int>(kLine) : 90, true);
    if (twoLines) {
        Paint::Text(canvas.Cr(), style, text.substr(0, space), kWidth / 2, 66);
        Paint::Text(canvas.Cr(), style, text.substr(space + 1), kWidth / 2, 66 + kLine);
    } else {
        Paint::Text(canvas.Cr(), style, text, kWidth / 2, 66);
    }
    sink_.Add(member, canvas);
}

void HudArt::MakeSelectLevel()
{
    Canvas canvas(290, 40, true);
    // As large as fits, never squeezed.
    TextStyle style = Paint::Style(faces_.Bold(), 24, 0xFFF4B0, 0xE08A10, 4, 2);
    while (style.size > 12 && Paint::TextWidth(canvas.Cr(), style, "SELECT A LEVEL TO PLAY") > 282)
        style.size -= 0.5;
    Paint::Text(canvas.Cr(), style, "SELECT A LEVEL TO PLAY", 145, 28);
    sink_.Add("/message/SelectLevelToPlay.png", canvas);
}

void HudArt::MakeScoreTable()
{
    Canvas canvas(640, 480, false);
    cairo_t* cr = canvas.Cr();
    Paint::Stone(canvas, 0, 0, 640, 480, Hex(0xE2CFA4), 11, 0.6);
    // Warm light from the top, darker at the foot.
    Paint::VerticalGradient(cr, 0, 480, Rgb{1, 1, 0.9}, Rgb{0.3, 0.2, 0.1}, 0.25);
    cairo_paint(cr);

    // The pyramid: one course of blocks per row of places.
    for (const PyramidRow& row : kPyramid) {
        int left = 640, right = 0;
        for (int i = 0; i < row.count; ++i) {
            left = std::min(left, row.xs[i]);
            right = std::max(right, row.xs[i] + 32);
        }
        const double x = left - 10, y = row.y - 7, w = right - left + 20, h = 50;
        cairo_rectangle(cr, x, y, w, h);
        Paint::VerticalGradient(cr, y, y + h, Hex(0xC9A46A), Hex(0x9C7A48));
        cairo_fill(cr);
        cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
        cairo_set_line_width(cr, 1);
        Paint::Source(cr, Hex(0x5A4024), 0.8);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 1, y + 1.5);
        cairo_line_to(cr, x + w - 1, y + 1.5);
        Paint::Source(cr, Hex(0xFFF0D0), 0.6);
        cairo_stroke(cr);
    }
    // An empty socket under every place.
    for (const PyramidRow& row : kPyramid) {
        for (int i = 0; i < row.count; ++i) {
            const double x = row.xs[i], y = row.y;
            Paint::RoundedRect(cr, x + 1, y + 1, 30, 34, 6);
            cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + 36);
            cairo_pattern_add_color_stop_rgb(p, 0, 0.22, 0.15, 0.08);
            cairo_pattern_add_color_stop_rgb(p, 1, 0.45, 0.33, 0.20);
            cairo_set_source(cr, p);
            cairo_fill_preserve(cr);
            cairo_pattern_destroy(p);
            cairo_set_line_width(cr, 1);
            Paint::Source(cr, Hex(0xF6E2B8), 0.7);
            cairo_stroke(cr);
        }
    }
    TextStyle title = Paint::Style(faces_.Serif(), 34, 0x8A4A14, 0x4A2408, 0, 1);
    title.shadowAlpha = 0.25;
    Paint::TextLeft(cr, title, "QUORALITH", 20, 52, 290);
    sink_.Add("/scoretable/scoretable.png", canvas);
}
