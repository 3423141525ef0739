#include "view/Menu.h"

Menu::Menu(KitContext* context) : context(context) { playerName[0] = L'\0'; }

void Menu::SetOptions(int music, int sound, bool /*shadows*/, bool /*specialEffects*/) {
    musicVolume = music;
    soundVolume = sound;
}
