#pragma once
// The start-up logos in showing order. Both are blended through the first logo's alpha image.

#include "os/WinTypes.h"

struct LogoImage {
    const WCHAR* path;
    const WCHAR* alphaPath;
};

inline constexpr LogoImage LOGO_TABLE[] = {
    {L"/logo/tq7m.png", L"/logo/tq7m_alfa.png"},
    {L"/logo/owlrise.png", L"/logo/tq7m_alfa.png"},
};
