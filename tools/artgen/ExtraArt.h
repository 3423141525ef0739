#pragma once

#include "ArtSink.h"

struct GameColour;

// The extras on the track, drawn 86 pixels square around the 35-pixel hit box with fully
// transparent surroundings: spring, bomb, direction changer (pointing up), teleport, the colour
// gates, the painters and the gravitron; with the shadow under them and the arrow tap hint.
class ExtraArt {
public:
    explicit ExtraArt(ArtSink& sink) : sink_(sink) {}
    void Make();

    static constexpr int kSize = 86;
    static constexpr double kCentre = 43;
    // The up-pointing arrow of a direction changer, centred on (cx, cy).
    static void DrawArrow(cairo_t* cr, double cx, double cy, double scale);

private:
    // Extras are drawn as plain copies that leave out only fully transparent pixels.
    void Add(const std::string& member, Canvas& canvas);
    void MakeSpring();
    void MakeBomb();
    void MakeDirection();
    void MakeTeleport();
    void MakeGate(const std::string& member, const GameColour& colour);
    void MakePainter(const std::string& member, const GameColour& colour);
    void MakeGravitron();
    void MakeShadow();
    void MakeHint();

    ArtSink& sink_;
};
