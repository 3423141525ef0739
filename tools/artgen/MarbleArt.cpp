/*
 * Renders the rolling-marble sprites onto canvases and hands them to the sink by name. Make walks
 * the name table in palette order, so a row's position is also its colour index and the two must
 * stay in step. MakeSet then has MarbleShader draw one picture per roll angle, while the shadow is
 * a single picture from Paint.
 */
#include "MarbleArt.h"

#include "MarbleShader.h"
#include "Paint.h"

#include <cmath>

namespace {

struct MarbleNames {
    const char* down;
    const char* side;
};

// First frames of each colour's two sets, red to joker.
const MarbleNames kNames[Palette::kMarbles] = {
    {"/balls/red le/ball27_red_lef_01.png", "/balls/red oldal/ball27_red_old_01.png"},
    {"/balls/green le/Ball_green_le01.png", "/balls/green oldal/Ball_green_oldal01.png"},
    {"/balls/blue le/ball27_blue_lef_01.png", "/balls/blue oldal/ball27_blue_old_01.png"},
    {"/balls/yellow le/Ball_yellow_le01.png", "/balls/yellow oldal/Ball_yellow_oldal01.png"},
    {"/balls/pink le/ball27_pink_lef_01.png", "/balls/pink oldal/ball27_pink_old_01.png"},
    {"/balls/ezust le/Ball_ezust_le01.png", "/balls/ezust oldal/Ball_ezust_oldal01.png"},
    {"/balls/joker le/Ball_joker_le01.png", "/balls/joker oldal/Ball_joker_oldal01.png"},
};

// Lies outside the palette's index range, so MakeSet must test for it before it calls
// Palette::Colour.
constexpr int kCyanBall = -1;
constexpr int kRedBall = 0;

}  // namespace

void MarbleArt::Make()
{
    for (int c = 0; c < Palette::kMarbles; ++c) {
        MakeSet(kNames[c].down, c, true, kSize);
        MakeSet(kNames[c].side, c, false, kSize);
    }
    MakeShadow();
    MakeSet("/menu/lefthandBall/ball64cyan_old_001.png", kCyanBall, false, 64);
    MakeSet("/menu/rightHandBall/ball64red_old_001.png", kRedBall, false, 64);
}

void MarbleArt::MakeSet(const std::string& first, int colour, bool down, int size)
{
    const GameColour& shade = colour == kCyanBall ? Palette::Cyan() : Palette::Colour(colour);
    for (int f = 0; f < kFrames; ++f) {
        Canvas canvas(size, size, true);
        // Frame f is turned by f/25 of a circle. The last one, f = 24, stands at 345.6 degrees, so
        // returning to frame 0 is one more equal step of 14.4 degrees and the loop has no jump.
        const Roll roll{down, 2 * M_PI * f / kFrames};
        MarbleShader::Draw(canvas, size / 2.0, size / 2.0, size / 2.0, shade, roll);
        sink_.Add(ArtSink::Numbered(first, f + 1), canvas);
    }
}

void MarbleArt::MakeShadow()
{
    Canvas canvas(kSize, kSize, true);
    // The shadow fades out at 10 + 3 = 13 pixels, inside the 13.5 from centre to edge, so the
    // canvas does not cut it.
    Paint::SoftShadow(canvas, 13.5, 13.5, 10.0, 3.0, 0.55);
    sink_.Add("/balls/golyo_shadow_2.png", canvas);
}
