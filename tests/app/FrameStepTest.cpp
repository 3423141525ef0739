// The message loop and its frame steps: skipped and late frames, the frame flags, suspension on
// deactivation and resumption on activation in their order, keys and stylus points, requests of
// the application on itself, and a failing frame hook.

#include "tests/app/FrameworkFixture.h"

#include "os/KitStatus.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Helpers for comparing the recorded hooks and frame times. Times are milliseconds of the virtual
// clock, so the expected values are exact.
class FrameStep : public FrameworkFixture {
protected:
    // The hooks of a successful start. Since there are three, calls[3] in the tests below is the
    // first hook after the start.
    static Strings StartHooks() { return {"init", "display ready", "surfaces ready"}; }

    // Takes the list by value, so the append works on a copy and the result is the whole expected
    // sequence.
    static Strings With(Strings hooks, const Strings& more)
    {
        hooks.insert(hooks.end(), more.begin(), more.end());
        return hooks;
    }

    // Counts frames that began strictly before the time; one at exactly that time is left out.
    static int FramesBefore(const RecordingApp& app, DWORD time)
    {
        int frames = 0;
        for (DWORD at : app.frameTimes)
            frames += at < time ? 1 : 0;
        return frames;
    }
};

// 30 frames in 100 ms are 300 a second, or 3.33 ms each. The clock counts whole milliseconds, so
// the gaps are 3 or 4 and must still add up to the right number of frames.
TEST_F(FrameStep, FramesArePacedAtTheConfiguredRateAndEachIsShown)
{
    headless->ScriptClose(100);
    RecordingApp app(config);
    ASSERT_EQ(app.Run(), S_OK);

    ASSERT_EQ(app.Frames(), 30);
    for (size_t i = 1; i < app.frameTimes.size(); ++i) {
        DWORD gap = app.frameTimes[i] - app.frameTimes[i - 1];
        EXPECT_TRUE(gap == 3 || gap == 4) << "frame " << i << " after " << gap << " ms";
        EXPECT_EQ(app.frameFlagsSeen[i], 0u);
    }
    EXPECT_EQ(headless->FramesShown(), 30);
}

TEST_F(FrameStep, SkippedFramesAreFlippedAndPacedWithoutTheFrameHook)
{
    headless->ScriptClose(40);
    RecordingApp app(config);
    // A count of zero is refused and changes nothing: the sum at the end has only the three frames
    // of the second call.
    EXPECT_EQ(app.SkipFrames(0), E_FAIL);
    EXPECT_EQ(app.SkipFrames(3), S_OK);
    ASSERT_EQ(app.Run(), S_OK);

    ASSERT_GT(app.Frames(), 0);
    // The three skipped frames use up the steps at 0, 3.33 and 6.67 ms, so the first frame with a
    // hook falls on 10.
    EXPECT_EQ(app.frameTimes.front(), 10u);
    EXPECT_EQ(headless->FramesShown(), app.Frames() + 3);
}

TEST_F(FrameStep, ALateFrameIsFlaggedOnTheNextOneAndTheScheduleGoesOnFromThere)
{
    headless->ScriptClose(100);
    RecordingApp app(config);
    // Frames count from 1 here but the vectors from 0: the fifth frame oversleeps, and the sixth,
    // at index 5, carries the flag.
    app.inFrame = [](RecordingApp&, int frame) {
        if (frame == 5)
            Sleep(10);
    };
    ASSERT_EQ(app.Run(), S_OK);

    ASSERT_GT(app.Frames(), 7);
    for (int i = 0; i < app.Frames(); ++i)
        EXPECT_EQ(app.frameFlagsSeen[i] & FRAME_LATE, i == 5 ? FRAME_LATE : 0u) << "frame " << i + 1;
    // The usual gap follows at once. Had the old schedule been kept, the missed frames would have
    // been made up without waiting.
    EXPECT_EQ(app.frameTimes[6] - app.frameTimes[5], 3u);
}

