// The platform's start-up code: the process ends with the game's result.

#include "app/GameMain.h"

int main() { return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWNORMAL); }
