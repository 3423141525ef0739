/*
 * Holds the one backend in use and creates it on demand: Platform runs the registered chooser when
 * none is installed, and aborts if there is still none.
 */
#include "platform/seam/PlatformBackend.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::unique_ptr<PlatformBackend>& Current()
{
    static std::unique_ptr<PlatformBackend> backend;
    return backend;
}

PlatformChooser& Chooser()
{
    static PlatformChooser chooser = nullptr;
    return chooser;
}

// A program that runs the platform must register the drivers' chooser before it does.
[[noreturn]] void NoPlatform()
{
    std::fputs("Platform: no backend installed and no chooser registered (SetPlatformChooser)\n", stderr);
    std::abort();
}

}  // namespace

void SetPlatformChooser(PlatformChooser chooser) { Chooser() = chooser; }

PlatformBackend& Platform()
{
    if (!Current() && Chooser() != nullptr)
        Chooser()();
    if (!Current())
        NoPlatform();
    return *Current();
}

// The old backend is destroyed here, so references obtained from Platform earlier must not be used
// afterwards.
void InstallPlatform(std::unique_ptr<PlatformBackend> backend) { Current() = std::move(backend); }