TEST_F(FrameStep, DeactivationSuspendsAfterTheNextFrameStepAndActivationResumesInOrder)
{
    // The task bar must exist before the run, since the start hides it and the recorded states
    // report on it.
    HWND taskBar = AddTaskBar();
    headless->ScriptActivate(false, 20);
    headless->ScriptKey(VK_LEFT, true, false, 100);
    headless->ScriptActivate(true, 600);
    headless->ScriptClose(700);
    RecordingApp app(config);
    ASSERT_EQ(app.Run(), S_OK);

    ASSERT_EQ(app.Hooks(), With(StartHooks(), {"suspend", "key down 37", "resume", "exit"}));

    // The hook comes first: then the flag, the task bar, the minimised window, input and display.
    const HookCall* suspend = app.Find("suspend");
    // At 3.33 ms a frame, six frames begin before 20 ms. The deactivation only asks for the
    // suspension, so one more frame runs and the hook sees seven.
    EXPECT_EQ(suspend->framesBefore, FramesBefore(app, 20) + 1);
    EXPECT_EQ(suspend->state, "active, input, task bar hidden");
    EXPECT_FALSE(suspend->minimised);
    // The key at 100 ms serves as a probe: its hook records the state after the suspension is
    // complete, which the suspend hook itself is too early to see.
    const HookCall* whileSuspended = app.Find("key down 37");
    EXPECT_EQ(whileSuspended->at, 100u);
    EXPECT_EQ(whileSuspended->state, "inactive, no input, task bar shown");
    EXPECT_TRUE(whileSuspended->minimised);

    // Suspended, the loop waits for messages instead of running frames.
    const HookCall* resume = app.Find("resume");
    EXPECT_EQ(resume->at, 600u);
    // An equal count means that no frame ran between 20 and 600 ms.
    EXPECT_EQ(resume->framesBefore, suspend->framesBefore);
    EXPECT_EQ(resume->state, "active, input, task bar hidden");

    // A fresh schedule: the frames after resumption are not late, and the one after the first
    // tells that idle waits came before.
    size_t first = static_cast<size_t>(resume->framesBefore);
    ASSERT_GT(app.frameFlagsSeen.size(), first + 2);
    EXPECT_EQ(app.frameTimes[first], 600u);
    EXPECT_EQ(app.frameFlagsSeen[first], 0u);
    EXPECT_EQ(app.frameFlagsSeen[first + 1], FRAME_AFTER_IDLE);
    EXPECT_EQ(app.frameFlagsSeen[first + 2], 0u);
    // Checked after the run has ended, when the task bar hidden again by the resumption must be
    // back.
    EXPECT_TRUE(IsWindowVisible(taskBar));
}

// Activations and deactivations at given times, and the hooks they lead to between start and exit.
struct Activation {
    // False takes the focus away, true gives it back.
    bool active;
    DWORD at;
};

struct ActivationCase {
    const char* name;
    std::vector<Activation> script;
    Strings hooks;
    bool minimisedAtExit;
};

// Googletest finds this through the type's namespace and prints the case name on a failure, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const ActivationCase& c, std::ostream* out) { *out << c.name; }

class FrameStepActivation : public FrameStep, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(FrameStepActivation, SuspendsOnlyAWindowThatStaysInactiveUntilTheFrameStep)
{
    for (const Activation& activation : GetParam().script)
        headless->ScriptActivate(activation.active, activation.at);
    // Later than the last scripted activation, at 600 ms, so that the program is active again when
    // it closes.
    headless->ScriptClose(700);
    RecordingApp app(config);
    ASSERT_EQ(app.Run(), S_OK);

    EXPECT_EQ(app.Hooks(), With(StartHooks(), GetParam().hooks));
    // Only the activation is scripted, not a restored window, so a window minimised by the
    // suspension is still minimised at exit even after a resume.
    EXPECT_EQ(app.Find("exit")->minimised, GetParam().minimisedAtExit);
    // No task bar was made in this test, so the state has no part about one.
    EXPECT_EQ(app.Find("exit")->state, "active, input");
}

