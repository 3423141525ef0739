#pragma once
// The game's sound table speaks wide text: its cues, and its members with a leading slash. The
// staging folders want plain file names.

#include <cwchar>
#include <string>

// The table's names are plain ASCII.
inline std::string Narrow(const wchar_t* text)
{
    std::string narrow;
    for (const wchar_t* c = text; *c != L'\0'; ++c)
        narrow += static_cast<char>(*c);
    return narrow;
}

// "/extra_bomb.wav" is written as "extra_bomb.wav".
inline std::string StagingName(const wchar_t* member) { return Narrow(member[0] == L'/' ? member + 1 : member); }
