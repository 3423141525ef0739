// The WAV and MOD headers on any bytes, and the sound library's loads and plays on the recording
// device: a header is read within the bytes given, and a load succeeds exactly when its header does.

#include "platform/backend/PlatformBackend.h"
#include "platform/sound/ModHeader.h"
#include "platform/sound/WaveHeader.h"
#include "platform/sound/hssMusic.h"
#include "platform/sound/hssSound.h"
#include "platform/sound/hssSpeaker.h"

#include <cstdlib>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UseHeadlessPlatform();
    WaveHeader wave{};
    const bool isWave = ReadWaveHeader(data, size, &wave);
    if (isWave)
        Require(wave.fileSize >= 12 && wave.fileSize <= size);
    const size_t moduleSize = ModuleFileSize(data, size);
    Require(moduleSize <= size);

    hssSpeaker speaker;
    Require(speaker.open(44100, 16, true, 10, 10) == HSS_OK);
    hssSound sound;
    Require((sound.load(data, size, true) == HSS_OK) == isWave);
    hssMusic music;
    Require((music.load(data, size, true) == HSS_OK) == (moduleSize != 0));
    music.loop(false);
    speaker.playSound(&sound, 0);
    speaker.playMusic(&music, 0);
    speaker.playingChannelSounds();
    speaker.playingChannelMusics();
    speaker.stopSounds();
    speaker.stopMusics();
    speaker.close();
    return 0;
}