// The two first cases differ by 5 ms: with both events at 20 no frame step comes between them,
// while by 25 one has passed and the suspension has happened. In the last case the second
// deactivation finds the program suspended already and brings no second suspend hook.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameStepActivation,
    ::testing::Values(
        // Focus lost and regained before a frame step: the pending suspension is dropped.
        ActivationCase{"RegainedWithinOneFrameStep", {{false, 20}, {true, 20}}, {"exit"}, false},
        ActivationCase{"RegainedAfterTheFrameStep", {{false, 20}, {true, 25}}, {"suspend", "resume", "exit"}, true},
        ActivationCase{"ActivationWhileActive", {{true, 20}}, {"exit"}, false},
        ActivationCase{"SecondDeactivationWhileSuspended",
                       {{false, 20}, {false, 300}, {true, 600}},
                       {"suspend", "resume", "exit"},
                       true}),
    [](const ::testing::TestParamInfo<ActivationCase>& info) { return info.param.name; });

// One raise of the window answers the lost focus. The 30 frames are those of an undisturbed 100 ms
// run, so not one was lost.
TEST_F(FrameStep, AWindowThatKeepsTheForegroundTakesItBackInsteadOfSuspending)
{
    config.keepForeground = 1;
    headless->ScriptActivate(false, 20);
    headless->ScriptClose(100);
    RecordingApp app(config);
    ASSERT_EQ(app.Run(), S_OK);

    EXPECT_EQ(app.Hooks(), With(StartHooks(), {"exit"}));
    EXPECT_EQ(headless->RaiseCount(), 1);
    EXPECT_EQ(app.Frames(), 30);
}

// The suspend hook still runs, but the loop goes on to the full 30 frames. What was shown stops at
// the count reached when the hook ran. With no activation in the script there is no resume before
// the exit.
TEST_F(FrameStep, AProgramThatRunsWhileInactiveKeepsItsFramesButShowsNone)
{
    headless->ScriptActivate(false, 20);
    headless->ScriptClose(100);
    config.runWhileInactive = 1;
    RecordingApp app(config);
    ASSERT_EQ(app.Run(), S_OK);

    ASSERT_EQ(app.Hooks(), With(StartHooks(), {"suspend", "exit"}));
    EXPECT_EQ(app.Frames(), 30);
    EXPECT_EQ(headless->FramesShown(), app.Find("suspend")->framesBefore);
}

// The events at 13 and 16 ms are repeats of the held key and bring no further hook. Key 0x84,
// which is 132, gives no key down, yet its release is reported.
TEST_F(FrameStep, AHeldKeyGivesOneKeyDownKey84NoneAndEveryReleaseItsKeyUp)
{
    headless->ScriptKey(VK_LEFT, true, false, 10);
    headless->ScriptKey(VK_LEFT, true, true, 13);
    headless->ScriptKey(VK_LEFT, true, true, 16);
    headless->ScriptKey(0x84, true, false, 20);
    headless->ScriptKey(0x84, false, false, 23);
    headless->ScriptKey(VK_LEFT, false, false, 26);
    headless->ScriptClose(40);
    RecordingApp app(config);
    ASSERT_EQ(app.Run(), S_OK);

    EXPECT_EQ(app.Hooks(), With(StartHooks(), {"key down 37", "key up 132", "key up 37", "exit"}));
    ASSERT_EQ(app.keyLists.size(), 1u);
    // The list seen during the run is compared with the one the input still gives afterwards, for
    // all eight keys.
    KitKeyList kit;
    app.Input()->GetKeyList(&kit);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(app.keyLists[0].key[i], kit.key[i]);
}

