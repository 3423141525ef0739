#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "NoiseSource.h"

enum class Wave { Sine, Square, Saw, Triangle };

// One tone: a wave gliding from one pitch to another under an attack and an exponential decay.
struct Tone {
    double start = 0.0;   // seconds
    double length = 0.1;  // seconds
    double fromHz = 440.0;
    double toHz = 440.0;
    double amplitude = 0.5;
    Wave wave = Wave::Sine;
    double attack = 0.005;  // seconds of linear rise
    double decay = 0.0;     // exponential decay per second
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the pitch
    double tremoloHz = 0.0;     // amplitude wobble, full depth
};

// A burst of noise, smoothed by two one-pole low-passes in a row (smoothing 0 = raw, towards 1 =
// darker).
struct NoiseBurst {
    double start = 0.0;
    double length = 0.1;
    double amplitude = 0.5;
    double smoothing = 0.0;
    double smoothingEnd = -1.0;  // below 0: stays at smoothing
    double attack = 0.002;
    double decay = 0.0;
    bool highPass = false;  // keep what the low-pass takes away
    uint32_t seed = 1;
};

// A sung vowel: a harmonic series shaped by two formants, for voice-like announcements.
struct Vowel {
    double start = 0.0;
    double length = 0.5;
    double fromHz = 220.0;
    double toHz = 220.0;
    double amplitude = 0.5;
    double formant1 = 800.0;
    double formant2 = 1200.0;
    double attack = 0.03;
    double decay = 2.0;
    double vibratoHz = 5.5;
    double vibratoDepth = 0.015;
};

// A mono signal being mixed, in floats, at a fixed sample rate.
class SampleBuffer {
public:
    SampleBuffer(int sampleRate, double seconds);

    void Add(const Tone& tone);
    void Add(const NoiseBurst& burst);
    void Add(const Vowel& vowel);

    // Scales the whole signal so that its loudest sample has the given magnitude.
    void Normalise(double peak);
    // Scales the whole signal by a factor.
    void Scale(double factor);
    // Fades the last seconds down to silence.
    void FadeOut(double seconds);
    // Ends the sound where it last stands within 20 dB of its loudest, falling from there by 60 dB
    // over the given seconds: a tail rather than a cut, and no long quiet ringing after it.
    void EndWithTail(double seconds);
    // The loudest sample's magnitude.
    double Peak() const;

    int Rate() const { return rate; }
    const std::vector<float>& Samples() const { return samples; }

    std::vector<int16_t> ToPcm16() const;
    std::vector<int8_t> ToPcm8() const;

private:
    double Envelope(double t, double length, double attack, double decay) const;
    size_t FirstIndex(double start) const;
    size_t EndIndex(double start, double length) const;

    int rate;
    std::vector<float> samples;
};
