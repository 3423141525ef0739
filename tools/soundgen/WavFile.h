#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a RIFF/WAVE file of 16-bit PCM stereo frames.
class WavFile {
public:
    // left and right must hold the same number of samples.
    static bool Write(const std::string& path, int sampleRate, const std::vector<int16_t>& left,
                      const std::vector<int16_t>& right);
};
