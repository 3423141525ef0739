#pragma once
// Copies a player's name into a record's name field, cut to the field.

#include "os/WinTypes.h"

#include <cstddef>
#include <cwchar>

template <size_t N>
void CopyName(WCHAR (&field)[N], const WCHAR* name)
{
    std::wcsncpy(field, name, N - 1);
    field[N - 1] = L'\0';
}
