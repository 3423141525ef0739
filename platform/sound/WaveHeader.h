#pragma once
// The RIFF WAVE header of an effect, read within the bytes the caller has.

#include <cstddef>
#include <cstdint>

struct WaveHeader {
    size_t fileSize;    // 8 + the RIFF size: the bytes that belong to the file
    uint32_t lengthMs;  // playing time of the data chunk
};

// False when the bytes are no WAVE file, or any of its sizes reaches past the given size.
bool ReadWaveHeader(const uint8_t* bytes, size_t size, WaveHeader* header);
