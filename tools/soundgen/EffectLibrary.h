#pragma once

#include <string>
#include <vector>

#include "SampleBuffer.h"

// One sound effect: its archive member name and its synthesised signal.
struct Effect {
    std::string member;  // e.g. "extra_bomb.wav"
    SampleBuffer signal;
    double pan;  // -1 left .. 1 right
};

// The effects the game's sound table names, each file once, built from tones and noise.
class EffectLibrary {
public:
    static constexpr int kRate = 44100;

    static std::vector<Effect> Build();
};
