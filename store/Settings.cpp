#include "store/Settings.h"

#include "os/WideTextFile.h"
#include "store/FileNames.h"

#include <cwchar>

namespace {

constexpr size_t KEY_LENGTH = 49;

// Negative volumes become 0; there is no upper limit here.
int VolumeFrom(int value) { return value < 1 ? 0 : value; }

// A value is read from its key's line only: a key with none there leaves the setting as it was,
// and the next line is read as its own. So does a token that is no number.
void ReadSwitch(WideTextFile& file, bool& value)
{
    int number = 0;
    if (file.TokenFollowsOnLine() && file.ReadInt(number))
        value = number != 0;
}

void ReadVolume(WideTextFile& file, int& value)
{
    int number = 0;
    if (file.TokenFollowsOnLine() && file.ReadInt(number))
        value = VolumeFrom(number);
}

void ReadName(WideTextFile& file, WCHAR (&value)[Settings::NAME_LENGTH + 1])
{
    WCHAR name[Settings::NAME_LENGTH + 1];
    if (file.TokenFollowsOnLine() && file.ReadToken(name, Settings::NAME_LENGTH + 1))
        std::wcscpy(value, name);
}

}  // namespace

// These values last until Load replaces them. A file without a "music=" line leaves the volume at
// 80, while a missing file sets it to 50.
Settings::Settings()
    : musicVolume(80), soundVolume(80), showInstructions(true), shadows(true), specialEffects(true), actualName{}
{}

void Settings::Load()
{
    WideTextFile file;
    if (!file.OpenForReading(ProgramFilePath(SETTINGS_FILE))) {
        // Only a missing file gets the defaults: one that is there but cannot be read keeps the
        // player's name and everything else it holds.
        if (file.NoSuchFile() && file.OpenForWriting(ProgramFilePath(SETTINGS_FILE))) {
            file.Print(L"music=\t50\n");
            file.Print(L"sound=\t50\n");
            file.Print(L"instructions=\t1\n");
            file.Print(L"actual_name=\tEMPTY\n");
            file.Print(L"shadow=\t1\n");
            file.Print(L"specfx=\t1\n");
            file.Close();
        }
        musicVolume = 50;
        soundVolume = 50;
        showInstructions = true;
        shadows = true;
        specialEffects = true;
        return;
    }
    WCHAR key[KEY_LENGTH + 1];
    while (file.ReadToken(key, KEY_LENGTH + 1)) {
        if (std::wcscmp(key, L"music=") == 0) {
            ReadVolume(file, musicVolume);
        } else if (std::wcscmp(key, L"sound=") == 0) {
            ReadVolume(file, soundVolume);
        } else if (std::wcscmp(key, L"instructions=") == 0) {
            ReadSwitch(file, showInstructions);
        } else if (std::wcscmp(key, L"shadow=") == 0) {
            ReadSwitch(file, shadows);
        } else if (std::wcscmp(key, L"specfx=") == 0) {
            ReadSwitch(file, specialEffects);
        } else if (std::wcscmp(key, L"actual_name=") == 0) {
            ReadName(file, actualName);
        }
    }
    file.Close();
}

void Settings::Save(int music, int sound, bool instructions, bool shadowsOn, bool effectsOn, const WCHAR* name)
{
    // The members take the volumes as given, while the file gets them cut at 0: for -5 the member
    // holds -5 and the file 0.
    musicVolume = music;
    soundVolume = sound;
    showInstructions = instructions;
    shadows = shadowsOn;
    specialEffects = effectsOn;

    WideTextFile file;
    if (!file.OpenForWriting(ProgramFilePath(SETTINGS_FILE)))
        return;
    file.Print(L"music=\t%i\n", music < 0 ? 0 : music);
    file.Print(L"sound=\t%i\n", sound < 0 ? 0 : sound);
    file.Print(L"instructions=\t%i\n", instructions ? 1 : 0);
    file.Print(L"shadow=\t%i\n", shadowsOn ? 1 : 0);
    file.Print(L"specfx=\t%i\n", effectsOn ? 1 : 0);
    bool named = name != nullptr && name[0] != L'\0';
    file.Print(L"actual_name=\t%ls\n", named ? name : L"EMPTY");
    file.Close();
}
