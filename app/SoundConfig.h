#pragma once
// The start-up configuration of the sound output, filled by the entry function.

#include "os/WinTypes.h"

struct SoundConfig {
    DWORD sampleRate;     // Hz; 0 opens no sound output
    DWORD bitsPerSample;  // 0: 16 bits, or 8 when 16 are refused
    DWORD stereo;         // 1: stereo, anything else mono
    DWORD openCount1;     // handed through to the speaker's open
    DWORD openCount2;
};
