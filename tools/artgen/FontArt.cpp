/*
 * Draws each font strip as one picture, placing every glyph of a table in the columns the table
 * gives it. Make lists the strips, and MakeStrip measures each glyph, narrows it if needed and
 * draws it clipped to its box.
 */
#include "FontArt.h"

#include "Paint.h"
#include "view/GlyphRange.h"

#include <algorithm>
#include <iterator>
#include <string>

struct FontArt::Strip {
    const char* member;
    int width;
    int lineHeight;
    const GlyphRange* table;
    int glyphs;
    double size;
    double baseline;
    // Colours as 0xRRGGBB for the style's top and bottom.
    uint32_t top, bottom;
    double outline;
};

void FontArt::Make()
{
    const Strip strips[] = {
        {"/font/Brown18.png", 864, 27, Glyphs18, static_cast<int>(std::size(Glyphs18)), 21, 21, 0x7A4A1C, 0x4A2408, 0},
        {"/font/Green21.png", 896, 30, Glyphs21, static_cast<int>(std::size(Glyphs21)), 25, 22, 0xB4FFC8, 0x14A864,
         2.5},
        {"/font/Yellow21.png", 896, 30, Glyphs21, static_cast<int>(std::size(Glyphs21)), 25, 22, 0xFFF8B0, 0xF0B010,
         2.5},
        {"/font/White21.png", 896, 30, Glyphs21, static_cast<int>(std::size(Glyphs21)), 25, 22, 0xFFFFFF, 0xC8D0DC,
         2.5},
    };
    for (const Strip& strip : strips)
        MakeStrip(strip);
}

void FontArt::MakeStrip(const Strip& strip)
{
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
        const GlyphRange& g = strip.table[i];
        const std::string text(1, g.character);
        const double box = g.xEnd - g.xStart;
        // Fit the ink, outline included, into the box less a pixel on each side; a narrow box keeps
        // only half a pixel each side, so that an L keeps its foot.
        cairo_save(cr);
        // Measured inside a save and restore, before any squeeze is applied, so the extents are
        // the glyph's natural ones.
        Paint::UseFace(cr, style);
        cairo_text_extents_t e;
        cairo_text_extents(cr, text.c_str(), &e);
        cairo_restore(cr);
        const double ink = e.width + strip.outline;
        const double room = box < 10 ? box - 1 : box - 2;
        // Glyphs are only narrowed, not widened: a box of 20 has room for 18, so ink of 24 is
        // scaled by 0.75.
        const double squeeze = ink > room ? room / ink : 1.0;
        const double left = g.xStart + (box - ink * squeeze) / 2 - e.x_bearing * squeeze + strip.outline / 2 * squeeze;
        cairo_save(cr);
        // The clip is set before the translate and scale, so it is in strip pixels and keeps a
        // glyph out of its neighbours' columns.
        cairo_rectangle(cr, g.xStart, 0, box, strip.lineHeight);
        cairo_clip(cr);
        cairo_translate(cr, left, 0);
        // Only the width shrinks; height and baseline stay equal along the strip.
        cairo_scale(cr, squeeze, 1.0);
        TextStyle drawn = style;
        Paint::TextLeft(cr, drawn, text, -strip.outline / 2, strip.baseline);
        cairo_restore(cr);
    }
    sink_.Add(strip.member, canvas);
}