// A mouse message packs each coordinate into 16 bits, where -5 is 0xFFFB. Without sign extension
// it would arrive as 65531.
TEST_F(FrameStep, StylusPointsAreSignExtendedAndMovesArriveOnlyWhileActive)
{
    headless->ScriptStylus(WM_LBUTTONDOWN, -5, 700, 10);
    headless->ScriptStylus(WM_MOUSEMOVE, 30, -2, 12);
    headless->ScriptStylus(WM_LBUTTONUP, 100, 60, 14);
    headless->ScriptStylus(WM_LBUTTONDBLCLK, 100, 60, 16);
    headless->ScriptActivate(false, 20);
    // Of the three points sent while suspended only the move is dropped; the down and the up still
    // reach their hooks. Moves count again after the activation at 300.
    headless->ScriptStylus(WM_MOUSEMOVE, 1, 1, 100);
    headless->ScriptStylus(WM_LBUTTONDOWN, 2, 2, 100);
    headless->ScriptStylus(WM_LBUTTONUP, 3, 3, 100);
    headless->ScriptActivate(true, 300);
    headless->ScriptStylus(WM_MOUSEMOVE, 4, 4, 310);
    headless->ScriptClose(400);
    RecordingApp app(config);
    ASSERT_EQ(app.Run(), S_OK);

    EXPECT_EQ(app.Hooks(), With(StartHooks(), {"down -5 700", "move 30 -2", "up 100 60", "double 100 60", "suspend",
                                               "down 2 2", "up 3 3", "resume", "move 4 4", "exit"}));
}

TEST_F(FrameStep, DoubleTapsComeAsDoubleClicksOnlyWhenTheConfigurationAsks)
{
    for (int doubleClicks : {0, 1}) {
        // Each round starts on a fresh backend, so the window class of the first round cannot
        // stand in for that of the second.
        UseHeadlessPlatform().ScriptClose(5);
        config.doubleClicks = doubleClicks;
        RecordingApp app(config);
        UINT style = 0;
        // Looked up while the program runs, when its class is sure to be registered. Windows sends
        // double-click messages only to classes with CS_DBLCLKS.
        app.inFrame = [&](RecordingApp&, int) {
            style = WindowManager::Instance().FindClass(L"Recorder WndCls")->style;
        };
        ASSERT_EQ(app.Run(), S_OK);
        EXPECT_EQ(style, CS_HREDRAW | CS_VREDRAW | (doubleClicks != 0 ? CS_DBLCLKS : 0u));
    }
}

