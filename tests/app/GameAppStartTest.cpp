// The game's application object from the entry to the end: its start-up comes after the window,
// the display and the input, opens the sound output (16 bits, else 8, else silent), keeps and
// forces the orientation, makes the level controller and sets the volumes from the settings.

#include "tests/app/DamagedMapImages.h"
#include "tests/app/GameFolder.h"
#include "tests/view/BusyArchive.h"

#include "archive/ArchiveStatus.h"
#include "model/LevelController.h"
#include "os/KitStatus.h"
#include "platform/kit/KitDisplay.h"
#include "platform/system/WindowManager.h"
#include "view/Menu.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Runs the whole game on the headless backend, either through WinMain or through a GameApp built
// in the test, and checks the calls the speaker got, the files written, the boxes shown and the
// state left behind. The tests set up the folder, the settings and the backend's script first,
// since the start-up reads them and control returns only when the game has ended. Tables of cases
// cover the sound output, the volumes, the orientation and the image archive. Static members of
// GameApp can be read even after WinMain, when its application object is gone.
class GameAppStart : public GameFolder {
protected:
    // Calls the entry with the module handle and no command line, so the game builds its own
    // configurations and its result comes back as the exit code.
    static int RunGame() { return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWNORMAL); }
};

// Makes the inherited display readable, so that a test can ask for its orientation after the run.
// The application keeps ownership, and the pointer must not outlive it.
class InspectedGameApp : public GameApp {
public:
    using GameApp::GameApp;
    KitDisplay* Display() const { return display.get(); }
};

TEST_F(GameAppStart, TheEntryRunsTheGameFullScreenWithItsSoundAndEndsWithZero)
{
    // At 300 frames a second one wait takes about 3.3 ms. With two waits a frame takes about 6.7
    // ms, so the close at 100 leaves room for the 15 frames expected below.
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
    // Class and title are those of the real game, so the entry takes this window for a game
    // already running.
    WNDCLASSW runningClass{};
    runningClass.lpfnWndProc = DefWindowProcW;
    runningClass.lpszClassName = L"Quoralith WndCls";
    RegisterClassW(&runningClass);
    CreateWindowExW(0, L"Quoralith WndCls", L"Quoralith", WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                    nullptr);

    EXPECT_EQ(RunGame(), 0);

    EXPECT_EQ(headless->RaiseCount(), 1);
    // Still only the test's window: the second start made none of its own, and it ended before
    // opening the sound or writing a settings file.
    EXPECT_EQ(WindowManager::Instance().Windows().size(), 1u);
    EXPECT_TRUE(SoundCalls().empty());
    EXPECT_FALSE(ResourceExists("config.dat"));
}

