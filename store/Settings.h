#pragma once
// The settings file "Resources\config.dat": volumes, the instructions switch, shadows, special
// effects and the current player's name, one "key=<tab>value" line each.

#include "os/WinTypes.h"

class Settings {
public:
    static constexpr int NAME_LENGTH = 8;

    Settings();

    // Reads the file; a missing file is created with the default lines. A file that cannot be
    // read gives the default values and is left as it is. A key whose line holds no value leaves
    // its setting as it was.
    void Load();
    // Keeps the values (not the name) and rewrites the file; an empty name is written as "EMPTY".
    void Save(int music, int sound, bool instructions, bool shadowsOn, bool effectsOn, const WCHAR* name);

    int musicVolume;
    int soundVolume;
    bool showInstructions;
    bool shadows;
    bool specialEffects;
    WCHAR actualName[NAME_LENGTH + 1];
};
