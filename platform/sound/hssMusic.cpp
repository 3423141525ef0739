/*
 * Loads a music module by measuring it from its header and keeping a shared copy of just those
 * bytes.
 */
#include "platform/sound/hssMusic.h"

#include "platform/seam/PlatformBackend.h"
#include "platform/sound/ModHeader.h"
#include "platform/sound/hssSpeaker.h"

#include <string>

int hssMusic::load(const void* data, size_t size, bool)
{
    // Dropped before any check, so a failed load cannot leave the previous module in place.
    clip.reset();
    Platform().Sound().Record("loadMusic " + std::to_string(size) + " bytes");
    auto* bytes = static_cast<const uint8_t*>(data);
    size_t fileSize = ModuleFileSize(bytes, size);
    if (fileSize == 0)
        return HSS_E_BAD_DATA;
    clip = std::make_shared<SoundClip>(SoundClip{std::vector<uint8_t>(bytes, bytes + fileSize), 0});
    return HSS_OK;
}