TEST_F(GameAppStart, NothingOfTheGameStartsWhenTheDisplayOrTheInputFails)
{
    // The display fails with a box, the input below without one. In both cases the start ends
    // before the game's own start-up, so there is no sound call and no settings file.
    headless->FailDisplayOpen(KIT_E_DISPLAY_FAILED);
    EXPECT_EQ(RunGame(), KIT_E_DISPLAY_FAILED);
    EXPECT_TRUE(SoundCalls().empty());
    EXPECT_FALSE(ResourceExists("config.dat"));
    ASSERT_EQ(headless->MessageBoxes().size(), 1u);
    EXPECT_EQ(headless->MessageBoxes()[0].text, L"Could not open display.\nError code=0xc86600a0.");

    // The second half needs a fresh backend: the old one still has its display failure and the
    // recorded box. The fixture's pointer has to follow it.
    headless = &UseHeadlessPlatform();
    headless->FailInputOpen(E_FAIL);
    EXPECT_EQ(RunGame(), E_FAIL);
    EXPECT_TRUE(SoundCalls().empty());
    EXPECT_FALSE(ResourceExists("config.dat"));
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

TEST_F(GameAppStart, TheSpeakerFollowsTheProgramThroughSuspensionToTheEnd)
{
    // Inactive from 20 to 300 and closed at 400, so the speaker has to be suspended and resumed
    // once each before it is closed.
    headless->ScriptActivate(false, 20);
    headless->ScriptActivate(true, 300);
    headless->ScriptClose(400);
    AppConfig config = Config();
    SoundConfig sound = GameSoundConfig();
    GameApp app(&config, &sound);

    EXPECT_EQ(app.Run(), S_OK);

    EXPECT_EQ(SoundCalls(), (Strings{"open 44100 16 stereo 10 10", "volumeSounds 32", "volumeMusics 32", "suspend",
                                     "resume", "close"}));
    // Asserted because the next line follows the pointer. The controller is still there after Run,
    // for as long as the application object lives.
    ASSERT_NE(app.levelController, nullptr);
    // No key was pressed, so the game is still in its intro when the close comes.
    EXPECT_EQ(app.levelController->state, STATE_INTRO);
    EXPECT_FALSE(headless->Speaker().IsOpen());
}

// A sound configuration and what the device refuses, with the opens tried and the bits that
// play (0: silent).
struct SoundCase {
    const char* name;
    // In the table the values are the rate, the bits, the stereo switch and the two open counts.
    // With 0 bits, 16 and then 8 are tried; a given number is tried once, without a second
    // attempt. Only a stereo value of 1 gives stereo: 2 opens mono.
    SoundConfig config;
    SoundRefusal refusal;
    // Every attempt in its order, refused ones included. A rate of 0 makes none.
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
    // The refusal has to be set before Run, because the output is opened during the start-up.
    headless->RefuseSound(GetParam().refusal);
    headless->ScriptClose(30);
    AppConfig config = Config();
    SoundConfig sound = GetParam().config;
    GameApp app(&config, &sound);

    EXPECT_EQ(app.Run(), S_OK);

    Strings opens;
    for (const std::string& call : SoundCalls()) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It drops the other calls, such as the volumes and the close.
        if (call.rfind("open ", 0) == 0)
            opens.push_back(call);
    }
    EXPECT_EQ(opens, GetParam().opens);
    EXPECT_NE(app.levelController, nullptr);
    // The same count for all the cases: a game without sound draws its frames at the same pace as
    // one with it.
    EXPECT_EQ(headless->FramesShown(), 5);
    EXPECT_EQ(headless->Speaker().OpenBits(), GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameAppSound, ::testing::ValuesIn(kSoundCases),
                         [](const ::testing::TestParamInfo<SoundCase>& info) { return info.param.name; });

// The settings file's volumes and what the sound library gets.
struct VolumeCase {
    int music;
    int sound;
    // The file's value times 64, divided by 100 and cut to a whole number, at most 64. 99 gives
    // 63.36 and so 63, 80 gives 51, 1 gives 0, and 150 would give 96 but stays at 64.
    unsigned musicVolume;
    unsigned soundVolume;
};

void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.music << " and " << c.sound; }

class GameAppVolume : public GameFolder, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(GameAppVolume, TheSettingsGiveTheLibrary64HundredthsTruncatedAndNeverAbove64)
{
    const VolumeCase& volumes = GetParam();
    // Written before the application is made, so that the start-up finds these values instead of
    // creating the default file.
    SaveVolumes(volumes.music, volumes.sound);
    headless->ScriptClose(10);
    AppConfig config = Config();
    SoundConfig sound = GameSoundConfig();
    GameApp app(&config, &sound);

    EXPECT_EQ(app.Run(), S_OK);

    EXPECT_EQ(SoundApp::LibraryVolume(volumes.music), volumes.musicVolume);
    EXPECT_EQ(SoundApp::LibraryVolume(volumes.sound), volumes.soundVolume);
    // Entry 0 is the open call. The effects' volume follows it and the music's comes last, so the
    // indexes rely on this order.
    EXPECT_EQ(SoundCalls()[1], "volumeSounds " + std::to_string(volumes.soundVolume));
    EXPECT_EQ(SoundCalls()[2], "volumeMusics " + std::to_string(volumes.musicVolume));
    EXPECT_EQ(headless->Speaker().EffectVolume(), volumes.soundVolume);
    EXPECT_EQ(headless->Speaker().MusicVolume(), volumes.musicVolume);

    // The file keeps what it held.
    Settings settings;
    // Read anew from the file: the limit applies only to what the library gets, so 101 and 150 are
    // still there after the run.
    settings.Load();
    EXPECT_EQ(settings.musicVolume, volumes.music);
    EXPECT_EQ(settings.soundVolume, volumes.sound);
}

// The largest int times 64 does not fit in 32 bits. Its case shows that such a value still ends at
// 64 and does not wrap around.
INSTANTIATE_TEST_SUITE_P(Cases, GameAppVolume,
                         ::testing::Values(VolumeCase{0, 100, 0, 64}, VolumeCase{99, 50, 63, 32},
                                           VolumeCase{80, 1, 51, 0}, VolumeCase{101, 150, 64, 64},
                                           VolumeCase{1000000, 2147483647, 64, 64}));

// The orientation the display has at start-up (the configuration leaves it alone), what the game
// keeps of it and what the display has afterwards.
struct OrientationCase {
    DWORD atStart;
    // Kept as found, before any change: starting with 1 saves 1 although the display then goes to
    // 2.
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
    // The game's own configuration asks for orientation 2. Left in place, it could change the
    // display before the game looks at it, and the orientation set above would not be the one
    // found.
    config.orientation = 0;
    SoundConfig sound = GameSoundConfig();
    InspectedGameApp app(&config, &sound);

