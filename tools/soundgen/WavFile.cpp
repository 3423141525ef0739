/*
 * Builds a stereo WAV file in memory, header first and then interleaved samples, and writes it in
 * one go.
 */
#include "WavFile.h"

#include <fstream>

namespace {

// Low byte first whatever the host's byte order, as RIFF demands.
void PutU16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WavFile::Write(const std::string& path, int sampleRate, const std::vector<int16_t>& left,
                    const std::vector<int16_t>& right)
{
    // Checked before the file is opened, so a mismatch leaves an existing file untouched.
    if (left.size() != right.size())
        return false;
    constexpr uint32_t channels = 2;
    constexpr uint32_t bytesPerSample = 2;
    const uint32_t dataBytes = static_cast<uint32_t>(left.size() * channels * bytesPerSample);

    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field, so it is 8 less than the file's length: 436 for 100
    // frames, which hold 400 data bytes.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, channels);
    PutU32(out, static_cast<uint32_t>(sampleRate));
    PutU32(out, static_cast<uint32_t>(sampleRate) * channels * bytesPerSample);
    PutU16(out, channels * bytesPerSample);
    PutU16(out, bytesPerSample * 8);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (size_t i = 0; i < left.size(); ++i) {
        // The cast keeps the two's complement bits: -2 is stored as FE FF.
        PutU16(out, static_cast<uint16_t>(left[i]));
        PutU16(out, static_cast<uint16_t>(right[i]));
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // Also false when the file could not be opened, since writing then leaves the stream in its
    // failed state.
    return static_cast<bool>(file);
}
