#pragma once
// One key of the name-entry letter matrix, relative to the matrix origin.

struct MatrixKey {
    unsigned char code;  // the letter, '_', or ENTER_KEY / BACKSPACE_KEY
    int x;
    int y;
    int width;
    int height;
};

constexpr unsigned char ENTER_KEY = 10;
constexpr unsigned char BACKSPACE_KEY = 8;
