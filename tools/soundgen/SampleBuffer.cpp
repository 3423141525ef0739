/*
 * Mixes tones, noise bursts and vowels into one mono float signal, then levels, trims and converts
 * it. Each Add overload walks the indices its sound covers, derives the time from the index and
 * adds to what is already there, so sounds may overlap, and parts outside the buffer are cut off.
 * The sum is not limited until the PCM conversions clamp it to -1..1, so any levelling has to come
 * before them.
 */
#include "SampleBuffer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kPi = kTwoPi / 2;
// Square and saw waves keep their harmonics below this, and below the sample rate's limit: their
// edges stay round instead of buzzing and aliasing.
constexpr double kBrightestHarmonic = 5000.0;

// The wave at a phase, for a tone of the given pitch at the given sample rate.
double WaveAt(Wave wave, double phase, double hz, int rate)
{
    const double p = phase - std::floor(phase);
    // At 8287 Hz the limit is 0.45 * 8287 = 3729 Hz, so a 261.63 Hz tone gets 14 harmonics, of
    // which the square uses the odd ones up to 13.
    const int harmonics = std::max(1, static_cast<int>(std::min(kBrightestHarmonic, 0.45 * rate) / std::max(hz, 1.0)));
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Square: {
        double sum = 0.0;
        for (int k = 1; k <= harmonics; k += 2)
            sum += std::sin(kTwoPi * k * p) / k;
        return 4.0 / kPi * sum;
    }
    case Wave::Saw: {
        double sum = 0.0;
        for (int k = 1; k <= harmonics; ++k)
            sum += std::sin(kTwoPi * k * p) / k;
        // The full series sums to pi * (0.5 - p), so this factor turns it into a ramp rising from
        // -1 to 1 in each cycle.
        return -2.0 / kPi * sum;
    }
    case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
    return 0.0;
}

double FormantGain(double hz, double centre, double width)
{
    // One width away from the centre the gain has dropped to about 0.37.
    const double d = (hz - centre) / width;
    return std::exp(-d * d);
}

}  // namespace

SampleBuffer::SampleBuffer(int sampleRate, double seconds)
    : rate(sampleRate), samples(static_cast<size_t>(std::lround(seconds * sampleRate)), 0.0f)
{}

double SampleBuffer::Envelope(double t, double length, double attack, double decay) const
{
    // An attack of 0 starts at full level and skips the division.
    double level = attack > 0.0 && t < attack ? t / attack : 1.0;
    level *= std::exp(-decay * t);
    // A short release keeps the end free of clicks.
    const double release = std::min(0.004, length * 0.25);
    // Sounds shorter than 16 ms release over their last quarter instead of 4 ms.
    if (t > length - release)
        level *= std::max(0.0, (length - t) / release);
    return level;
}

size_t SampleBuffer::FirstIndex(double start) const
{
    // The clamp to 0 comes before the cast, because converting a negative double to an unsigned
    // type is undefined.
    return std::min(samples.size(), static_cast<size_t>(std::max(0.0, start * rate)));
}

size_t SampleBuffer::EndIndex(double start, double length) const
{
    return std::min(samples.size(), static_cast<size_t>(std::max(0.0, (start + length) * rate)));
}

void SampleBuffer::Add(const Tone& tone)
{
    double phase = 0.0;
    for (size_t i = FirstIndex(tone.start), end = EndIndex(tone.start, tone.length); i < end; ++i) {
        const double t = static_cast<double>(i) / rate - tone.start;
        const double along = t / tone.length;
        // The glide covers equal musical intervals in equal times: from 160 to 42 Hz, the half-way
        // pitch is 82 Hz, not 101. Both pitches must be above 0.
        double hz = tone.fromHz * std::pow(tone.toHz / tone.fromHz, along);
        hz *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        // Summing the phase step by step keeps the wave continuous while the pitch moves;
        // computing hz * t afresh would make it jump.
        phase += hz / rate;
        double level = tone.amplitude * Envelope(t, tone.length, tone.attack, tone.decay);
        if (tone.tremoloHz > 0.0)
            level *= 0.5 + 0.5 * std::cos(kTwoPi * tone.tremoloHz * t);
        samples[i] += static_cast<float>(level * WaveAt(tone.wave, phase, hz, rate));
    }
}

void SampleBuffer::Add(const NoiseBurst& burst)
{
    // The generator restarts from the burst's own seed, so a burst sounds the same whatever was
    // added before it.
    NoiseSource noise(burst.seed);
    double low = 0.0, lower = 0.0;
    const double smoothingEnd = burst.smoothingEnd < 0.0 ? burst.smoothing : burst.smoothingEnd;
    for (size_t i = FirstIndex(burst.start), end = EndIndex(burst.start, burst.length); i < end; ++i) {
        const double t = static_cast<double>(i) / rate - burst.start;
        const double along = t / burst.length;
        const double smoothing = burst.smoothing + (smoothingEnd - burst.smoothing) * along;
        const double white = noise.Next();
        low = smoothing * low + (1.0 - smoothing) * white;
        lower = smoothing * lower + (1.0 - smoothing) * low;
        // The high-pass result is the difference between the two stages. With smoothing 0 the
        // stages are equal, so it would be silent.
        const double value = burst.highPass ? low - lower : lower;
        samples[i] +=
            static_cast<float>(burst.amplitude * Envelope(t, burst.length, burst.attack, burst.decay) * value);
    }
}

