#pragma once
// The score as the heads-up display prints it: seven digit places with a '.' between thousands
// (the font has no '.', so the dots take no room) and a space for each missing digit.

#include "os/WinTypes.h"

#include <cstddef>

constexpr size_t SCORE_TEXT_CAPACITY = 32;

// A negative score is printed as 0; ten million or more gives an empty text.
void FormatScore(int score, WCHAR (&text)[SCORE_TEXT_CAPACITY]);
