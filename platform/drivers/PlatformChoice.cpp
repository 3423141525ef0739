/*
 * Installs the backend the platform runs on, either picked by an environment variable or switched
 * to directly. A direct switch also sets the clock and the instance lock to match, so the two
 * switching functions undo each other's settings.
 */
#include "platform/drivers/PlatformChoice.h"

#include "os/InstanceLock.h"
#include "os/SystemClock.h"
#include "platform/drivers/HeadlessBackend.h"
#include "platform/drivers/SdlBackend.h"
#include "platform/system/SystemLibrary.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The windows and the queue belong to the backend they were made on.
void Replace(std::unique_ptr<PlatformBackend> backend)
{
    // Must run while the old backend is still installed, since its windows go with it.
    ResetWindowsForTests();
    InstallPlatform(std::move(backend));
}

}  // namespace

void ChoosePlatformFromEnvironment()
{
    const char* chosen = std::getenv("QUORALITH_PLATFORM");
    if (chosen != nullptr && std::strcmp(chosen, "headless") == 0)
        UseHeadlessPlatform();
    else
        InstallPlatform(std::make_unique<SdlBackend>());
}

HeadlessBackend& UseHeadlessPlatform()
{
    auto backend = std::make_unique<HeadlessBackend>();
    // Taken before the pointer is moved away; the object itself stays where it is.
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
