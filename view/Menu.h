#pragma once
// The front end shown between games: its pages and buttons come with the presentation. For now it
// holds what the game model reads and writes: the current player and the volumes.

#include "platform/os/WinTypes.h"

class KitContext;

class Menu {
public:
    static constexpr int NAME_LENGTH = 256;

    explicit Menu(KitContext* context);

    // The four options as the settings file holds them; the option buttons keep the two switches.
    void SetOptions(int music, int sound, bool shadows, bool specialEffects);

    WCHAR playerName[NAME_LENGTH] = {};
    int playerLevel = -1;  // next level to play, 66 when all are done, -1 when there is no game
    int musicVolume = 0;
    int soundVolume = 0;

private:
    KitContext* context;
};
