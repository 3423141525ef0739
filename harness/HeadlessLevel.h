#pragma once
// A level played headless from an image archive, paced as the frame dispatcher paces play: frames
// at its rate on a virtual clock, a board draw and a game tick at its periods, each full tick
// followed by the lowering and marking of the redraw counters, and the stand-in tick on every such
// frame while a message shows. The tests, the frame grabber and the benchmarks share it.

#include "harness/HeadlessScreen.h"
#include "harness/ProgramFolder.h"
#include "model/LevelController.h"
#include "model/PlayPacing.h"
#include "os/SystemClock.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitSurface.h"
#include "store/Settings.h"
#include "view/GraphicsBank.h"
#include "view/Menu.h"
#include "view/RedrawMarking.h"

#include <cstdint>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>

struct LevelOptions {
    int level = 0;
    // The tick count at the level's start, which seeds the game's generator.
    DWORD seed = 4242;
    bool shadows = true;
    bool specialEffects = true;
    // The tap hints of a new game's first level; without them the level is played as by a player
    // who has long dismissed them.
    bool hints = true;
};

class HeadlessLevel {
public:
    // Called before every full tick with the game, to tap as a player would.
    using Player = std::function<void(LevelController&)>;

    HeadlessLevel(const std::string& imageArchive, const LevelOptions& options) : folder(imageArchive)
    {
        SetTickCountForTests(options.seed);
        game = std::make_unique<LevelController>(screen.Context());
        GraphicsBank& bank = *game->graphics;
        bank.LoadStage1();
        bank.LoadStage2();
        bank.LoadStage3();
        bank.LoadStage4();
        bank.LoadStage5();
        bank.LoadStage6();
        bank.LoadStage7();
        bank.LoadStage8();
        game->settings->shadows = options.shadows;
        game->settings->specialEffects = options.specialEffects;
        bank.shadows = options.shadows;
        marking = std::make_unique<RedrawMarking>(*game);

        game->ResetLevel();
        std::wcscpy(game->menu->playerName, L"GRAB");
        game->StartNewGame();
        if (options.level != 0) {
            game->level = options.level;
            game->LoadCurrentLevel();
        }
        if (!options.hints) {
            game->arrowHintsDismissed = game->discHintsDismissed = true;
            game->hasArrowHints = game->hasDiscHints = false;
            game->arrowHints.clear();
            game->discHints.clear();
        }
    }

    LevelController& Game() { return *game; }
    GraphicsBank& Bank() { return *game->graphics; }
    KitSurface& Screen() { return screen.Surface(); }
    KitContext* Context() { return screen.Context(); }
    void SetPlayer(Player newPlayer) { player = std::move(newPlayer); }

    // Plays on for ticks x 40 ms of the game's time.
    void Play(int ticks)
    {
        const uint64_t end = frames + static_cast<uint64_t>(ticks) * TICK_PERIOD * FRAMES_PER_SECOND / 1000;
        while (frames < end) {
            ++frames;
            // The tick count as the game would read it on this frame.
            const DWORD now = static_cast<DWORD>(frames * 1000 / FRAMES_PER_SECOND);
            if (BoardDrawDue(now, lastDraw, game->drawTicks)) {
                lastDraw = now;
                game->Draw(&Screen());
            }
            if (!GameTickDue(now, lastTick))
                continue;
            if (game->messageId != 0) {
                game->UpdateDuringMessage();
                continue;
            }
            lastTick = now;
            if (player)
                player(*game);
            game->Update();
            marking->MarkAfterTick();
        }
    }

    // One board draw onto the screen, as the dispatcher's next one.
    void Draw() { game->Draw(&Screen()); }

    // One full game tick and the marking after it, without the pacing, the player or a draw.
    void Tick()
    {
        game->Update();
        marking->MarkAfterTick();
    }

    // The same draw, every cell repainted, onto a black target; the game is left as it was, so that
    // Draw() afterwards paints from the same state.
    void DrawWhole(KitSurface& target)
    {
        const LevelState saved = *game;
        const int playerLevel = game->menu->playerLevel;
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            for (int row = 0; row < BOARD_ROWS; ++row)
                game->board[column][row].redrawCount = 1;
        target.FillRect(nullptr, 0, 0, nullptr);
        game->Draw(&target);
        static_cast<LevelState&>(*game) = saved;
        game->menu->playerLevel = playerLevel;
    }

private:
    ProgramFolder folder;
    HeadlessScreen screen;
    std::unique_ptr<LevelController> game;
    std::unique_ptr<RedrawMarking> marking;
    Player player;
    uint64_t frames = 0;  // played since the level's start
    DWORD lastDraw = 0;
    DWORD lastTick = 0;
};
