#pragma once
// What the start needs of the program's own path before it reads or writes a file in its folder:
// the system gives the program's file name, and takes the paths of the resource archives and of the
// data files' rewrites beside it. A folder too deep for the system would otherwise end the start as
// a missing archive, or lose every save.

#include "os/WinTypes.h"

#include <string>

class ProgramPathCheck {
public:
    // The system's code for a path it refuses as too long.
    static constexpr HRESULT PATH_TOO_LONG = static_cast<HRESULT>(0x800700CEu);

    // S_OK, or the failure that ends the start with its text in *text, which names what the system
    // refused and its reason.
    static HRESULT Check(std::wstring* text);
};
