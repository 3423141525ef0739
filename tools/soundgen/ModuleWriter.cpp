/*
 * Gathers samples and patterns and lays them out as a ProTracker module with 31 sample slots:
 * title, sample headers, order list, tag, patterns, then sample data. Notes refer to samples by
 * the numbers AddSample returns, which start at 1, while patterns count from 0.
 */
#include "ModuleWriter.h"

#include <algorithm>
#include <fstream>

namespace {

constexpr int kSampleSlots = 31;

// Cuts longer text at the width and fills shorter text with zeros, so the fields after it keep
// their offsets.
void PutText(std::vector<uint8_t>& out, const std::string& text, size_t width)
{
    for (size_t i = 0; i < width; ++i)
        out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

void PutU16BigEndian(std::vector<uint8_t>& out, int v)
{
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<uint8_t>(v & 0xFF));
}

}  // namespace

int ModuleWriter::AddSample(ModSample sample)
{
    // The header gives lengths in 16-bit words, so an odd byte count could not be expressed.
    if (sample.data.size() % 2)
        sample.data.push_back(0);
    samples.push_back(std::move(sample));
    return static_cast<int>(samples.size());
}

int ModuleWriter::AddPattern(const ModPattern& pattern)
{
    patterns.push_back(pattern);
    return static_cast<int>(patterns.size()) - 1;
}

std::vector<uint8_t> ModuleWriter::Bytes() const
{
    std::vector<uint8_t> out;
    PutText(out, title, 20);
    for (int i = 0; i < kSampleSlots; ++i) {
        if (i < static_cast<int>(samples.size())) {
            const ModSample& s = samples[i];
            PutText(out, s.name, 22);
            PutU16BigEndian(out, static_cast<int>(s.data.size() / 2));
            out.push_back(0);  // finetune
            out.push_back(static_cast<uint8_t>(std::clamp(s.volume, 0, 64)));
            // Loop points are in words too; a sample without a loop is written as start 0, length
            // 1.
            PutU16BigEndian(out, s.loopLength > 0 ? s.loopStart / 2 : 0);
            PutU16BigEndian(out, s.loopLength > 0 ? s.loopLength / 2 : 1);
        } else {
            PutText(out, "", 22);
            PutU16BigEndian(out, 0);
            out.push_back(0);
            out.push_back(0);
            PutU16BigEndian(out, 0);
            PutU16BigEndian(out, 1);
        }
    }

    out.push_back(static_cast<uint8_t>(orders.size()));
    out.push_back(127);
    int highest = 0;
    for (int i = 0; i < 128; ++i) {
        const int entry = i < static_cast<int>(orders.size()) ? orders[i] : 0;
        highest = std::max(highest, entry);
        out.push_back(static_cast<uint8_t>(entry));
    }
    PutText(out, "M.K.", 4);

    // The highest order entry decides how many patterns are written, and at() throws if an order
    // names one that was not added.
    for (int p = 0; p <= highest; ++p) {
        for (const ModNote& n : patterns.at(p)) {
            // The sample number is split over two bytes: sample 0x12 with period 0x1AC gives 0x11,
            // 0xAC, then 0x2 above the effect.
            out.push_back(static_cast<uint8_t>((n.sample & 0xF0) | ((n.period >> 8) & 0x0F)));
            out.push_back(static_cast<uint8_t>(n.period & 0xFF));
            out.push_back(static_cast<uint8_t>(((n.sample & 0x0F) << 4) | (n.effect & 0x0F)));
            out.push_back(static_cast<uint8_t>(n.param & 0xFF));
        }
    }
    for (const ModSample& s : samples)
        for (int8_t v : s.data)
            out.push_back(static_cast<uint8_t>(v));
    return out;
}

bool ModuleWriter::Write(const std::string& path) const
{
    const std::vector<uint8_t> bytes = Bytes();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}