    EXPECT_EQ(app.Run(), S_OK);

    EXPECT_EQ(GameApp::savedOrientation, GetParam().saved);
    DWORD orientation = 0;
    app.Display()->GetOrientation(&orientation);
    EXPECT_EQ(orientation, GetParam().after);
}

// 1 and 3 are turned to 2, while 2 and 4 already are landscape and stay, so 4 is not changed to 2.
INSTANTIATE_TEST_SUITE_P(Cases, GameAppOrientation,
                         ::testing::Values(OrientationCase{1, 1, 2}, OrientationCase{2, 2, 2}, OrientationCase{3, 3, 2},
                                           OrientationCase{4, 4, 4}));

// How a test leaves the image archive of the program's folder, and how the start ends: with the
// archive's failure code (and a box naming it; a level map that is missing or does not read whole
// is damaged data), with the menu's pictures missing (and a box naming the archive), or, for 0, not
// at all.
struct ImageArchiveCase {
    const char* name;
    // Gets the path where the game will look for the archive, after the link there was removed. A
    // case that does nothing leaves no file.
    std::function<void(const std::filesystem::path& archive)> leave;
    HRESULT ends;
};

void PrintTo(const ImageArchiveCase& c, std::ostream* out) { *out << c.name; }

// A name of its own for this ending, because the test also uses it to choose between the two box
// texts.
constexpr HRESULT MENU_PICTURES_MISSING = KIT_E_BAD_IMAGE;

std::function<void(const std::filesystem::path&)> Repacked(Repacking repacking)
{
    // Captured by value, as the returned function is called long after this one has ended. In the
    // cases the first list names members to leave out, where "/menu/" covers all below it, and the
    // second gives members new bytes.
    return [repacking](const std::filesystem::path& archive) {
        std::string error;
        ASSERT_TRUE(RepackArchive(kBuiltImages, archive.string(), repacking, &error)) << error;
    };
}

// The built archive cut short: the bytes kept, of the whole archive's size.
std::function<void(const std::filesystem::path&)> CutTo(size_t (*kept)(size_t whole))
{
    // The size to keep is worked out from the whole archive when the case runs, so half of it or
    // all but 20 bytes need no fixed numbers.
    return [kept](const std::filesystem::path& archive) {
        std::vector<uint8_t> whole = ReadWholeFile(kBuiltImages);
        // Makes sure that something is really cut off. For an archive under 20 bytes, taking 20
        // away would wrap to a huge unsigned size, which fails here before the write.
        ASSERT_LT(kept(whole.size()), whole.size());
        std::ofstream(archive, std::ios::binary)
            .write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(kept(whole.size())));
    };
}

std::function<void(const std::filesystem::path&)> Holding(const std::string& bytes)
{
    // Even an empty string creates the file, which makes "Empty" differ from "Missing": the
    // archive is found, but its directory cannot be read.
    return [bytes](const std::filesystem::path& archive) { std::ofstream(archive, std::ios::binary) << bytes; };
}

// These bytes lack the signature a PNG starts with, so the member is present and can be read from
// the archive but does not decode as a picture.
const std::vector<uint8_t> kNoPicture(64, 0x5A);

std::function<void(const std::filesystem::path&)> WithDamagedMap(int level)
{
    // Only the checksum tells this map from a good one, so the case passes only if the start reads
    // the maps through and checks them.
    return [level](const std::filesystem::path& archive) {
        std::string error;
        ASSERT_TRUE(WriteImagesWithDamagedMap(archive.string(), level, &error)) << error;
    };
}

