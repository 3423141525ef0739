// The platform's start-up code: the process ends with the game's result. An exit status keeps only
// the result's low byte, which is 0 for some failure codes, so a failed run ends with 1.

#include "app/GameMain.h"
#include "platform/drivers/PlatformChoice.h"
#include "platform/seam/PlatformBackend.h"

namespace {

constexpr int FAILED_RUN_STATUS = 1;

}  // namespace

int main()
{
    SetPlatformChooser(ChoosePlatformFromEnvironment);
    const int result = WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWNORMAL);
    return result < 0 ? FAILED_RUN_STATUS : result;
}
