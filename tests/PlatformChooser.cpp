// The tests run the platform as the game does: its first call gets the backend the drivers choose
// (QUORALITH_PLATFORM=headless or SDL2), unless a test installed one.

#include "platform/drivers/PlatformChoice.h"
#include "platform/seam/PlatformBackend.h"

namespace {

const bool chooserRegistered = [] {
    SetPlatformChooser(ChoosePlatformFromEnvironment);
    return true;
}();

}  // namespace
