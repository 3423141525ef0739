#pragma once

#include "ArtSink.h"
#include "FontFaces.h"

// Full-screen pictures: the instructions with their "do not show again" box, and the two start-up
// logos (the studio's mark, then the title) with the white weight image both are blended through.
class ScreenArt {
public:
    ScreenArt(ArtSink& sink, const FontFaces& faces) : sink_(sink), faces_(faces) {}
    void Make();

private:
    void MakeInstructions();
    void MakeInstructionBox();
    void MakeLogos();

    ArtSink& sink_;
    const FontFaces& faces_;
};
