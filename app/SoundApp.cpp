/*
 * Keeps its own copy of the sound configuration, ties one speaker to the framework's start,
 * suspend, resume and exit, and scales volume settings for the library.
 */
#include "app/SoundApp.h"

SoundApp::SoundApp(const AppConfig* config, const SoundConfig* soundConfig) : AppFramework(config), soundConfig()
{
    this->soundConfig = *soundConfig;
}

unsigned SoundApp::LibraryVolume(int setting)
{
    if (setting <= 0)
        return 0;
    // 99 gives 63.36, so 63; 1 gives 0; 150 gives 96, which is capped at 64. Negative settings
    // have returned before this conversion to unsigned.
    unsigned volume = static_cast<unsigned>(static_cast<double>(setting) * 0.64);
    return volume < LIBRARY_VOLUME_MAX ? volume : LIBRARY_VOLUME_MAX;
}

HRESULT SoundApp::OnInit()
{
    const SoundConfig& sound = soundConfig;
    if (sound.sampleRate == 0)
        return S_OK;
    bool stereo = sound.stereo == 1;
    // A given sample size is tried once, with no fallback to another.
    if (sound.bitsPerSample != 0)
        return speaker.open(sound.sampleRate, sound.bitsPerSample, stereo, sound.openCount1, sound.openCount2) == 0
                   ? S_OK
                   : E_FAIL;
    if (speaker.open(sound.sampleRate, 16, stereo, sound.openCount1, sound.openCount2) == 0)
        return S_OK;
    return speaker.open(sound.sampleRate, 8, stereo, sound.openCount1, sound.openCount2) == 0 ? S_OK : E_FAIL;
}

HRESULT SoundApp::OnExit()
{
    speaker.close();
    return S_OK;
}

HRESULT SoundApp::OnSuspend()
{
    speaker.suspend();
    return S_OK;
}

HRESULT SoundApp::OnResume()
{
    speaker.resume();
    return S_OK;
}
