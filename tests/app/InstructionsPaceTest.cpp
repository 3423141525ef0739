// The instructions before a new game answer at the menu's pace on any machine: they are on the
// screen within one menu pace of the ENTER that opens them, and the box shows its cross within one
// pace of the tap on it. A fast machine's small busy time alone paces them seconds late.

#include "tests/app/InstructionsDraws.h"

#include "model/PlayPacing.h"
#include "os/SystemClock.h"
#include "platform/kit/KitTimer.h"
#include "view/InstructionsScreen.h"

#include <ostream>

namespace {

// A frame step waits for the timer twice, so a pace is seen up to one step after it is due.
constexpr DWORD kOnePace = DRAW_PERIOD + 2 * 1000 / FRAMES_PER_SECOND + 1;

struct MachineSpeed {
    const char* name;
    float busyMs;  // the frames' average busy time
};

std::ostream& operator<<(std::ostream& out, const MachineSpeed& speed) { return out << speed.name; }

class InstructionsPace : public GameRun, public ::testing::WithParamInterface<MachineSpeed> {
protected:
    void SetUp() override
    {
        GameRun::SetUp();
        headless->SetAverageBusyTime(GetParam().busyMs);
    }

    InstructionsDraws draws;
};

TEST_P(InstructionsPace, TheyShowAndTheirBoxTicksWithinAMenuPace)
{
    DWORD enteredAt = 0;
    DWORD tappedAt = 0;
    Play(Join({{SkipLogos(), MenuSettled()},
               TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
               TapTwiceOn(MENU_GAME_MODE, BUTTON_STEPPING_STONES),
               TypeOn("PACE"),
               {When(
                    "ENTER once the timer knows the busy time",
                    [](WatchedGame& game) {
                        float busy = 0.0f;
                        game.Timer().GetAverageBusyTime(&busy);
                        return OnPage(game, MENU_NAME_ENTRY) && busy > 0.0f;
                    },
                    [&, this](WatchedGame& game) {
                        draws.Keep(game);
                        enteredAt = GetTickCount();
                        Tap(KeyMiddle(game.GameMenu(), '\n'));
                    }),
                When(
                    "the instructions shown",
                    [this](WatchedGame& game) { return draws.Drew(game) && game.Game().state == STATE_HELP_NEW_GAME; },
                    [&, this](WatchedGame& game) {
                        EXPECT_LE(GetTickCount() - enteredAt, kOnePace);
                        EXPECT_FALSE(game.Game().instructions->ticked);
                        tappedAt = GetTickCount();
                        Tap(140, 0);
                    }),
                When(
                    "the cross shown",
                    [this](WatchedGame& game) { return draws.Drew(game) && game.Game().instructions->ticked; },
                    [&](WatchedGame& game) {
                        EXPECT_LE(GetTickCount() - tappedAt, kOnePace);
                        EXPECT_EQ(game.Game().state, STATE_HELP_NEW_GAME);
                    })}}));
}

INSTANTIATE_TEST_SUITE_P(Machines, InstructionsPace,
                         ::testing::Values(MachineSpeed{"Fast", 0.05f}, MachineSpeed{"Middling", 2.0f},
                                           MachineSpeed{"Slow", 25.0f}),
                         [](const ::testing::TestParamInfo<MachineSpeed>& info) { return info.param.name; });

}  // namespace
