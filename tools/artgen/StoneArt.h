#pragma once

#include "ArtSink.h"
#include "Rgb.h"

// The ground of the board: the 66 track stones (a groove 30 pixels wide from the cell's centre to
// each open side) and the disc base under every disc. Every stone is cut from the same slab, so the
// disc base matches any track; the six stone "colours" of the maps are six quiet materials for the
// groove's rim and floor, none of them a marble's colour, so that no track suggests a colour rule.
class StoneArt {
public:
    explicit StoneArt(ArtSink& sink) : sink_(sink) {}
    void Make();

    static constexpr int kCell = 80;
    static constexpr double kGroove = 30;
    // The neutral slab every ground picture is cut from.
    static Rgb Slab();
    // Draws the slab of a cell with grooves to the open sides (up, right, down, left).
    static void DrawCell(Canvas& canvas, const bool open[4], Rgb rim, Rgb floor, unsigned seed);

private:
    void MakeDiscBase();

    ArtSink& sink_;
};
