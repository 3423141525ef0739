#include "StoneArt.h"

#include "Paint.h"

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

// The groove's rim and floor for the six stone colours of the maps, red to silver: sandstone,
// slate, basalt, limestone, granite and pale marble.
struct Material {
    const char* word;
    Rgb rim, floor;
};
const Material kMaterials[] = {
    {"red", Hex(0x7C7062), Hex(0x3A342D)},  {"green", Hex(0x69706B), Hex(0x2F3431)},
    {"blue", Hex(0x5F6266), Hex(0x28292C)}, {"yellow", Hex(0x8A857A), Hex(0x403D37)},
    {"pink", Hex(0x766F6C), Hex(0x36312F)}, {"silver", Hex(0x83878D), Hex(0x383B40)},
};
constexpr int kMaterialCount = sizeof(kMaterials) / sizeof(kMaterials[0]);

}  // namespace

Rgb StoneArt::Slab() { return Hex(0x8A847A); }

void StoneArt::DrawCell(Canvas& canvas, const bool open[4], Rgb rim, Rgb floor, unsigned seed)
{
    Paint::Stone(canvas, 0, 0, kCell, kCell, Slab(), seed, 1.0);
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
        if (!open[side])
            continue;
        cairo_move_to(cr, c, c);
        cairo_line_to(cr, ends[side][0], ends[side][1]);
    }
    Paint::Groove(cr, kGroove, rim, floor);
}

void StoneArt::Make()
{
    for (int colour = 0; colour < kMaterialCount; ++colour) {
        const Material& material = kMaterials[colour];
        for (int piece = 0; piece < 11; ++piece) {
            Canvas canvas(kCell, kCell, false);
            DrawCell(canvas, kOpenSides[piece], material.rim, material.floor, 100 + colour * 11 + piece);
            sink_.Add("/elements/stone/ko_" + std::string(material.word) + std::to_string(piece + 1) + ".png", canvas);
        }
    }
    MakeDiscBase();
}

// The slab with grooves to every side, as the track meets a disc, and the pit the disc turns in.
void StoneArt::MakeDiscBase()
{
    Canvas canvas(kCell, kCell, false);
    const bool all[4] = {true, true, true, true};
    DrawCell(canvas, all, kMaterials[4].rim, kMaterials[4].floor, 7);
    Paint::Pit(canvas.Cr(), 40, 40, 38, kMaterials[4].floor);
    sink_.Add("/elements/tarcsa_alap.png", canvas);
}
