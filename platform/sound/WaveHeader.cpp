/*
 * Walks the chunks of a RIFF WAVE file to find its total size and playing time. The RIFF size
 * bounds the walk, each chunk must fit inside it, and both a usable format and a data chunk are
 * needed before the result is written.
 */
#include "platform/sound/WaveHeader.h"

#include <cstring>

namespace {

uint32_t Little32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }
uint16_t Little16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool ReadWaveHeader(const uint8_t* bytes, size_t size, WaveHeader* header)
{
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return false;
    // Added in 64 bits, so a size field near the 32-bit limit cannot wrap to a small number.
    uint64_t fileSize = uint64_t{Little32(bytes + 4)} + 8;
    if (fileSize > size)
        return false;

    uint32_t byteRate = 0;
    uint32_t blockAlign = 0;
    uint64_t dataSize = 0;
    bool haveFormat = false;
    bool haveData = false;
    for (uint64_t at = 12; at + 8 <= fileSize;) {
        const uint8_t* chunk = bytes + at;
        uint64_t chunkSize = Little32(chunk + 4);
        if (at + 8 + chunkSize > fileSize)
            return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16) {
            uint16_t channels = Little16(chunk + 10);
            byteRate = Little32(chunk + 16);
            blockAlign = Little16(chunk + 20);
            // A zero byte rate is refused because it later serves as the divisor.
            haveFormat = channels > 0 && byteRate > 0 && blockAlign > 0;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataSize = chunkSize;
            haveData = true;
        }
        // Chunks are padded to even sizes; a missing pad after the last one is harmless.
        at += 8 + chunkSize + (chunkSize & 1);
    }
    if (!haveFormat || !haveData)
        return false;
    header->fileSize = static_cast<size_t>(fileSize);
    // 44100 data bytes at 88200 bytes a second give 500 ms.
    header->lengthMs = static_cast<uint32_t>(dataSize * 1000 / byteRate);
    return true;
}
