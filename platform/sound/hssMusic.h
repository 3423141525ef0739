#pragma once
// One music module (MOD) that the library copies from memory.

#include "platform/seam/SoundDevice.h"

#include <cstddef>
#include <memory>

class hssSpeaker;

class hssMusic {
public:
    hssMusic() = default;
    virtual ~hssMusic() = default;
    hssMusic(const hssMusic&) = delete;
    hssMusic& operator=(const hssMusic&) = delete;

    // Copies the module at data (size bytes: its header is read within them). 0 when loaded;
    // otherwise the music is left empty.
    int load(const void* data, size_t size, bool ownCopy);
    // Whether the module starts again at its end; off, it plays once.
    void loop(bool on) { looping = on; }

    bool IsLoaded() const { return clip != nullptr; }

private:
    friend class hssSpeaker;

    std::shared_ptr<const SoundClip> clip;
    bool looping = true;
};
