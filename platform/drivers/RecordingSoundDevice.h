#pragma once
// The headless sound output: records every call of the sound library and lets effects "play" for
// their WAV's length and modules for a length the test sets, on the system clock.

#include "platform/seam/SoundDevice.h"

#include <cstdint>
#include <string>
#include <vector>

enum class SoundRefusal { None, Output16Bit, AllOutput };

class RecordingSoundDevice : public SoundDevice {
public:
    bool Open(unsigned rate, unsigned bits, bool stereo, unsigned effectChannels) override;
    void Close() override;
    void Pause() override;
    void Resume() override;
    void SetEffectVolume(unsigned volume) override { effectVolume = volume; }
    void SetMusicVolume(unsigned volume) override { musicVolume = volume; }
    int StartEffect(const std::shared_ptr<const SoundClip>& clip) override;
    void StopEffect(int voice) override;
    void StopEffects() override;
    bool IsEffectPlaying(int voice) override;
    unsigned PlayingEffects() override;
    bool StartMusic(const std::shared_ptr<const SoundClip>& clip, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() override;
    void Record(const std::string& call) override { calls.push_back(call); }

    // For tests.
    void Refuse(SoundRefusal refusal) { this->refusal = refusal; }
    void SetModuleLength(uint32_t milliseconds) { moduleLengthMs = milliseconds; }
    const std::vector<std::string>& Calls() const { return calls; }
    bool IsOpen() const { return open; }
    unsigned OpenBits() const { return bits; }
    unsigned EffectVolume() const { return effectVolume; }
    unsigned MusicVolume() const { return musicVolume; }

private:
    struct Voice {
        int id;
        uint64_t end;
    };

    // While paused the clock stands still for the voices.
    uint64_t SoundTime() const;

    std::vector<std::string> calls;
    std::vector<Voice> voices;
    SoundRefusal refusal = SoundRefusal::None;
    uint32_t moduleLengthMs = 60000;
    bool open = false;
    unsigned bits = 0;
    unsigned effectVolume = 64;
    unsigned musicVolume = 64;
    int nextVoice = 1;
    bool musicOn = false;
    uint64_t musicEnd = 0;
    bool paused = false;
    uint64_t pausedAt = 0;
    uint64_t pausedTotal = 0;
};
