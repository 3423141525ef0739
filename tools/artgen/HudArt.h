#pragma once

#include "ArtSink.h"
#include "FontFaces.h"

// What lies over the board and between levels: the HUD strip with the time bar, the launch lane
// and feed rail below it, the messages that wave over the board, and the score table with its
// pyramid of 65 places.
class HudArt {
public:
    HudArt(ArtSink& sink, const FontFaces& faces) : sink_(sink), faces_(faces) {}
    void Make();

private:
    void MakeTimeBar();
    void MakeRail();
    void MakeTimeFill();
    void MakeMessage(const std::string& member, const std::string& text, uint32_t top, uint32_t bottom);
    void MakeSelectLevel();
    void MakeScoreTable();

    ArtSink& sink_;
    const FontFaces& faces_;
};