TEST_F(FrameStep, AFailingFrameHookEndsTheLoopAtOnceAndRunStillReturnsZero)
{
    // Far later than the expected end: a loop that missed the failure would run on to about 300
    // frames and fail the counts below.
    headless->ScriptClose(1000);
    RecordingApp app(config);
    app.failFrame[5] = E_FAIL;
    ASSERT_EQ(app.Run(), S_OK);

    EXPECT_EQ(app.Frames(), 5);
    // The failing fifth frame counts as run but is not shown.
    EXPECT_EQ(headless->FramesShown(), 4);
    EXPECT_EQ(app.Hooks(), With(StartHooks(), {"exit"}));
    // The exit hook runs at the time of the failing frame, so the loop did not wait for another
    // step.
    EXPECT_EQ(app.Find("exit")->at, app.frameTimes.back());
    EXPECT_EQ(app.Window(), nullptr);
    EXPECT_FALSE(headless->IsScreenOpen());
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

TEST_F(FrameStep, AQuitRequestEndsTheLoopAfterTheCurrentStep)
{
    headless->ScriptClose(1000);
    RecordingApp app(config);
    app.inFrame = [](RecordingApp& running, int frame) {
        if (frame == 4)
            running.RequestQuit();
    };
    ASSERT_EQ(app.Run(), S_OK);
    EXPECT_EQ(app.Frames(), 4);
    // Unlike a failing frame, the frame that asks to quit is still shown.
    EXPECT_EQ(headless->FramesShown(), 4);
    EXPECT_EQ(app.Hooks(), With(StartHooks(), {"exit"}));
}

TEST_F(FrameStep, ARequestedOrientationIsSetByTheNextStepWithBothDisplayHooks)
{
    headless->ScriptClose(50);
    RecordingApp app(config);
    app.inFrame = [](RecordingApp& running, int frame) {
        if (frame == 3)
            running.RequestOrientation(4);
    };
    ASSERT_EQ(app.Run(), S_OK);

    EXPECT_EQ(app.Hooks(), With(StartHooks(), {"display ready", "surfaces ready", "exit"}));
    // The request is only noted in frame 3; the change comes before frame 4, with three frames
    // done.
    EXPECT_EQ(app.calls[3].framesBefore, 3);
    DWORD orientation = 0;
    app.Display()->GetOrientation(&orientation);
    EXPECT_EQ(orientation, 4u);
}

TEST_F(FrameStep, ARefusedOrientationEndsTheProgramWithItsBox)
{
    headless->ScriptClose(50);
    RecordingApp app(config);
    app.inFrame = [this](RecordingApp& running, int frame) {
        if (frame == 3) {
            // The refusal is armed inside the frame because the start sets the orientation too and
            // would otherwise fail first.
            headless->FailOrientation(E_FAIL);
            running.RequestOrientation(4);
        }
    };
    // The box carries the code of E_FAIL, but the run itself still returns S_OK, unlike a refusal
    // during the start.
    ASSERT_EQ(app.Run(), S_OK);

    EXPECT_EQ(app.Frames(), 3);
    EXPECT_EQ(app.Hooks(), With(StartHooks(), {"exit"}));
    ASSERT_EQ(headless->MessageBoxes().size(), 1u);
    EXPECT_EQ(headless->MessageBoxes()[0].text, L"Could not change display mode.\nError code=0x80004005.");
}

TEST_F(FrameStep, ALostDisplayIsRestoredAndTheNextFrameIsToldSo)
{
    headless->ScriptClose(50);
    RecordingApp app(config);
    app.inFrame = [this](RecordingApp&, int frame) {
        if (frame == 3)
            headless->LoseDisplay();
    };
    ASSERT_EQ(app.Run(), S_OK);

    // Only the surfaces are set up again; the display itself was not changed, so its hook stays
    // out.
    EXPECT_EQ(app.Hooks(), With(StartHooks(), {"surfaces ready", "exit"}));
    EXPECT_EQ(app.calls[3].framesBefore, 3);
    // Index 3 is the fourth frame, the first after the loss. The flag lasts for that frame alone.
    EXPECT_EQ(app.frameFlagsSeen[3], FRAME_SURFACES_RESTORED);
    EXPECT_EQ(app.frameFlagsSeen[4], 0u);
}

TEST_F(FrameStep, WithVerticalSyncTheFramesAreNotPacedWhateverRateIsAsked)
{
    // Both the flag and the display's capability are needed; the last test sets the flag alone and
    // is paced.
    config.displayFlags |= DISPLAY_VSYNC;
    headless->SetDisplayCaps(KIT_CAPS_VSYNC);
    RecordingApp app(config);
    app.inFrame = [](RecordingApp& running, int frame) {
        if (frame == 1)
            running.SetFrameRate(60);
        // No close is scripted, so this request is what ends the run.
        if (frame == 10)
            running.RequestQuit();
    };
    ASSERT_EQ(app.Run(), S_OK);
    EXPECT_EQ(app.FramesPerSecond(), 0u);
    // Without pacing nothing waits, and the virtual clock is still at 0 in the tenth frame.
    EXPECT_EQ(app.frameTimes.back(), 0u);
}

TEST_F(FrameStep, WithoutVerticalSyncANewRateRestartsThePacing)
{
    config.displayFlags |= DISPLAY_VSYNC;
    headless->ScriptClose(200);
    RecordingApp app(config);
    app.inFrame = [](RecordingApp& running, int frame) {
        if (frame == 3)
            running.SetFrameRate(50);
    };
    ASSERT_EQ(app.Run(), S_OK);
    EXPECT_EQ(app.FramesPerSecond(), 50u);
    // At 50 frames a second the gap is 1000 / 50 = 20 ms. It holds from the frame that asked, so
    // nothing of the old 3.33 ms schedule is left.
    EXPECT_EQ(app.frameTimes[3] - app.frameTimes[2], 20u);
    EXPECT_EQ(app.frameTimes[4] - app.frameTimes[3], 20u);
}

}  // namespace
