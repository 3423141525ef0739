#pragma once
// The sound output under the sound library: the mixer on a real device, or a recording one.
// The backends implement it and the sound library calls it, so it sits with the seam between them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The bytes of one WAV effect or music module, as the library copied them, with the effect's
// playing time (0 for a module: its length is not read from the file).
struct SoundClip {
    std::vector<uint8_t> bytes;
    uint32_t lengthMs;
};

class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    virtual bool Open(unsigned rate, unsigned bits, bool stereo, unsigned effectChannels) = 0;
    virtual void Close() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    // Volumes 0 to 64.
    virtual void SetEffectVolume(unsigned volume) = 0;
    virtual void SetMusicVolume(unsigned volume) = 0;

    // Gives the voice that plays the effect, or -1.
    virtual int StartEffect(const std::shared_ptr<const SoundClip>& clip) = 0;
    virtual void StopEffect(int voice) = 0;
    virtual void StopEffects() = 0;
    virtual bool IsEffectPlaying(int voice) = 0;
    virtual unsigned PlayingEffects() = 0;

    virtual bool StartMusic(const std::shared_ptr<const SoundClip>& clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() = 0;

    // Every call of the sound library, in words, for a device that keeps a record.
    virtual void Record(const std::string& call) { (void)call; }
};
