#pragma once
// The sound output on SDL2_mixer: effects on mixer channels, one module as the mixer's music.

#include "platform/seam/SoundDevice.h"

#include <SDL_mixer.h>

#include <memory>
#include <vector>

class MixerSoundDevice : public SoundDevice {
public:
    ~MixerSoundDevice() override;

    bool Open(unsigned rate, unsigned bits, bool stereo, unsigned effectChannels) override;
    void Close() override;
    void Pause() override;
    void Resume() override;
    void SetEffectVolume(unsigned volume) override;
    void SetMusicVolume(unsigned volume) override;
    int StartEffect(const std::shared_ptr<const SoundClip>& clip) override;
    void StopEffect(int voice) override;
    void StopEffects() override;
    bool IsEffectPlaying(int voice) override;
    unsigned PlayingEffects() override;
    bool StartMusic(const std::shared_ptr<const SoundClip>& clip, bool loop) override;
    void StopMusic() override;
    bool IsMusicPlaying() override;

private:
    struct Channel {
        Mix_Chunk* chunk = nullptr;
        int voice = 0;
    };

    // Chunks of channels that have finished are freed on the next call, never while they play.
    void FreeFinishedChunks();
    int ChannelOf(int voice) const;

    bool open = false;
    std::vector<Channel> channels;
    int nextVoice = 1;
    int effectVolume = MIX_MAX_VOLUME;
    Mix_Music* music = nullptr;
    std::shared_ptr<const SoundClip> musicClip;
};
