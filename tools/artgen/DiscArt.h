#pragma once

#include "ArtSink.h"

struct GameColour;

// The discs and what grows out of them: the seven coloured discs with their four slots, the hub
// egg that hatches, the emerging and the finished piece, the pyramid icon and the disc tap hint.
class DiscArt {
public:
    explicit DiscArt(ArtSink& sink) : sink_(sink) {}
    void Make();

    // The finished piece, a faceted crystal, centred at (cx, cy); `scale` 1 is 30 pixels high.
    static void DrawPiece(cairo_t* cr, double cx, double cy, double scale, double alpha);

private:
    void MakeDisc(const std::string& member, const GameColour& colour);
    void MakeEgg();
    void MakeEmerging();
    void MakePieces();
    void MakeHint();

    ArtSink& sink_;
};
