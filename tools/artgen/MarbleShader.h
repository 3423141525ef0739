#pragma once

#include "Canvas.h"
#include "Palette.h"

// How a marble turns between frames: about the screen's vertical axis (rolling right) or its
// horizontal axis (rolling down), by `angle` radians.
struct Roll {
    bool down = false;
    double angle = 0;
};

// Shades glossy marbles pixel by pixel: the colour's motif painted on the turning body, lit from
// the top left with a sharp highlight that stays put while the pattern rolls under it.
class MarbleShader {
public:
    // The body colour at the unit point (x, y, z) of the marble's own frame.
    static Rgb BodyColour(const GameColour& colour, double x, double y, double z);
    // Draws the marble filling a circle of the given radius centred at (cx, cy).
    static void Draw(Canvas& canvas, double cx, double cy, double radius, const GameColour& colour, Roll roll);
    // The lit colour of a surface point with normal (nx, ny, nz) and body colour c.
    static Rgb Light(Rgb c, double nx, double ny, double nz, double gloss);
};
