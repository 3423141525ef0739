/*
 * Plays effects and music through SDL2_mixer between a successful Open and Close. A started effect
 * gets a voice number, and a table indexed by mixer channel ties that number to the chunk this
 * object must free. Callers hold only the voice number, which is looked up again when they ask
 * about the effect or stop it. Finished chunks are swept up when another effect starts or all
 * effects are stopped.
 */
#include "platform/drivers/MixerSoundDevice.h"

#include <SDL.h>

namespace {

// The library's volumes run 0 to 64, the mixer's 0 to 128.
int MixerVolume(unsigned volume) { return static_cast<int>(volume > 64 ? 64 : volume) * MIX_MAX_VOLUME / 64; }

}  // namespace

MixerSoundDevice::~MixerSoundDevice() { Close(); }

bool MixerSoundDevice::Open(unsigned rate, unsigned bits, bool stereo, unsigned effectChannels)
{
    // A second Open keeps the running device and ignores the new settings.
    if (open)
        return true;
    if (rate == 0 || (bits != 8 && bits != 16))
        return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    Mix_Init(MIX_INIT_MOD);
    Uint16 format = bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
    if (Mix_OpenAudio(static_cast<int>(rate), format, stereo ? 2 : 1, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // At least one channel is asked for, and the table takes the count the mixer reports, so a
    // channel number indexes it directly.
    int count = Mix_AllocateChannels(static_cast<int>(effectChannels > 0 ? effectChannels : 1));
    channels.assign(static_cast<size_t>(count), Channel{});
    open = true;
    return true;
}

void MixerSoundDevice::Close()
{
    if (!open)
        return;
    // Chunks and music are freed while the mixer is still open; the flag falls last because
    // StopEffects does nothing once it is false.
    StopEffects();
    StopMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    channels.clear();
    open = false;
}

void MixerSoundDevice::Pause()
{
    if (!open)
        return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerSoundDevice::Resume()
{
    if (!open)
        return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

void MixerSoundDevice::SetEffectVolume(unsigned volume)
{
    // A volume of 32 becomes 64, and anything from 64 up becomes 128. The value is kept even while
    // closed, for StartEffect to apply.
    effectVolume = MixerVolume(volume);
    if (open)
        Mix_Volume(-1, effectVolume);
}

void MixerSoundDevice::SetMusicVolume(unsigned volume)
{
    if (open)
        Mix_VolumeMusic(MixerVolume(volume));
}

void MixerSoundDevice::FreeFinishedChunks()
{
    for (size_t i = 0; i < channels.size(); ++i) {
        // Freeing a playing chunk would cut it off. A paused channel still counts as playing, so
        // its chunk stays.
        if (channels[i].chunk != nullptr && Mix_Playing(static_cast<int>(i)) == 0) {
            Mix_FreeChunk(channels[i].chunk);
            channels[i] = Channel{};
        }
    }
}

int MixerSoundDevice::ChannelOf(int voice) const
{
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].chunk != nullptr && channels[i].voice == voice)
            return static_cast<int>(i);
    }
    return -1;
}

int MixerSoundDevice::StartEffect(const std::shared_ptr<const SoundClip>& clip)
{
    if (!open || !clip)
        return -1;
    FreeFinishedChunks();
    // The mixer converts the WAV into a chunk of its own, so the clip is not needed after this.
    SDL_RWops* bytes = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
    Mix_Chunk* chunk = bytes != nullptr ? Mix_LoadWAV_RW(bytes, 1) : nullptr;
    if (chunk == nullptr)
        return -1;
    // Takes the first free channel; with all of them busy the result is -1 and the new chunk is
    // freed below.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0 || static_cast<size_t>(channel) >= channels.size()) {
        if (channel >= 0)
            Mix_HaltChannel(channel);
        Mix_FreeChunk(chunk);
        return -1;
    }
    Mix_Volume(channel, effectVolume);
    Channel& slot = channels[static_cast<size_t>(channel)];
    // The channel can finish its last chunk after the sweep above; the mixer has let go of it.
    if (slot.chunk != nullptr)
        Mix_FreeChunk(slot.chunk);
    slot = Channel{chunk, nextVoice};
    return nextVoice++;
}

void MixerSoundDevice::StopEffect(int voice)
{
    int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    Mix_FreeChunk(channels[static_cast<size_t>(channel)].chunk);
    channels[static_cast<size_t>(channel)] = Channel{};
}

void MixerSoundDevice::StopEffects()
{
    if (!open)
        return;
    // Halted channels no longer count as playing, so the sweep frees their chunks at once.
    Mix_HaltChannel(-1);
    FreeFinishedChunks();
}

bool MixerSoundDevice::IsEffectPlaying(int voice)
{
    int channel = ChannelOf(voice);
    // The sign test must come first: Mix_Playing(-1) would count all channels instead.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

unsigned MixerSoundDevice::PlayingEffects() { return open ? static_cast<unsigned>(Mix_Playing(-1)) : 0; }

bool MixerSoundDevice::StartMusic(const std::shared_ptr<const SoundClip>& clip, bool loop)
{
    if (!open || !clip)
        return false;
    // Comes after the checks, so a null clip leaves the current music playing.
    StopMusic();
    // The module is read from memory while it plays: its bytes stay alive with it.
    SDL_RWops* bytes = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
    music = bytes != nullptr ? Mix_LoadMUSType_RW(bytes, MUS_MOD, 1) : nullptr;
    if (music == nullptr)
        return false;
    musicClip = clip;
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        StopMusic();
        return false;
    }
    return true;
}

void MixerSoundDevice::StopMusic()
{
    if (music == nullptr)
        return;
    // The clip is released last, since the module may read its bytes until it is freed.
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    music = nullptr;
    musicClip.reset();
}

bool MixerSoundDevice::IsMusicPlaying() { return open && music != nullptr && Mix_PlayingMusic() != 0; }
