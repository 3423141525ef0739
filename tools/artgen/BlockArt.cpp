#include "BlockArt.h"

#include "Noise.h"
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kCell = 80;

// The four materials the blocks are built of, dark and quiet beside the track and the marbles:
// slate, sandstone, mossy basalt and old brick. A block's number less one, modulo 4, picks its
// material, so that a level can build every block of one.
const Rgb kMaterials[] = {Hex(0x474C52), Hex(0x5E5648), Hex(0x454C42), Hex(0x5A4740)};
constexpr int kMaterialCount = sizeof(kMaterials) / sizeof(kMaterials[0]);

// Square-cut carvings only: nothing round that could be taken for a marble, a bomb or a piece.
enum class Carving { Bricks, Cobbles, Tiles, Panel, Grooves };
constexpr int kCarvings = 5;

void Bricks(cairo_t* cr, double w, double h, double brick)
{
    for (int row = 0; row * brick / 2 < h; ++row) {
        const double y = row * brick / 2;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        for (double x = (row % 2) * brick / 2; x < w; x += brick) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + brick / 2);
        }
    }
    Paint::Bevel(cr, 2, -0.9);
}

void Cobbles(cairo_t* cr, double w, double h, const Noise& noise)
{
    const double size = 26;
    for (int gy = 0; gy * size < h; ++gy) {
        for (int gx = 0; gx * size < w; ++gx) {
            const double jx = (noise.Hash(gx, gy) - 0.5) * 6, jy = (noise.Hash(gy, gx + 50) - 0.5) * 6;
            Paint::RoundedRect(cr, gx * size + 2 + jx * 0.3, gy * size + 2 + jy * 0.3, size - 4 + jx * 0.2,
                               size - 4 + jy * 0.2, 2.5);
        }
    }
    Paint::Bevel(cr, 2.5, 0.9);
}

void Tiles(cairo_t* cr, double w, double h)
{
    const double size = 40;
    for (double y = 0; y < h; y += size) {
        for (double x = 0; x < w; x += size) {
            Paint::RoundedRect(cr, x + 4, y + 4, size - 8, size - 8, 3);
            if (static_cast<int>(x / size + y / size) % 2 == 0) {
                Paint::Source(cr, Rgb{0, 0, 0}, 0.12);
                cairo_fill_preserve(cr);
            }
            Paint::Bevel(cr, 2, 0.8);
            cairo_new_path(cr);
        }
    }
}

// A sunk square panel with a lined border.
void Panel(cairo_t* cr, double w, double h)
{
    cairo_rectangle(cr, 10, 10, w - 20, h - 20);
    Paint::Bevel(cr, 3, -1.0);
    cairo_new_path(cr);
    cairo_rectangle(cr, 18, 18, w - 36, h - 36);
    Paint::Source(cr, Rgb{0, 0, 0}, 0.12);
    cairo_fill_preserve(cr);
    Paint::Bevel(cr, 2, 0.8);
    cairo_new_path(cr);
}

// Straight grooves across the block, in courses.
void Grooves(cairo_t* cr, double w, double h)
{
    for (double y = 16; y < h - 8; y += 16) {
        cairo_move_to(cr, 6, y);
        cairo_line_to(cr, w - 6, y);
    }
    Paint::Bevel(cr, 2, -0.9);
    cairo_new_path(cr);
}

}  // namespace

void BlockArt::Make()
{
    struct Group {
        int wide, high, count;
    };
    static const Group kGroups[] = {{1, 1, 32}, {1, 2, 4}, {2, 2, 13}, {2, 3, 16}, {3, 2, 9}, {4, 4, 1}};
    for (const Group& g : kGroups) {
        for (int n = 1; n <= g.count; ++n) {
            char member[64];
            std::snprintf(member, sizeof member, "/elements/ph/PH_%dx%d_%02d.png", g.wide, g.high, n);
            MakeBlock(member, g.wide, g.high, n);
        }
    }
}

void BlockArt::MakeBlock(const std::string& member, int cellsWide, int cellsHigh, int number)
{
    const int w = cellsWide * kCell, h = cellsHigh * kCell;
    Canvas canvas(w, h, false);
    const Rgb stone = kMaterials[(number - 1) % kMaterialCount];
    const int variant = (number - 1) / kMaterialCount + cellsWide * 3 + cellsHigh;
    const Noise noise(1000 + number * 7 + cellsWide * 31 + cellsHigh);
    Paint::Stone(canvas, 0, 0, w, h, stone, 1000 + number * 7 + cellsWide * 31 + cellsHigh, 0.9);
    cairo_t* cr = canvas.Cr();
    switch (static_cast<Carving>(variant % kCarvings)) {
    case Carving::Bricks: Bricks(cr, w, h, variant % 2 ? 40 : 32); break;
    case Carving::Cobbles: Cobbles(cr, w, h, noise); break;
    case Carving::Tiles: Tiles(cr, w, h); break;
    case Carving::Panel: Panel(cr, w, h); break;
    case Carving::Grooves: Grooves(cr, w, h); break;
    }
    // The block stands up from the board: a lit top-left edge and a shaded bottom-right one.
    cairo_new_path(cr);
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    Paint::Bevel(cr, 6, 1.0);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_set_line_width(cr, 1);
    Paint::Source(cr, Rgb{0, 0, 0}, 0.7);
    cairo_stroke(cr);
    sink_.Add(member, canvas);
}
