/*
 * Measures the loudest momentary loudness of a mono signal as it sounds on two panned channels,
 * then scales the signal by a single gain. Loudness and peak are both taken after panning, while
 * the gain goes to the unpanned samples.
 */
#include "LoudnessMatch.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Pan only lowers the far channel: 0.2 gives 0.8 left and 1.0 right.
double LoudnessMatch::LeftGain(double pan) { return std::min(1.0, 1.0 - pan); }
double LoudnessMatch::RightGain(double pan) { return std::min(1.0, 1.0 + pan); }

double LoudnessMatch::MomentaryMaximum(const SampleBuffer& signal, double pan)
{
    const int rate = signal.Rate();
    std::vector<float> frames;
    for (float s : signal.Samples()) {
        frames.push_back(static_cast<float>(s * LeftGain(pan)));
        frames.push_back(static_cast<float>(s * RightGain(pan)));
    }
    // The 400-ms window slides on past the end.
    frames.resize(frames.size() + static_cast<size_t>(rate) * 2 * 4 / 10, 0.0f);
    ebur128_state* meter = ebur128_init(2, static_cast<unsigned long>(rate), EBUR128_MODE_M);
    double loudest = -HUGE_VAL;
    const size_t chunk = static_cast<size_t>(rate / 100);
    for (size_t at = 0; at < frames.size() / 2; at += chunk) {
        ebur128_add_frames_float(meter, frames.data() + 2 * at, std::min(chunk, frames.size() / 2 - at));
        double momentary = -HUGE_VAL;
        if (ebur128_loudness_momentary(meter, &momentary) == EBUR128_SUCCESS)
            loudest = std::max(loudest, momentary);
    }
    ebur128_destroy(&meter);
    return loudest;
}

void LoudnessMatch::Match(SampleBuffer& signal, double pan, double targetLufs)
{
    const double measured = MomentaryMaximum(signal, pan);
    const double peak = signal.Peak() * std::max(LeftGain(pan), RightGain(pan));
    // Silence measures minus infinity and allows no gain, so it stays as it is.
    if (!std::isfinite(measured) || peak <= 0.0)
        return;
    // From -21 to -15 LUFS asks for about 2.0, but a peak of 0.6 allows only 0.89 / 0.6, about
    // 1.48.
    const double gain = std::min(std::pow(10.0, (targetLufs - measured) / 20.0), kPeakCeiling / peak);
    signal.Scale(gain);
}
