#pragma once
// The 29 keys of the letter matrix, relative to its origin, in the order they are tried: 'A' to
// 'N' on the first row, 'O' to 'Z' on the second shifted right by one key (so 'Z' lies under
// 'M'), then Enter, '_' and Backspace.

#include "view/MatrixKey.h"

#include <array>

constexpr int MATRIX_KEY_COUNT = 29;
constexpr int LETTER_KEY_SIZE = 32;

constexpr std::array<MatrixKey, MATRIX_KEY_COUNT> MakeMatrixKeys()
{
    std::array<MatrixKey, MATRIX_KEY_COUNT> keys{};
    int n = 0;
    for (int i = 0; i < 14; ++i)
        keys[n++] = MatrixKey{static_cast<unsigned char>('A' + i), 6 + LETTER_KEY_SIZE * i, 6, LETTER_KEY_SIZE,
                              LETTER_KEY_SIZE};
    for (int i = 0; i < 12; ++i)
        keys[n++] = MatrixKey{static_cast<unsigned char>('O' + i), 38 + LETTER_KEY_SIZE * i, 39, LETTER_KEY_SIZE,
                              LETTER_KEY_SIZE};
    keys[n++] = MatrixKey{ENTER_KEY, 6, 72, 136, LETTER_KEY_SIZE};
    keys[n++] = MatrixKey{'_', 144, 72, 160, LETTER_KEY_SIZE};
    keys[n++] = MatrixKey{BACKSPACE_KEY, 316, 72, 136, LETTER_KEY_SIZE};
    return keys;
}

inline constexpr std::array<MatrixKey, MATRIX_KEY_COUNT> MATRIX_KEY_TABLE = MakeMatrixKeys();

constexpr int MATRIX_X = 90;
constexpr int MATRIX_Y = 320;
