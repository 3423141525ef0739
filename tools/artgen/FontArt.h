#pragma once

#include "ArtSink.h"
#include "FontFaces.h"

// The four bitmap font strips. Each glyph is drawn inside the columns its character owns in the
// game's glyph table, fitted to that box; everything outside the boxes stays transparent.
class FontArt {
public:
    FontArt(ArtSink& sink, const FontFaces& faces) : sink_(sink), faces_(faces) {}
    void Make();

private:
    struct Strip;
    void MakeStrip(const Strip& strip);

    ArtSink& sink_;
    const FontFaces& faces_;
};
