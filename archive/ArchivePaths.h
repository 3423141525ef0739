#pragma once
// The program's three resource archives, by their names in its folder.

#include "os/WinTypes.h"

// Images, fonts and level maps.
inline constexpr WCHAR IMAGE_ARCHIVE[] = L"Resources/demo640x480.vfs";
// Sound effects and music modules.
inline constexpr WCHAR EFFECTS_ARCHIVE[] = L"Resources/effects.vfs";
inline constexpr WCHAR MUSIC_ARCHIVE[] = L"Resources/music.vfs";
