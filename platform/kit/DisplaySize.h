#pragma once
// The display's size in pixels: the back buffer the game draws on and every frame shown.

constexpr int DISPLAY_WIDTH = 640;
constexpr int DISPLAY_HEIGHT = 480;
