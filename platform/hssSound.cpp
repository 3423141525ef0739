/*
 * Replaces the sound's clip with a copy of the bytes the wave header covers; the old clip goes
 * even when the header is refused.
 */
#include "platform/hssSound.h"

#include "platform/WaveHeader.h"
#include "platform/hssSpeaker.h"

int hssSound::load(const void* data, size_t size, bool)
{
    clip.reset();
    auto* bytes = static_cast<const uint8_t*>(data);
    WaveHeader header;
    if (!ReadWaveHeader(bytes, size, &header))
        return HSS_E_BAD_DATA;
    clip = std::make_shared<SoundClip>(SoundClip{std::vector<uint8_t>(bytes, bytes + header.fileSize), header.lengthMs});
    return HSS_OK;
}