// The failures go from the file as a whole to single members. Menu pictures and level maps,
// whether first, last or in between, end the start; a missing board picture or a broken animation
// frame does not.
const ImageArchiveCase kImageArchives[] = {
    {"Missing", [](const std::filesystem::path&) {}, ARCHIVE_E_NOT_FOUND},
    {"Empty", Holding(""), ARCHIVE_E_BAD_DIRECTORY},
    {"NoArchiveAtAll", Holding("not an archive, only some words"), ARCHIVE_E_BAD_MAGIC},
    {"CutInItsHeader", CutTo([](size_t) -> size_t { return 6; }), ARCHIVE_E_BAD_DIRECTORY},
    {"CutInItsMembers", CutTo([](size_t whole) { return whole / 2; }), ARCHIVE_E_BAD_DATA},
    {"CutInItsLastMember", CutTo([](size_t whole) { return whole - 20; }), ARCHIVE_E_BAD_DATA},
    {"WithoutTheMenuBackground", Repacked({{"/menu/main_menu_alap.png"}, {}}), MENU_PICTURES_MISSING},
    {"WithoutTheMenuPictures", Repacked({{"/menu/"}, {}}), MENU_PICTURES_MISSING},
    {"WithADamagedMenuButton", Repacked({{}, {{"/menu/mm_exit_b.png", kNoPicture}}}), MENU_PICTURES_MISSING},
    {"WithoutTheLoadingBar", Repacked({{"/message/PleaseWaitLoadingYellow.png"}, {}}), MENU_PICTURES_MISSING},
    {"WithoutAPageImage", Repacked({{"/menu/hallofFameAlap.png"}, {}}), MENU_PICTURES_MISSING},
    {"WithoutALevelMap", Repacked({{"/maps/37.map"}, {}}), ARCHIVE_E_BAD_DATA},
    {"WithoutTheLastLevelMap", Repacked({{"/maps/65.map"}, {}}), ARCHIVE_E_BAD_DATA},
    {"WithADamagedLevelMap", WithDamagedMap(44), ARCHIVE_E_BAD_DATA},
    {"WithADamagedFirstLevelMap", WithDamagedMap(0), ARCHIVE_E_BAD_DATA},
    {"WithoutABoardPicture", Repacked({{"/elements/extra/extra_rugo.png"}, {}}), S_OK},
    {"WithADamagedAnimationFrame", Repacked({{}, {{"/particle/pete/pete_03.png", kNoPicture}}}), S_OK},
    {"Whole", Repacked({}), S_OK},
};

class GameImageArchive : public GameFolder, public ::testing::WithParamInterface<ImageArchiveCase> {
protected:
    static int RunGame() { return WinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWNORMAL); }
};

TEST_P(GameImageArchive, ThatCannotShowOrPlayTheGameEndsTheStartWithABoxNamingItWhileADamagedBoardPictureDoesNot)
{
    const ImageArchiveCase& archive = GetParam();
    // The folder's own archive in place of the link to the built one, which stays as it is.
    std::filesystem::remove(Resource("demo640x480.vfs"));
    archive.leave(Resource("demo640x480.vfs"));
    // A key skips the logos, so that the loading stages run too.
    headless->ScriptKey(VK_SPACE, true, false, 50);
    // Late enough for the key at 50 to skip the logos and for loading to reach its last stage, 8,
    // which the cases with S_OK check.
    headless->ScriptClose(3000);

    const int result = RunGame();

    const std::wstring path = Resource("demo640x480.vfs").wstring();
    if (archive.ends == S_OK) {
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(headless->MessageBoxes().empty());
        EXPECT_EQ(GameApp::loadingStage, 8);
        return;
    }
    EXPECT_EQ(result, archive.ends);
    wchar_t codeLine[32];
    // The cast is needed because HRESULT is signed and %x takes an unsigned value. With eight
    // digits the line has 23 characters and its end mark, which fits in the 32.
    std::swprintf(codeLine, 32, L"\nError code=0x%x.", static_cast<unsigned>(archive.ends));
    const std::wstring text = archive.ends == MENU_PICTURES_MISSING
                                  ? L"The menu's pictures could not be loaded from \"" + path + L"\"." + codeLine
                                  : L"The image archive \"" + path + L"\" is missing or damaged." + codeLine;
    ASSERT_EQ(headless->MessageBoxes().size(), 1u);
    EXPECT_EQ(headless->MessageBoxes()[0].text, text);
    // Nothing of the game ran: no frame, and the sound output is closed again.
    EXPECT_EQ(headless->FramesShown(), 0);
    // Loading never began: the archive was refused during the start-up, before the first frame,
    // and not in a loading stage.
    EXPECT_EQ(GameApp::loadingStage, 0);
    EXPECT_FALSE(headless->Speaker().IsOpen());
    EXPECT_TRUE(WindowManager::Instance().Windows().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GameImageArchive, ::testing::ValuesIn(kImageArchives),
                         [](const ::testing::TestParamInfo<ImageArchiveCase>& info) { return info.param.name; });

TEST_F(GameAppStart, TheGameConfiguresALandscapeWindowAt300FramesAndStereoSound)
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // Nothing is run here. The values are pinned because other tests build on them, such as the
    // frame counts on the 300 frames and the forced landscape on orientation 2.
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
    // 0 leaves the choice to the start-up, which tries 16 bits and then 8. A fixed number here
    // would take away the second attempt.
    EXPECT_EQ(sound.bitsPerSample, 0u);
    EXPECT_EQ(sound.stereo, 1u);
    EXPECT_EQ(sound.openCount1, 10u);
    EXPECT_EQ(sound.openCount2, 10u);
}

}  // namespace
