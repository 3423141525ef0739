#pragma once
// One sound effect: a WAV file that the library copies from memory.

#include "platform/seam/SoundDevice.h"

#include <cstddef>
#include <memory>

class hssSpeaker;

class hssSound {
public:
    hssSound() = default;
    virtual ~hssSound() = default;
    hssSound(const hssSound&) = delete;
    hssSound& operator=(const hssSound&) = delete;

    // Copies the WAV file at data (size bytes: its header is read within them). 0 when loaded;
    // otherwise the sound is left empty. The flag is kept for the callers and changes nothing.
    int load(const void* data, size_t size, bool ownCopy);

    bool IsLoaded() const { return clip != nullptr; }
    uint32_t LengthMs() const { return clip != nullptr ? clip->lengthMs : 0; }

private:
    friend class hssSpeaker;

    std::shared_ptr<const SoundClip> clip;
    int voice = -1;  // the voice its last play went to
};
