/*
 * Imitates a sound output by arithmetic alone. Starting an effect or music stores the moment it
 * will end, in microseconds of a sound time that stops during a pause, and the queries compare
 * that moment with the present. Nothing runs in the background, so playback moves on only as the
 * system clock does.
 */
#include "platform/drivers/RecordingSoundDevice.h"

#include "os/SystemClock.h"

#include <algorithm>
#include <limits>

uint64_t RecordingSoundDevice::SoundTime() const
{
    uint64_t now = paused ? pausedAt : SystemClock::Instance().Now();
    // Paused at 5000 and resumed at 8000, a clock of 9000 gives a sound time of 6000; during the
    // pause it stays at 5000.
    return now - pausedTotal;
}

bool RecordingSoundDevice::Open(unsigned rate, unsigned bits, bool, unsigned)
{
    // Refusing only 16-bit output still lets a caller succeed by trying again with 8 bits.
    if (refusal == SoundRefusal::AllOutput || (refusal == SoundRefusal::Output16Bit && bits == 16))
        return false;
    if (rate == 0 || (bits != 8 && bits != 16))
        return false;
    open = true;
    this->bits = bits;
    return true;
}

void RecordingSoundDevice::Close()
{
    StopEffects();
    StopMusic();
    open = false;
    paused = false;
}

void RecordingSoundDevice::Pause()
{
    if (paused)
        return;
    paused = true;
    pausedAt = SystemClock::Instance().Now();
}

void RecordingSoundDevice::Resume()
{
    if (!paused)
        return;
    paused = false;
    pausedTotal += SystemClock::Instance().Now() - pausedAt;
}

int RecordingSoundDevice::StartEffect(const std::shared_ptr<const SoundClip>& clip)
{
    if (!open || !clip)
        return -1;
    // Widened to 64 bits before multiplying, so a long clip cannot overflow.
    voices.push_back(Voice{nextVoice, SoundTime() + uint64_t{clip->lengthMs} * 1000});
    return nextVoice++;
}

void RecordingSoundDevice::StopEffect(int voice)
{
    voices.erase(std::remove_if(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; }),
                 voices.end());
}

void RecordingSoundDevice::StopEffects() { voices.clear(); }

bool RecordingSoundDevice::IsEffectPlaying(int voice)
{
    uint64_t now = SoundTime();
    // Ended voices stay in the list until they are stopped, so a matching id alone does not mean
    // it is playing.
    return std::any_of(voices.begin(), voices.end(), [&](const Voice& v) { return v.id == voice && v.end > now; });
}

unsigned RecordingSoundDevice::PlayingEffects()
{
    uint64_t now = SoundTime();
    return static_cast<unsigned>(
        std::count_if(voices.begin(), voices.end(), [now](const Voice& v) { return v.end > now; }));
}

bool RecordingSoundDevice::StartMusic(const std::shared_ptr<const SoundClip>& clip, bool loop)
{
    if (!open || !clip)
        return false;
    musicOn = true;
    // Looped music gets an end that the clock never reaches.
    musicEnd = loop ? std::numeric_limits<uint64_t>::max() : SoundTime() + uint64_t{moduleLengthMs} * 1000;
    return true;
}

void RecordingSoundDevice::StopMusic() { musicOn = false; }

bool RecordingSoundDevice::IsMusicPlaying() { return musicOn && musicEnd > SoundTime(); }
