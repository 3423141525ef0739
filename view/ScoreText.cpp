/*
 * Splits a score into groups of three digits and prints them in the format for its size, padded in
 * front with spaces.
 */
#include "view/ScoreText.h"

#include <cwchar>

void FormatScore(int score, WCHAR (&text)[SCORE_TEXT_CAPACITY])
{
    const int shown = score < 0 ? 0 : score;
    // 1234567 splits into 567, 234 and 1. 1005 splits into 5, 1 and 0, and the precision .3 prints
    // the 5 as 005, giving 1.005.
    const int ones = shown % 1000;
    const int thousands = shown % 1000000 / 1000;
    const int millions = shown / 1000 / 1000;
    // Stays as the result from 10000000 on, where none of the formats below applies.
    text[0] = L'\0';
    if (shown < 10)
        std::swprintf(text, SCORE_TEXT_CAPACITY, L"      %.1i", ones);
    else if (shown < 100)
        std::swprintf(text, SCORE_TEXT_CAPACITY, L"     %.2i", ones);
    else if (shown < 1000)
        std::swprintf(text, SCORE_TEXT_CAPACITY, L"    %.3i", ones);
    else if (shown < 10000)
        std::swprintf(text, SCORE_TEXT_CAPACITY, L"   %.1i.%.3i", thousands, ones);
    else if (shown < 100000)
        std::swprintf(text, SCORE_TEXT_CAPACITY, L"  %.2i.%.3i", thousands, ones);
    else if (shown < 1000000)
        std::swprintf(text, SCORE_TEXT_CAPACITY, L" %.3i.%.3i", thousands, ones);
    else if (shown < 10000000)
        std::swprintf(text, SCORE_TEXT_CAPACITY, L"%.1i.%.3i.%.3i", millions, thousands, ones);
}
