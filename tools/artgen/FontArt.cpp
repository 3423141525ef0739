#include "FontArt.h"

#include "Paint.h"

#include <algorithm>
#include <string>

const FontArt::Glyph FontArt::kTable18[kGlyphs18] = {
    {'0', 8, 21},    {'1', 34, 41},   {'2', 50, 62},   {'3', 77, 88},   {'4', 101, 112}, {'5', 125, 136},
    {'6', 151, 162}, {'7', 177, 186}, {'8', 196, 209}, {'9', 224, 236}, {':', 251, 258}, {'A', 267, 279},
    {'B', 292, 303}, {'C', 317, 328}, {'D', 338, 350}, {'E', 360, 370}, {'F', 382, 392}, {'G', 403, 415},
    {'H', 427, 439}, {'I', 451, 457}, {'J', 462, 472}, {'K', 482, 494}, {'L', 506, 512}, {'M', 524, 540},
    {'N', 558, 570}, {'O', 583, 596}, {'P', 610, 622}, {'Q', 631, 643}, {'R', 658, 669}, {'S', 681, 692},
    {'T', 704, 713}, {'U', 724, 735}, {'V', 748, 758}, {'W', 769, 784}, {'X', 796, 810}, {'Y', 822, 832},
    {'Z', 841, 853},
};

const FontArt::Glyph FontArt::kTable21[kGlyphs21] = {
    {'0', 9, 24},    {'1', 39, 49},   {'2', 57, 72},   {'3', 84, 97},   {'4', 112, 125}, {'5', 136, 149},
    {'6', 162, 175}, {'7', 189, 201}, {'8', 209, 224}, {'9', 239, 254}, {'A', 264, 278}, {'B', 287, 301},
    {'C', 314, 327}, {'D', 336, 350}, {'E', 360, 372}, {'F', 382, 395}, {'G', 403, 418}, {'H', 431, 445},
    {'I', 456, 464}, {'J', 467, 479}, {'K', 487, 501}, {'L', 512, 522}, {'M', 531, 551}, {'N', 568, 583},
    {'O', 594, 610}, {'P', 623, 638}, {'Q', 645, 661}, {'R', 674, 688}, {'S', 697, 710}, {'T', 723, 734},
    {'U', 742, 756}, {'V', 769, 782}, {'W', 791, 810}, {'X', 823, 838}, {'Y', 848, 861}, {'Z', 869, 885},
};

struct FontArt::Strip {
    const char* member;
    int width;
    int lineHeight;
    const Glyph* table;
    int glyphs;
    double size;
    double baseline;
    uint32_t top, bottom;
    double outline;
};

void FontArt::Make() {
    const Strip strips[] = {
        {"/font/Brown18.png", 864, 27, kTable18, kGlyphs18, 21, 21, 0x7A4A1C, 0x4A2408, 0},
        {"/font/Green21.png", 896, 30, kTable21, kGlyphs21, 25, 22, 0xB4FFC8, 0x14A864, 2.5},
        {"/font/Yellow21.png", 896, 30, kTable21, kGlyphs21, 25, 22, 0xFFF8B0, 0xF0B010, 2.5},
        {"/font/White21.png", 896, 30, kTable21, kGlyphs21, 25, 22, 0xFFFFFF, 0xC8D0DC, 2.5},
    };
    for (const Strip& strip : strips) MakeStrip(strip);
}

void FontArt::MakeStrip(const Strip& strip) {
    Canvas canvas(strip.width, strip.lineHeight, true);
    cairo_t* cr = canvas.Cr();
    TextStyle style;
    style.face = faces_.Condensed();
    style.size = strip.size;
    style.top = Hex(strip.top);
    style.bottom = Hex(strip.bottom);
    style.outline = Hex(0x101014);
    style.outlineWidth = strip.outline;
    for (int i = 0; i < strip.glyphs; ++i) {
        const Glyph& g = strip.table[i];
        const std::string text(1, g.character);
        const double box = g.xEnd - g.xStart;
        // Fit the ink, outline included, into the box less a pixel on each side; a narrow box keeps
        // only half a pixel each side, so that an L keeps its foot.
        cairo_save(cr);
        Paint::UseFace(cr, style);
        cairo_text_extents_t e;
        cairo_text_extents(cr, text.c_str(), &e);
        cairo_restore(cr);
        const double ink = e.width + strip.outline;
        const double room = box < 10 ? box - 1 : box - 2;
        const double squeeze = ink > room ? room / ink : 1.0;
        const double left = g.xStart + (box - ink * squeeze) / 2 - e.x_bearing * squeeze + strip.outline / 2 * squeeze;
        cairo_save(cr);
        cairo_rectangle(cr, g.xStart, 0, box, strip.lineHeight);
        cairo_clip(cr);
        cairo_translate(cr, left, 0);
        cairo_scale(cr, squeeze, 1.0);
        TextStyle drawn = style;
        Paint::TextLeft(cr, drawn, text, -strip.outline / 2, strip.baseline);
        cairo_restore(cr);
    }
    sink_.Add(strip.member, canvas);
}
