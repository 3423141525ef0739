// Which of SDL's video drivers may show the game: any real one, and a screenless one only when
// SDL_VIDEODRIVER names it. On its own SDL falls back to a screenless driver where no display
// answers, and the game would run unseen.

#include "platform/drivers/SdlBackend.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct DriverCase {
    const char* driver;     // the one SDL started, null for none
    const char* requested;  // SDL_VIDEODRIVER, null when unset
    bool shows;
};

void PrintTo(const DriverCase& c, std::ostream* out)
{
    *out << (c.driver != nullptr ? c.driver : "(none)")
         << " with SDL_VIDEODRIVER=" << (c.requested != nullptr ? c.requested : "(unset)");
}

class SdlVideoDriver : public ::testing::TestWithParam<DriverCase> {};

TEST_P(SdlVideoDriver, ShowsTheGameOnARealDriverAndOnAScreenlessOneOnlyWhenAskedForByName)
{
    EXPECT_EQ(SdlBackend::DriverShowsTheGame(GetParam().driver, GetParam().requested), GetParam().shows);
}

INSTANTIATE_TEST_SUITE_P(Cases, SdlVideoDriver,
                         ::testing::Values(DriverCase{"x11", nullptr, true}, DriverCase{"wayland", nullptr, true},
                                           DriverCase{"x11", "x11", true}, DriverCase{"kmsdrm", "x11,kmsdrm", true},
                                           DriverCase{"offscreen", nullptr, false}, DriverCase{"dummy", nullptr, false},
                                           DriverCase{"offscreen", "", false}, DriverCase{"offscreen", "x11", false},
                                           DriverCase{"offscreen", "offscreenx", false},
                                           DriverCase{"dummy", "dummy", true}, DriverCase{"dummy", "DUMMY", true},
                                           DriverCase{"offscreen", "x11,offscreen", true},
                                           DriverCase{nullptr, nullptr, false}, DriverCase{nullptr, "dummy", false}));

}  // namespace
