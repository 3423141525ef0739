#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One cell of a pattern: a note on one channel in one row.
struct ModNote {
    int period = 0;  // Amiga period, 0 = no note
    int sample = 0;  // 1..31, 0 = keep the channel's sample
    int effect = 0;  // effect command 0..15
    int param = 0;   // effect parameter 0..255
};

struct ModSample {
    std::string name;
    std::vector<int8_t> data;  // signed 8-bit, even length
    int volume = 64;           // 0..64
    int loopStart = 0;         // bytes, even
    int loopLength = 0;        // bytes, even; 0 = no loop
};

constexpr int kModRows = 64;
constexpr int kModChannels = 4;
using ModPattern = std::array<ModNote, kModRows * kModChannels>;

// Writes a four-channel "M.K." module: title, 31 sample headers, order table, patterns, sample data.
class ModuleWriter {
public:
    explicit ModuleWriter(std::string title) : title(std::move(title)) {}

    // Returns the sample's number, 1 upwards.
    int AddSample(ModSample sample);
    // Returns the pattern's number, 0 upwards.
    int AddPattern(const ModPattern& pattern);
    void SetOrder(std::vector<int> order) { orders = std::move(order); }

    std::vector<uint8_t> Bytes() const;
    bool Write(const std::string& path) const;

private:
    std::string title;
    std::vector<ModSample> samples;
    std::vector<ModPattern> patterns;
    std::vector<int> orders;
};
