/*
 * Works out how many bytes a music module occupies by adding up its header, patterns and samples.
 * The tag decides the sample and channel counts, which in turn fix where the song data starts and
 * how large a pattern is. The sum is compared with the bytes available only at the end.
 */
#include "platform/sound/ModHeader.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kTitleBytes = 20;
constexpr size_t kSampleBytes = 30;
constexpr size_t kOrderBytes = 128;
constexpr size_t kPatternRows = 64;
constexpr size_t kNoteBytes = 4;

// The channel count the four-letter tag at 1080 gives, 0 for an old module without a tag.
int ChannelsOfTag(const unsigned char* tag)
{
    auto is = [tag](const char* name) { return std::memcmp(tag, name, 4) == 0; };
    auto digit = [](unsigned char c) { return c >= '0' && c <= '9'; };
    if (is("M.K.") || is("M!K!") || is("M&K!") || is("N.T.") || is("FLT4") || is("4CHN"))
        return 4;
    if (is("FLT8") || is("CD81") || is("OKTA") || is("OCTA"))
        return 8;
    if (digit(tag[0]) && std::memcmp(tag + 1, "CHN", 3) == 0)
        return tag[0] - '0';
    if (digit(tag[0]) && digit(tag[1]) && (std::memcmp(tag + 2, "CH", 2) == 0 || std::memcmp(tag + 2, "CN", 2) == 0))
        return (tag[0] - '0') * 10 + (tag[1] - '0');
    return 0;
}

}  // namespace

size_t ModuleFileSize(const unsigned char* bytes, size_t size)
{
    if (bytes == nullptr)
        return 0;
    // 31 samples and a tag; modules without a tag have 15 samples and 4 channels.
    size_t samples = 31;
    int channels = 0;
    // 20 + 930 + 2 + 128 = 1080, the tag's offset.
    size_t tagAt = kTitleBytes + 31 * kSampleBytes + 2 + kOrderBytes;
    if (size >= tagAt + 4)
        channels = ChannelsOfTag(bytes + tagAt);
    size_t headerSize = tagAt + 4;
    // Data too short to hold a tag also comes here, and needs only the 600 bytes of the smaller
    // header.
    if (channels == 0) {
        samples = 15;
        channels = 4;
        headerSize = kTitleBytes + 15 * kSampleBytes + 2 + kOrderBytes;
    }
    if (size < headerSize)
        return 0;

    const unsigned char* song = bytes + kTitleBytes + samples * kSampleBytes;
    unsigned songLength = song[0];
    if (songLength == 0 || songLength > kOrderBytes)
        return 0;
    unsigned patterns = 0;
    // The highest pattern number in the whole table counts, even past songLength: a highest entry
    // of 5 means 6 stored patterns.
    for (size_t i = 0; i < kOrderBytes; ++i)
        patterns = song[2 + i] + 1u > patterns ? song[2 + i] + 1u : patterns;

    // With 4 channels a pattern takes 64 * 4 * 4 = 1024 bytes.
    uint64_t total = headerSize + uint64_t{patterns} * kPatternRows * static_cast<unsigned>(channels) * kNoteBytes;
    for (size_t i = 0; i < samples; ++i) {
        const unsigned char* sample = bytes + kTitleBytes + i * kSampleBytes;
        // Sample lengths are big-endian counts of two-byte words: bytes 01 00 mean 256 words, or
        // 512 bytes.
        total += 2u * ((unsigned{sample[22]} << 8) | sample[23]);
    }
    return total <= size ? static_cast<size_t>(total) : 0;
}
