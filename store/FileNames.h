#pragma once
// Names of the program's data files and numbered resources.

#include "os/WinTypes.h"

// The program's data files, by their names in its folder.
inline constexpr WCHAR SETTINGS_FILE[] = L"Resources\\config.dat";
inline constexpr WCHAR PLAYERS_FILE[] = L"Resources\\players.dat";
inline constexpr WCHAR HALL_OF_FAME_FILE[] = L"Resources\\hall_of_fame.dat";

// The program's folder (the module file name cut after its last "\") followed by relativeName, or the
// folder alone for null, of any length. The result lives in one static string that the next call
// overwrites; null when the module name has no folder or the system does not give it.
const WCHAR* ProgramFilePath(const WCHAR* relativeName);

// Writes n (0 to 99) as two digits into the two characters before a four-character extension
// ("/maps/00.map" -> "/maps/07.map"); names of six characters or fewer stay as they are. The name is
// changed in place, so pass a writable copy, never a literal. Returns name.
WCHAR* SetNameNumber(WCHAR* name, int n);
