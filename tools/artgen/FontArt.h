#pragma once

#include "ArtSink.h"
#include "FontFaces.h"

// The four bitmap font strips. Each glyph is drawn inside the columns its character owns in the
// font's glyph table, fitted to that box; everything outside the boxes stays transparent.
class FontArt {
public:
    FontArt(ArtSink& sink, const FontFaces& faces) : sink_(sink), faces_(faces) {}
    void Make();

    struct Glyph {
        char character;
        int xStart;
        int xEnd;
    };
    static constexpr int kGlyphs18 = 37;
    static constexpr int kGlyphs21 = 36;
    static const Glyph kTable18[kGlyphs18];
    static const Glyph kTable21[kGlyphs21];

private:
    struct Strip;
    void MakeStrip(const Strip& strip);

    ArtSink& sink_;
    const FontFaces& faces_;
};
