/*
 * Holds the one backend the program runs on and chooses it at the first call of Platform(): the
 * environment variable must read exactly "headless" to avoid SDL. The two switching functions drop
 * the old windows before the old backend, then set the clock and the instance lock to suit the new
 * one.
 */
#include "platform/backend/PlatformBackend.h"

#include "platform/backend/HeadlessBackend.h"
#include "os/InstanceLock.h"
#include "platform/backend/SdlBackend.h"
#include "os/SystemClock.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

std::unique_ptr<PlatformBackend>& Current()
{
    static std::unique_ptr<PlatformBackend> backend;
    return backend;
}

// The windows and the queue belong to the backend they were made on.
void Replace(std::unique_ptr<PlatformBackend> backend)
{
    ResetWindowsForTests();
    Current() = std::move(backend);
}

}  // namespace

PlatformBackend& Platform()
{
    if (!Current()) {
        const char* chosen = std::getenv("QUORALITH_PLATFORM");
        if (chosen != nullptr && std::strcmp(chosen, "headless") == 0)
            UseHeadlessPlatform();
        else
            Current() = std::make_unique<SdlBackend>();
    }
    return *Current();
}

HeadlessBackend& UseHeadlessPlatform()
{
    auto backend = std::make_unique<HeadlessBackend>();
    // Taken before the move: moving a unique_ptr leaves the object in place, so the reference
    // holds until the next switch.
    HeadlessBackend& headless = *backend;
    Replace(std::move(backend));
    SystemClock::Instance().UseVirtualTime(0);
    InstanceLock::KeepToThisProcess(true);
    return headless;
}

void UseSdlPlatform()
{
    Replace(std::make_unique<SdlBackend>());
    SystemClock::Instance().UseRealTime();
    InstanceLock::KeepToThisProcess(false);
}
