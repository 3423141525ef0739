/*
 * Passes sound calls on to the platform's SoundDevice and guards them with the opened flag.
 * Commands are recorded before that flag is checked, so the record also holds calls that then do
 * nothing. Volumes outlive open and close because the speaker keeps them and hands them over
 * whenever it opens the device.
 */
#include "platform/sound/hssSpeaker.h"

#include "platform/seam/PlatformBackend.h"
#include "platform/seam/SoundDevice.h"
#include "platform/sound/hssMusic.h"
#include "platform/sound/hssSound.h"

#include <algorithm>

namespace {

SoundDevice& Device() { return Platform().Sound(); }

}  // namespace

hssSpeaker::~hssSpeaker()
{
    // Closes only an open output, so an unused speaker leaves no close in the record.
    if (opened)
        close();
}

void hssSpeaker::Record(const std::string& call) { Device().Record(call); }

int hssSpeaker::open(unsigned rate, unsigned bits, bool stereo, unsigned effectChannels, unsigned unusedCount)
{
    Record("open " + std::to_string(rate) + " " + std::to_string(bits) + (stereo ? " stereo " : " mono ") +
           std::to_string(effectChannels) + " " + std::to_string(unusedCount));
    // A second open succeeds but keeps the first format and channel count; call close first to
    // change them.
    if (opened)
        return HSS_OK;
    if (!Device().Open(rate, bits, stereo, effectChannels))
        return HSS_E_REFUSED;
    opened = true;
    // Volumes set while the output was closed take effect here.
    Device().SetEffectVolume(soundVolume);
    Device().SetMusicVolume(musicVolume);
    return HSS_OK;
}

int hssSpeaker::close()
{
    Record("close");
    if (!opened)
        return HSS_E_NOT_OPEN;
    Device().Close();
    opened = false;
    return HSS_OK;
}

void hssSpeaker::suspend()
{
    Record("suspend");
    if (opened)
        Device().Pause();
}

void hssSpeaker::resume()
{
    Record("resume");
    if (opened)
        Device().Resume();
}

void hssSpeaker::volumeSounds(unsigned volume)
{
    // Kept even when closed; 100 becomes 64 before it is recorded.
    soundVolume = std::min(volume, 64u);
    Record("volumeSounds " + std::to_string(soundVolume));
    if (opened)
        Device().SetEffectVolume(soundVolume);
}

void hssSpeaker::volumeMusics(unsigned volume)
{
    musicVolume = std::min(volume, 64u);
    Record("volumeMusics " + std::to_string(musicVolume));
    if (opened)
        Device().SetMusicVolume(musicVolume);
}

int hssSpeaker::playSound(hssSound* sound, unsigned)
{
    Record("playSound " + std::to_string(sound != nullptr ? sound->LengthMs() : 0) + "ms");
    if (!opened)
        return HSS_E_NOT_OPEN;
    if (sound == nullptr || !sound->IsLoaded())
        return HSS_E_EMPTY;
    // The voice number survives a reload, so the old clip is stopped before the new one starts.
    if (sound->voice >= 0)
        Device().StopEffect(sound->voice);
    sound->voice = Device().StartEffect(sound->clip);
    // A negative voice means the device started nothing, and the next play then has no voice to
    // stop.
    return sound->voice >= 0 ? HSS_OK : HSS_E_BAD_DATA;
}

int hssSpeaker::playMusic(hssMusic* music, unsigned)
{
    Record(std::string("playMusic") + (music != nullptr && music->looping ? " looping" : " once"));
    if (!opened)
        return HSS_E_NOT_OPEN;
    if (music == nullptr || !music->IsLoaded())
        return HSS_E_EMPTY;
    return Device().StartMusic(music->clip, music->looping) ? HSS_OK : HSS_E_BAD_DATA;
}

void hssSpeaker::stopMusics()
{
    Record("stopMusics");
    if (opened)
        Device().StopMusic();
}

void hssSpeaker::stopSounds()
{
    Record("stopSounds");
    if (opened)
        Device().StopEffects();
}

unsigned hssSpeaker::playingChannelSounds() { return opened ? Device().PlayingEffects() : 0; }

unsigned hssSpeaker::playingChannelMusics() { return opened && Device().IsMusicPlaying() ? 1 : 0; }
