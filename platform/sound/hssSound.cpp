/*
 * Turns a WAV file in memory into a shared clip that hssSpeaker hands to the sound device,
 * checking the header before anything is copied.
 */
#include "platform/sound/hssSound.h"

#include "platform/seam/PlatformBackend.h"
#include "platform/sound/WaveHeader.h"
#include "platform/sound/hssSpeaker.h"

#include <string>

int hssSound::load(const void* data, size_t size, bool)
{
    clip.reset();
    Platform().Sound().Record("loadSound " + std::to_string(size) + " bytes");
    auto* bytes = static_cast<const uint8_t*>(data);
    WaveHeader header;
    if (!ReadWaveHeader(bytes, size, &header))
        return HSS_E_BAD_DATA;
    // Only header.fileSize bytes are kept, not size.
    clip =
        std::make_shared<SoundClip>(SoundClip{std::vector<uint8_t>(bytes, bytes + header.fileSize), header.lengthMs});
    return HSS_OK;
}
