#include "StoneArt.h"

#include "Paint.h"
#include "Palette.h"

#include <cmath>
#include <string>

namespace {

// Open sides (up, right, down, left) of the track pieces 100 to 110, in code order.
const bool kOpenSides[11][4] = {
    {false, true, false, true},  // 100 right, left
    {false, true, true, false},  // 101 right, down
    {true, true, false, false},  // 102 up, right
    {true, false, true, false},  // 103 up, down
    {true, true, true, true},    // 104 crossing
    {true, true, false, true},   // 105 up, right, left
    {true, false, false, true},  // 106 up, left
    {false, true, true, true},   // 107 right, down, left
    {false, false, true, true},  // 108 down, left
    {true, true, true, false},   // 109 up, right, down
    {true, false, true, true},   // 110 up, down, left
};

} // namespace

Rgb StoneArt::Slab() {
    return Hex(0x8C8478);
}

void StoneArt::DrawCell(Canvas& canvas, const bool open[4], Rgb tint, Rgb rim, unsigned seed) {
    Paint::Stone(canvas, 0, 0, kCell, kCell, Mix(Slab(), tint, 0.15), seed, 1.0);
    cairo_t* cr = canvas.Cr();
    // A faint joint along the cell's edges so the board reads as laid slabs.
    cairo_rectangle(cr, 0.5, 0.5, kCell - 1, kCell - 1);
    cairo_set_line_width(cr, 1);
    Paint::Source(cr, Rgb{0, 0, 0}, 0.22);
    cairo_stroke(cr);
    cairo_rectangle(cr, 1.5, 1.5, kCell - 3, kCell - 3);
    Paint::Source(cr, Rgb{1, 1, 1}, 0.10);
    cairo_stroke(cr);

    const double c = kCell / 2.0;
    const double ends[4][2] = {{c, -6}, {kCell + 6.0, c}, {c, kCell + 6.0}, {-6, c}};
    for (int side = 0; side < 4; ++side) {
        if (!open[side]) continue;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, ends[side][0], ends[side][1]);
    }
    const Rgb floor = Darker(Mix(Slab(), tint, 0.25), 0.5);
    Paint::Groove(cr, kGroove, rim, floor);
}

void StoneArt::Make() {
    for (int colour = 0; colour < Palette::kColours; ++colour) {
        const GameColour& shade = Palette::Colour(colour);
        for (int piece = 0; piece < 11; ++piece) {
            Canvas canvas(kCell, kCell, false);
            DrawCell(canvas, kOpenSides[piece], shade.base, shade.base, 100 + colour * 11 + piece);
            sink_.Add("/elements/stone/ko_" + std::string(shade.word) + std::to_string(piece + 1) + ".png", canvas);
        }
    }
    MakeDiscBase();
}

void StoneArt::MakeDiscBase() {
    Canvas canvas(kCell, kCell, false);
    const bool all[4] = {true, true, true, true};
    DrawCell(canvas, all, Slab(), Hex(0x6E6A64), 7);
    // The round pit the disc turns in.
    Paint::Pit(canvas.Cr(), 40, 40, 38, Hex(0x38342E));
    sink_.Add("/elements/tarcsa_alap.png", canvas);
}
