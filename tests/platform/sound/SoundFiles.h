#pragma once
// Small WAV and MOD files made in memory for the sound tests.

#include <cstdint>
#include <cstring>
#include <vector>

namespace soundfiles {

inline void Put32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void Put16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PutTag(std::vector<uint8_t>& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

// 16-bit stereo PCM at 44100 Hz, a quiet square wave lasting the given milliseconds.
inline std::vector<uint8_t> Wav(uint32_t milliseconds)
{
    uint32_t frames = 44100 * milliseconds / 1000;
    uint32_t dataSize = frames * 4;
    std::vector<uint8_t> bytes;
    PutTag(bytes, "RIFF");
    Put32(bytes, 36 + dataSize);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);
    Put16(bytes, 2);
    Put32(bytes, 44100);
    Put32(bytes, 44100 * 4);
    Put16(bytes, 4);
    Put16(bytes, 16);
    PutTag(bytes, "data");
    Put32(bytes, dataSize);
    for (uint32_t i = 0; i < frames; ++i) {
        uint16_t level = (i / 50) % 2 != 0 ? 0x0400 : 0xFC00;
        Put16(bytes, level);
        Put16(bytes, level);
    }
    return bytes;
}

// A four-channel "M.K." module of the given patterns (orders 0, 1, ...) and sample lengths in
// bytes (even).
inline std::vector<uint8_t> Mod(unsigned patterns, std::vector<unsigned> sampleBytes)
{
    std::vector<uint8_t> bytes(1084, 0);
    std::memcpy(bytes.data(), "test module", 11);
    unsigned total = 0;
    for (size_t i = 0; i < sampleBytes.size() && i < 31; ++i) {
        uint8_t* sample = bytes.data() + 20 + i * 30;
        sample[22] = static_cast<uint8_t>((sampleBytes[i] / 2) >> 8);
        sample[23] = static_cast<uint8_t>(sampleBytes[i] / 2);
        sample[25] = 64;
        sample[29] = 1;
        total += sampleBytes[i];
    }
    bytes[950] = static_cast<uint8_t>(patterns);
    for (unsigned i = 0; i < patterns; ++i)
        bytes[952 + i] = static_cast<uint8_t>(i);
    std::memcpy(bytes.data() + 1080, "M.K.", 4);
    bytes.resize(1084 + patterns * 64 * 4 * 4 + total, 0);
    return bytes;
}

// A module whose one pattern breaks off at its first row, so that it ends at once.
inline std::vector<uint8_t> EndingMod()
{
    std::vector<uint8_t> bytes = Mod(1, {200});
    bytes[1084 + 2] = 0x0D;  // row 0, channel 0: pattern break
    return bytes;
}

}  // namespace soundfiles