void SampleBuffer::Add(const Vowel& vowel)
{
    double phase = 0.0;
    for (size_t i = FirstIndex(vowel.start), end = EndIndex(vowel.start, vowel.length); i < end; ++i) {
        const double t = static_cast<double>(i) / rate - vowel.start;
        const double along = t / vowel.length;
        // The glide is finished after 40% of the vowel, where along * 2.5 reaches 1; the pitch
        // then holds apart from the vibrato.
        double hz = vowel.fromHz * std::pow(vowel.toHz / vowel.fromHz, std::min(1.0, along * 2.5));
        hz *= 1.0 + vowel.vibratoDepth * std::sin(kTwoPi * vowel.vibratoHz * t);
        phase += hz / rate;
        double value = 0.0;
        for (int k = 1; k * hz < rate * 0.45 && k <= 40; ++k) {
            // Harmonics near a formant are lifted, while the 0.25 / k term keeps those far from
            // both audible.
            const double gain = FormantGain(k * hz, vowel.formant1, 180.0) +
                                0.6 * FormantGain(k * hz, vowel.formant2, 260.0) + 0.25 / k;
            value += gain * std::sin(kTwoPi * k * (phase - std::floor(phase)));
        }
        samples[i] +=
            static_cast<float>(vowel.amplitude * 0.35 * Envelope(t, vowel.length, vowel.attack, vowel.decay) * value);
    }
}

void SampleBuffer::Normalise(double peak)
{
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    // A silent or empty buffer has no peak to divide by and stays as it is.
    if (loudest <= 0.0f)
        return;
    const float scale = static_cast<float>(peak) / loudest;
    for (float& s : samples)
        s *= scale;
}

void SampleBuffer::Scale(double factor)
{
    for (float& s : samples)
        s *= static_cast<float>(factor);
}

double SampleBuffer::Peak() const
{
    float loudest = 0.0f;
    for (float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    return loudest;
}

void SampleBuffer::EndWithTail(double seconds)
{
    // Power is averaged over 2 ms windows, 16 samples at 8287 Hz, so that single peaks or zero
    // crossings do not decide where the sound ends. The rate must be at least 500 for a window to
    // hold a sample.
    const size_t window = static_cast<size_t>(rate / 500);
    std::vector<double> power;
    for (size_t at = 0; at + window <= samples.size(); at += window) {
        double sum = 0.0;
        for (size_t i = at; i < at + window; ++i)
            sum += samples[i] * samples[i];
        power.push_back(sum / window);
    }
    if (power.empty())
        return;
    const double loudest = *std::max_element(power.begin(), power.end());
    size_t within20 = 0, audible = 0;
    for (size_t w = 0; w < power.size(); ++w) {
        // These are power ratios: 1e-2 is 20 dB below the loudest window and 1e-6 is 60 dB.
        // Storing w + 1 makes the product with window the end of that window.
        if (power[w] >= loudest * 1e-2)
            within20 = w + 1;
        if (power[w] >= loudest * 1e-6)
            audible = w + 1;
    }
    // The tail starts where the sound last stands within 20 dB of its loudest, or early enough to
    // be done before the sound stops by itself.
    const size_t length = static_cast<size_t>(seconds * rate);
    const size_t end = audible * window;
    // If the sound is audible up to sample 8000 and the tail takes 2000, the tail starts at 6000
    // at the latest.
    const size_t from = std::min(within20 * window, end > length ? end - length : 0);
    // The buffer must reach the end of the tail before the loop runs; the resize after the loop
    // drops whatever lies beyond it.
    samples.resize(std::max(samples.size(), from + length), 0.0f);
    for (size_t i = from; i < from + length; ++i)
        samples[i] *= static_cast<float>(std::pow(10.0, -3.0 * static_cast<double>(i - from) / length));
    samples.resize(from + length);
}

void SampleBuffer::FadeOut(double seconds)
{
    const size_t count = std::min(samples.size(), static_cast<size_t>(seconds * rate));
    const size_t first = samples.size() - count;
    // With a count of 4 the factors are 1, 0.75, 0.5 and 0.25.
    for (size_t i = 0; i < count; ++i)
        samples[first + i] *= static_cast<float>(count - i) / static_cast<float>(count);
}

std::vector<int16_t> SampleBuffer::ToPcm16() const
{
    std::vector<int16_t> pcm(samples.size());
    // Clamping first keeps an overloaded mix from wrapping round to the opposite sign. The scale
    // is symmetric, so -32768 is not produced.
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

std::vector<int8_t> SampleBuffer::ToPcm8() const
{
    std::vector<int8_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<int8_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 127.0f));
    return pcm;
}
