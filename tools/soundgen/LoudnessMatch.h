#pragma once

#include "SampleBuffer.h"

// Sets the loudness of an effect by EBU R 128 (libebur128): its loudest 400 ms (momentary
// loudness) brought to a target, as far as a peak ceiling lets it.
class LoudnessMatch {
public:
    static constexpr double kPeakCeiling = 0.89;  // -1 dBFS

    // The momentary maximum of the effect as written, panned, in LUFS.
    static double MomentaryMaximum(const SampleBuffer& signal, double pan);

    // Scales the signal toward the target loudness.
    static void Match(SampleBuffer& signal, double pan, double targetLufs);

    // The gains of the two channels for a pan from -1 (left) to 1 (right).
    static double LeftGain(double pan);
    static double RightGain(double pan);
};
