#include "BlockArt.h"

#include "DiscArt.h"
#include "Noise.h"
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kCell = 80;

const Rgb kStones[] = {Hex(0x7E8288), Hex(0xB89A70), Hex(0x5E6A78), Hex(0x4A4642),
                       Hex(0x6E7A5A), Hex(0x9A5A44), Hex(0xC8C2B8), Hex(0x7A6450)};
constexpr int kStoneCount = sizeof(kStones) / sizeof(kStones[0]);

enum class Carving { Bricks, Cobbles, Rosette, Plate, Boulders, Tiles, Crystal };
constexpr int kCarvings = 6;  // the crystal is kept for the largest block

void Bricks(cairo_t* cr, double w, double h, double brick) {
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

void Cobbles(cairo_t* cr, double w, double h, const Noise& noise) {
    const double size = 26;
    for (int gy = 0; gy * size < h; ++gy) {
        for (int gx = 0; gx * size < w; ++gx) {
            const double jx = (noise.Hash(gx, gy) - 0.5) * 6, jy = (noise.Hash(gy, gx + 50) - 0.5) * 6;
            Paint::RoundedRect(cr, gx * size + 2 + jx * 0.3, gy * size + 2 + jy * 0.3, size - 4 + jx * 0.2,
                               size - 4 + jy * 0.2, 8);
        }
    }
    Paint::Bevel(cr, 2.5, 0.9);
}

void Rosette(cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) * 0.36;
    for (double cy = h / 2 - (h > w ? h / 4 : 0); cy < h; cy += h > w ? h / 2 : h) {
        for (double cx = w / 2 - (w > h ? w / 4 : 0); cx < w; cx += w > h ? w / 2 : w) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r * 0.3, 0, 2 * M_PI);
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + r * 0.62 * std::cos(a), cy + r * 0.62 * std::sin(a), r * 0.3, 0, 2 * M_PI);
            }
        }
    }
    Paint::Bevel(cr, 2, -1.0);
}

void Plate(cairo_t* cr, double w, double h) {
    Paint::RoundedRect(cr, 9, 9, w - 18, h - 18, 6);
    Paint::Source(cr, Rgb{1, 1, 1}, 0.10);
    cairo_fill_preserve(cr);
    Paint::Bevel(cr, 3, 1.0);
    for (int i = 0; i < 4; ++i) {
        const double x = (i & 1) ? w - 16 : 16, y = (i & 2) ? h - 16 : 16;
        Paint::GlossyBall(cr, x, y, 3.5, Hex(0xB8BCC2));
    }
}

void Boulders(Canvas& canvas, double w, double h, Rgb stone, const Noise& noise) {
    cairo_t* cr = canvas.Cr();
    const int count = static_cast<int>(w * h / 2600) + 2;
    for (int i = 0; i < count; ++i) {
        const double x = 12 + noise.Hash(i, 7) * (w - 24), y = 12 + noise.Hash(i, 8) * (h - 24);
        const double r = 14 + noise.Hash(i, 9) * 14;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1.0, 0.8 + 0.3 * noise.Hash(i, 10));
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r * 1.1);
        const Rgb light = Lighter(stone, 0.3), dark = Darker(stone, 0.45);
        cairo_pattern_add_color_stop_rgb(p, 0, light.r, light.g, light.b);
        cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, 1.2);
        Paint::Source(cr, Darker(stone, 0.6));
        cairo_stroke(cr);
    }
}

void Tiles(cairo_t* cr, double w, double h) {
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

void Crystal(cairo_t* cr, double w, double h) {
    Paint::RoundedRect(cr, 24, 24, w - 48, h - 48, 20);
    Paint::Bevel(cr, 4, -1.0);
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) * 0.32, 0, 2 * M_PI);
    Paint::Source(cr, Rgb{0, 0, 0}, 0.25);
    cairo_fill_preserve(cr);
    Paint::Bevel(cr, 4, -1.0);
    DiscArt::DrawPiece(cr, w / 2, h / 2, std::min(w, h) / 30.0 * 0.5, 0.9);
}

} // namespace

void BlockArt::Make() {
    struct Group {
        int wide, high, count;
    };
    static const Group kGroups[] = {{1, 1, 32}, {1, 2, 4}, {2, 2, 13}, {2, 3, 16}, {3, 2, 9}, {4, 4, 1}};
    int variant = 0;
    for (const Group& g : kGroups) {
        for (int n = 1; n <= g.count; ++n) {
            char member[64];
            std::snprintf(member, sizeof member, "/elements/ph/PH_%dx%d_%02d.png", g.wide, g.high, n);
            MakeBlock(member, g.wide, g.high, variant++);
        }
    }
}

void BlockArt::MakeBlock(const std::string& member, int cellsWide, int cellsHigh, int variant) {
    const int w = cellsWide * kCell, h = cellsHigh * kCell;
    Canvas canvas(w, h, false);
    const Rgb stone = kStones[(variant * 3 + variant / kStoneCount) % kStoneCount];
    const Noise noise(1000 + variant);
    Paint::Stone(canvas, 0, 0, w, h, stone, 1000 + variant, 1.2);
    cairo_t* cr = canvas.Cr();
    const Carving carving = (cellsWide == 4) ? Carving::Crystal : static_cast<Carving>((variant * 5 + variant / 7) % kCarvings);
    switch (carving) {
    case Carving::Bricks: Bricks(cr, w, h, variant % 2 ? 40 : 32); break;
    case Carving::Cobbles: Cobbles(cr, w, h, noise); break;
    case Carving::Rosette: Rosette(cr, w, h); break;
    case Carving::Plate: Plate(cr, w, h); break;
    case Carving::Boulders: Boulders(canvas, w, h, stone, noise); break;
    case Carving::Tiles: Tiles(cr, w, h); break;
    case Carving::Crystal: Crystal(cr, w, h); break;
    }
    // The block stands up from the board: a lit top-left edge and a shaded bottom-right one.
    cairo_new_path(cr);
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    Paint::Bevel(cr, 6, 1.2);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_set_line_width(cr, 1);
    Paint::Source(cr, Rgb{0, 0, 0}, 0.7);
    cairo_stroke(cr);
    sink_.Add(member, canvas);
}
