// The level map reader on any bytes, then the level played as the program plays it, headless: the
// game's own frame step draws the board and runs the ticks on a virtual clock, and the game's own
// tap handler takes a tap every few ticks, on discs, arrows and messages alike. The map is a member
// of the image archive that the level controller loads itself; the board is drawn with the images
// of the game's build, loaded once for every case; the taps follow a generator seeded by the map.
// The frames come 40 ms apart, as on a slow machine, so that each draws the board once and runs
// one tick: the draws cost the most, and none is spent on a frame that does nothing else.

#include "app/LoadingScreen.h"
#include "archive/ArchiveWriter.h"
#include "harness/HeadlessLevel.h"
#include "model/LevelController.h"
#include "os/SystemClock.h"
#include "platform/drivers/PlatformChoice.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/FuzzGame.h"
#include "view/GraphicsBank.h"
#include "view/Menu.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint64_t FRAME_US = 40000;
constexpr int TICKS = 150;
constexpr int TICKS_BETWEEN_TAPS = 3;
constexpr int LANDSCAPE = 2;

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

// What every case shares: the screen, the graphics bank loaded from the game's built images, and
// the application object whose frame step and tap handler play each case's level.
struct SharedStage {
    SharedStage()
    {
        FuzzFolder::Get().CopyBuiltResource("demo640x480.vfs");
        bank = std::make_unique<GraphicsBank>(screen.Context());
        for (int stage = 0; stage < LoadingScreen::STAGE_COUNT; ++stage)
            LoadingScreen::LoadStage(*bank, stage);
        // Without its pictures the board would be drawn as nothing at all.
        if (bank->discBase->GetWidth() == 0) {
            std::fprintf(stderr, "the built image archive gave the graphics bank no pictures\n");
            std::abort();
        }
    }

    HeadlessScreen screen;
    std::unique_ptr<GraphicsBank> bank;
    FuzzGame app;
};

SharedStage& Shared()
{
    static const bool headless = (UseHeadlessPlatform(), true);
    (void)headless;
    static SharedStage stage;
    return stage;
}

void WriteMapArchive(const uint8_t* data, size_t size)
{
    ArchiveWriter writer;
    std::string error;
    Require(writer.AddMember("/maps/00.map", std::vector<uint8_t>(data, data + size), true, &error) &&
            writer.WriteFile(FuzzFolder::Get().Resource("demo640x480.vfs"), &error));
}

// A new game on the map, as a player's first, with the shared images; no data file of an earlier
// case is left to read.
std::unique_ptr<LevelController> NewGame(SharedStage& stage)
{
    for (const char* name : {"config.dat", "players.dat", "hall_of_fame.dat"})
        FuzzFolder::Get().RemoveResource(name);
    SetTickCountForTests(4242);
    GameApp::ResetFrameState();
    GameApp::loadingStage = LoadingScreen::STAGE_COUNT;
    GameApp::savedOrientation = LANDSCAPE;
    GameApp::priorityLatch = false;

    auto game = std::make_unique<LevelController>(stage.screen.Context());
    std::swap(game->graphics, stage.bank);
    game->graphics->shadows = game->settings->shadows;
    std::wcscpy(game->menu->playerName, L"FUZZ");
    game->ResetLevel();
    game->StartNewGame();
    return game;
}

void RequireMarblesInRange(const LevelController& game)
{
    for (const BallRecord& ball : game.balls)
        Require(IsMarbleColour(ball.colour) && ball.rollFrame >= 0 && ball.rollFrame <= 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SharedStage& stage = Shared();
    WriteMapArchive(data, size);
    std::unique_ptr<LevelController> made = NewGame(stage);
    Require(made->launchQueue.size() <= 9999);
    FuzzGame& app = stage.app;
    app.levelController = std::move(made);
    const LevelController& game = *app.levelController;

    // Until the level is won or the game is over, or for the ticks the case has.
    std::minstd_rand taps(static_cast<unsigned>(std::hash<std::string>()(std::string(data, data + size))));
    for (int frame = 1; frame <= TICKS && game.state == STATE_PLAYING; ++frame) {
        SystemClock::Instance().Advance(FRAME_US);
        app.OnFrame(&stage.screen.Surface(), 0);
        if (frame % TICKS_BETWEEN_TAPS == 0) {
            // The stylus gives half the screen's point.
            const int x = static_cast<int>(taps() % (CELL_SIZE * BOARD_COLUMNS));
            const int y = static_cast<int>(taps() % (CELL_SIZE * BOARD_ROWS));
            app.OnStylusDown(x / 2, y / 2);
        }
        RequireMarblesInRange(game);
    }

    std::swap(app.levelController->graphics, stage.bank);
    app.levelController.reset();
    return 0;
}
