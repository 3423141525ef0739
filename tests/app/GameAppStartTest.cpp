// The game's application object from the entry to the end: its start-up comes after the window,
// the display and the input, opens the sound output (16 bits, else 8, else silent), keeps and
// forces the orientation, makes the level controller and sets the volumes from the settings.

#include "tests/app/GameFolder.h"

#include "model/LevelController.h"
#include "platform/kit/KitDisplay.h"
#include "platform/os/KitStatus.h"
#include "platform/system/WindowManager.h"
#include "view/Menu.h"

#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class GameAppStart : public GameFolder {
protected:
    static int RunGame() { return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWNORMAL); }
};

class InspectedGameApp : public GameApp {
public:
    using GameApp::GameApp;
    KitDisplay* Display() const { return display.get(); }
};

TEST_F(GameAppStart, TheEntryRunsTheGameFullScreenWithItsSoundAndEndsWithZero)
{
    headless->ScriptClose(100);

    EXPECT_EQ(RunGame(), 0);

    // Without a settings file the game writes one and takes its volumes of 50.
    EXPECT_EQ(SoundCalls(), (Strings{"open 44100 16 stereo 10 10", "volumeSounds 32", "volumeMusics 32", "close"}));
    EXPECT_TRUE(ResourceExists("config.dat"));
    // The logos' frames wait for the frame rate twice: in the frame and after it.
    EXPECT_EQ(headless->FramesShown(), 15);
    EXPECT_TRUE(WindowManager::Instance().Windows().empty());
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

TEST_F(GameAppStart, TheEntryOnlyRaisesAGameThatAlreadyRuns)
{
    WNDCLASSW runningClass{};
    runningClass.lpfnWndProc = DefWindowProcW;
    runningClass.lpszClassName = L"Quoralith WndCls";
    RegisterClassW(&runningClass);
    CreateWindowExW(0, L"Quoralith WndCls", L"Quoralith", WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                    nullptr);

    EXPECT_EQ(RunGame(), 0);

    EXPECT_EQ(headless->RaiseCount(), 1);
    EXPECT_EQ(WindowManager::Instance().Windows().size(), 1u);
    EXPECT_TRUE(SoundCalls().empty());
    EXPECT_FALSE(ResourceExists("config.dat"));
}

TEST_F(GameAppStart, NothingOfTheGameStartsWhenTheDisplayOrTheInputFails)
{
    headless->FailDisplayOpen(KIT_E_DISPLAY_FAILED);
    EXPECT_EQ(RunGame(), KIT_E_DISPLAY_FAILED);
    EXPECT_TRUE(SoundCalls().empty());
    EXPECT_FALSE(ResourceExists("config.dat"));
    ASSERT_EQ(headless->MessageBoxes().size(), 1u);
    EXPECT_EQ(headless->MessageBoxes()[0].text, L"Could not open display.\nError code=0xc86600a0.");

    headless = &UseHeadlessPlatform();
    headless->FailInputOpen(E_FAIL);
    EXPECT_EQ(RunGame(), E_FAIL);
    EXPECT_TRUE(SoundCalls().empty());
    EXPECT_FALSE(ResourceExists("config.dat"));
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

TEST_F(GameAppStart, TheSpeakerFollowsTheProgramThroughSuspensionToTheEnd)
{
    headless->ScriptActivate(false, 20);
    headless->ScriptActivate(true, 300);
    headless->ScriptClose(400);
    AppConfig config = Config();
    SoundConfig sound = GameSoundConfig();
    GameApp app(&config, &sound);

    EXPECT_EQ(app.Run(), S_OK);

    EXPECT_EQ(SoundCalls(), (Strings{"open 44100 16 stereo 10 10", "volumeSounds 32", "volumeMusics 32", "suspend",
                                     "resume", "close"}));
    ASSERT_NE(app.levelController, nullptr);
    EXPECT_EQ(app.levelController->state, STATE_INTRO);
    EXPECT_FALSE(headless->Speaker().IsOpen());
}

// A sound configuration and what the device refuses, with the opens tried and the bits that
// play (0: silent).
struct SoundCase {
    const char* name;
    SoundConfig config;
    SoundRefusal refusal;
    Strings opens;
    unsigned bits;
};

void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

const SoundCase kSoundCases[] = {
    {"SixteenBits", {44100, 0, 1, 10, 10}, SoundRefusal::None, {"open 44100 16 stereo 10 10"}, 16},
    {"EightWhenSixteenAreRefused",
     {44100, 0, 1, 10, 10},
     SoundRefusal::Output16Bit,
     {"open 44100 16 stereo 10 10", "open 44100 8 stereo 10 10"},
     8},
    {"SilentWhenBothAreRefused",
     {44100, 0, 1, 10, 10},
     SoundRefusal::AllOutput,
     {"open 44100 16 stereo 10 10", "open 44100 8 stereo 10 10"},
     0},
    {"NoOutputAtRateZero", {0, 0, 1, 10, 10}, SoundRefusal::None, {}, 0},
    {"TheConfiguredBitsOnly", {22050, 8, 1, 4, 6}, SoundRefusal::None, {"open 22050 8 stereo 4 6"}, 8},
    {"NoRetryForConfiguredBits", {44100, 16, 1, 10, 10}, SoundRefusal::Output16Bit, {"open 44100 16 stereo 10 10"}, 0},
    {"MonoForAnyOtherStereoValue", {44100, 0, 2, 10, 10}, SoundRefusal::None, {"open 44100 16 mono 10 10"}, 16},
};

class GameAppSound : public GameFolder, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(GameAppSound, OpensTheOutputItCanAndTheGameGoesOnEitherWay)
{
    headless->RefuseSound(GetParam().refusal);
    headless->ScriptClose(30);
    AppConfig config = Config();
    SoundConfig sound = GetParam().config;
    GameApp app(&config, &sound);

    EXPECT_EQ(app.Run(), S_OK);

    Strings opens;
    for (const std::string& call : SoundCalls()) {
        if (call.rfind("open ", 0) == 0)
            opens.push_back(call);
    }
    EXPECT_EQ(opens, GetParam().opens);
    EXPECT_NE(app.levelController, nullptr);
    EXPECT_EQ(headless->FramesShown(), 5);
    EXPECT_EQ(headless->Speaker().OpenBits(), GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameAppSound, ::testing::ValuesIn(kSoundCases),
                         [](const ::testing::TestParamInfo<SoundCase>& info) { return info.param.name; });

// The settings file's volumes and what the sound library gets.
struct VolumeCase {
    int music;
    int sound;
    unsigned musicVolume;
    unsigned soundVolume;
};

void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.music << " and " << c.sound; }

class GameAppVolume : public GameFolder, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(GameAppVolume, TheSettingsGiveTheLibrary64HundredthsTruncatedAndNeverAbove64)
{
    const VolumeCase& volumes = GetParam();
    SaveVolumes(volumes.music, volumes.sound);
    headless->ScriptClose(10);
    AppConfig config = Config();
    SoundConfig sound = GameSoundConfig();
    GameApp app(&config, &sound);

    EXPECT_EQ(app.Run(), S_OK);

    EXPECT_EQ(SoundApp::LibraryVolume(volumes.music), volumes.musicVolume);
    EXPECT_EQ(SoundApp::LibraryVolume(volumes.sound), volumes.soundVolume);
    EXPECT_EQ(SoundCalls()[1], "volumeSounds " + std::to_string(volumes.soundVolume));
    EXPECT_EQ(SoundCalls()[2], "volumeMusics " + std::to_string(volumes.musicVolume));
    EXPECT_EQ(headless->Speaker().EffectVolume(), volumes.soundVolume);
    EXPECT_EQ(headless->Speaker().MusicVolume(), volumes.musicVolume);

    // The file keeps what it held.
    Settings settings;
    settings.Load();
    EXPECT_EQ(settings.musicVolume, volumes.music);
    EXPECT_EQ(settings.soundVolume, volumes.sound);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameAppVolume,
                         ::testing::Values(VolumeCase{0, 100, 0, 64}, VolumeCase{99, 50, 63, 32},
                                           VolumeCase{80, 1, 51, 0}, VolumeCase{101, 150, 64, 64},
                                           VolumeCase{1000000, 2147483647, 64, 64}));

// The orientation the display has at start-up (the configuration leaves it alone), what the game
// keeps of it and what the display has afterwards.
struct OrientationCase {
    DWORD atStart;
    int saved;
    DWORD after;
};

void PrintTo(const OrientationCase& c, std::ostream* out) { *out << "orientation " << c.atStart; }

class GameAppOrientation : public GameFolder, public ::testing::WithParamInterface<OrientationCase> {};

TEST_P(GameAppOrientation, IsKeptAsFoundAndForcedToLandscapeUnlessItIsOne)
{
    headless->SetStartOrientation(GetParam().atStart);
    headless->ScriptClose(10);
    AppConfig config = Config();
    config.orientation = 0;
    SoundConfig sound = GameSoundConfig();
    InspectedGameApp app(&config, &sound);

    EXPECT_EQ(app.Run(), S_OK);

    EXPECT_EQ(GameApp::savedOrientation, GetParam().saved);
    DWORD orientation = 0;
    app.Display()->GetOrientation(&orientation);
    EXPECT_EQ(orientation, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameAppOrientation,
                         ::testing::Values(OrientationCase{1, 1, 2}, OrientationCase{2, 2, 2},
                                           OrientationCase{3, 3, 2}, OrientationCase{4, 4, 4}));

TEST_F(GameAppStart, TheGameConfiguresALandscapeWindowAt300FramesAndStereoSound)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    AppConfig config = GameAppConfig(instance);
    EXPECT_EQ(config.instance, instance);
    EXPECT_STREQ(config.title, L"Quoralith");
    EXPECT_EQ(config.framesPerSecond, 300u);
    EXPECT_EQ(config.displayFlags, 0x8020u);
    EXPECT_EQ(config.orientation, 2u);
    EXPECT_EQ(config.doubleClicks, 0);
    EXPECT_EQ(config.runWhileInactive, 0);
    EXPECT_EQ(config.keepForeground, 0);
    EXPECT_EQ(config.width, 640);
    EXPECT_EQ(config.height, 480);
    EXPECT_EQ(config.bitsPerPixel, 0);
    EXPECT_EQ(config.iconId, 101u);

    SoundConfig sound = GameSoundConfig();
    EXPECT_EQ(sound.sampleRate, 44100u);
    EXPECT_EQ(sound.bitsPerSample, 0u);
    EXPECT_EQ(sound.stereo, 1u);
    EXPECT_EQ(sound.openCount1, 10u);
    EXPECT_EQ(sound.openCount2, 10u);
}

}  // namespace
