#pragma once
// The whole program on the headless backend with the archives built for the game, played the way a
// player plays it: a scenario of steps, one a frame at most, each waiting for a frame in which it is
// ready and then giving taps and keys, which the program receives as window messages before its
// next frame.

#include "model/LevelController.h"
#include "store/PlayerList.h"
#include "tests/app/GameFolder.h"
#include "tests/view/MenuTaps.h"
#include "view/Menu.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The game's application object with a look at every frame it runs.
class WatchedGame : public GameApp {
public:
    using GameApp::GameApp;

    HRESULT OnFrame(KitSurface* backBuffer, DWORD frameFlags) override
    {
        HRESULT result = GameApp::OnFrame(backBuffer, frameFlags);
        ++frames;
        screen = backBuffer;
        if (afterFrame)
            afterFrame(*this);
        return result;
    }

    LevelController& Game() { return *levelController; }
    Menu& GameMenu() { return *levelController->menu; }
    KitTimer& Timer() { return *timer; }
    void Quit() { RequestQuit(); }

    int frames = 0;
    KitSurface* screen = nullptr;
    std::function<void(WatchedGame&)> afterFrame;
};

struct ScenarioStep {
    std::string what;
    std::function<bool(WatchedGame&)> ready;
    std::function<void(WatchedGame&)> act;
};

class GameRun : public GameFolder {
protected:
    void SetUp() override
    {
        GameFolder::SetUp();
        LinkBuiltArchive("effects.vfs");
        LinkBuiltArchive("music.vfs");
    }

    // Runs the program through the steps, each once, in order; the program is closed after the
    // last or once frameLimit frames have run, which fails the test. The program's result.
    HRESULT Play(std::vector<ScenarioStep> steps, int frameLimit = 20000) { return Run(steps, frameLimit, true); }
    // The same, but after the last step the program must end by itself within the frame limit.
    HRESULT PlayToTheEnd(std::vector<ScenarioStep> steps, int frameLimit = 20000)
    {
        HRESULT result = Run(steps, frameLimit, false);
        EXPECT_LT(app->frames, frameLimit) << "the program did not end";
        return result;
    }

    HRESULT Run(std::vector<ScenarioStep>& steps, int frameLimit, bool closeAfterLast)
    {
        config = Config();
        sound = GameSoundConfig();
        app = std::make_unique<WatchedGame>(&config, &sound);
        size_t next = 0;
        app->afterFrame = [&](WatchedGame& game) {
            // One step a frame: what it gives reaches the program before the next.
            if (next < steps.size() && steps[next].ready(game)) {
                if (steps[next].act)
                    steps[next].act(game);
                ++next;
            }
            if ((closeAfterLast && next == steps.size()) || game.frames >= frameLimit)
                game.Quit();
        };
        HRESULT result = app->Run();
        EXPECT_EQ(next, steps.size()) << "stopped before: " << (next < steps.size() ? steps[next].what : "");
        return result;
    }

    // A player in the players file, as an earlier game left it.
    static void StorePlayer(const WCHAR* name, int score, int level, int lives, int gems)
    {
        PlayerList players;
        players.Load();
        players.StorePlayer(name, score, level, lives, gems);
    }

    // A player's record as the players file now holds it.
    static PlayerRecord Stored(const WCHAR* name)
    {
        PlayerList players;
        players.Load();
        return players.FindPlayer(name);
    }

    // A message over the board, as the level end starts it.
    static void ShowMessage(LevelController& game, int id, int startTick)
    {
        game.messageId = id;
        game.messageStartTick = startTick;
        game.messageEffect = EFFECT_WAVE;
        game.messageAlpha = 0;
        game.messageAlphaDirection = D_UP;
    }

    // A tap on a point of the 640x480 screen: the stylus gives half of it.
    void Tap(int x, int y) const { headless->ScriptTap(x / 2, y / 2); }
    void Tap(Point p) const { Tap(p.x, p.y); }
    void Key(UINT key = VK_RETURN) const
    {
        headless->ScriptKey(key, true);
        headless->ScriptKey(key, false);
    }

    // Steps that come back in many scenarios.
    static ScenarioStep When(std::string what, std::function<bool(WatchedGame&)> ready,
                             std::function<void(WatchedGame&)> act = nullptr)
    {
        return ScenarioStep{std::move(what), std::move(ready), std::move(act)};
    }
    ScenarioStep SkipLogos() const
    {
        return When(
            "the first frame", [](WatchedGame&) { return true; }, [this](WatchedGame&) { Key(); });
    }
    // The menu has been drawn often enough that every button takes taps.
    static ScenarioStep MenuSettled()
    {
        return When("the menu settled", [](WatchedGame& game) {
            return game.Game().state == STATE_MENU && game.GameMenu().framesDrawn > 5 && GameApp::menuDrawCount > 0;
        });
    }
    // A tap on a button, given once the menu shows the page it is on.
    ScenarioStep TapOn(int page, int id) const
    {
        return When(
            "a tap on button " + std::to_string(id), [page](WatchedGame& game) { return OnPage(game, page); },
            [this, id](WatchedGame& game) { Tap(ButtonMiddle(game.GameMenu(), id)); });
    }
    // Both taps of a two-tap button.
    std::vector<ScenarioStep> TapTwiceOn(int page, int id) const { return {TapOn(page, id), TapOn(page, id)}; }
    // Letters on the name entry, one a frame.
    std::vector<ScenarioStep> TypeOn(const std::string& keys) const
    {
        std::vector<ScenarioStep> steps;
        for (char key : keys) {
            steps.push_back(When(
                std::string("key ") + key, [](WatchedGame& game) { return OnPage(game, MENU_NAME_ENTRY); },
                [this, key](WatchedGame& game) { Tap(KeyMiddle(game.GameMenu(), key)); }));
        }
        return steps;
    }
    // From the main page to the game held in the level controller, by "RESUME GAME".
    std::vector<ScenarioStep> Resume() const
    {
        return Join({TapTwiceOn(MENU_MAIN, BUTTON_CONTINUE),
                     {When(
                         "the continue page", [](WatchedGame& game) { return OnPage(game, MENU_CONTINUE); },
                         [this](WatchedGame&) { Tap(ResumeLine()); })}});
    }
    // From the main page to the player of that row of the continue page.
    std::vector<ScenarioStep> ContinuePlayer(int row) const
    {
        return Join({TapTwiceOn(MENU_MAIN, BUTTON_CONTINUE),
                     {When(
                         "the continue page", [](WatchedGame& game) { return OnPage(game, MENU_CONTINUE); },
                         [this, row](WatchedGame&) { Tap(PlayerRow(row)); })}});
    }
    // From the start of the program to the name entered on the letter matrix.
    std::vector<ScenarioStep> NewGameSteps(const std::string& name) const
    {
        return Join({{SkipLogos(), MenuSettled()},
                     TapTwiceOn(MENU_MAIN, BUTTON_NEW_GAME),
                     TapTwiceOn(MENU_GAME_MODE, BUTTON_STEPPING_STONES),
                     TypeOn(name + "\n")});
    }
    // From the start of the program to the first frames of a new game's level 0.
    std::vector<ScenarioStep> NewGamePlaying(const std::string& name) const
    {
        return Join({NewGameSteps(name),
                     {When(
                          "the instructions or the game",
                          [](WatchedGame& game) {
                              return game.Game().state == STATE_HELP_NEW_GAME || game.Game().state == STATE_PLAYING;
                          },
                          [this](WatchedGame& game) {
                              if (game.Game().state == STATE_HELP_NEW_GAME)
                                  Tap(320, 300);
                          }),
                      When("the board drawn", [](WatchedGame& game) {
                          return game.Game().state == STATE_PLAYING && game.Game().drawTicks > 0;
                      })}});
    }
    static ScenarioStep Then(std::string what, std::function<void(WatchedGame&)> act)
    {
        return When(
            std::move(what), [](WatchedGame&) { return true; }, std::move(act));
    }
    static ScenarioStep WhenState(int state, std::function<void(WatchedGame&)> act = nullptr)
    {
        return When(
            "state " + std::to_string(state), [state](WatchedGame& game) { return game.Game().state == state; },
            std::move(act));
    }
    // Frames that pass.
    static ScenarioStep After(int frames)
    {
        auto left = std::make_shared<int>(frames);
        return When("frames pass", [left](WatchedGame&) { return --*left <= 0; });
    }

    static bool OnPage(WatchedGame& game, int page)
    {
        return game.Game().state == STATE_MENU && game.GameMenu().page == page && GameApp::menuDrawCount > 0 &&
               game.GameMenu().framesDrawn > 5;
    }
    static Point KeyMiddle(const Menu& menu, char code)
    {
        for (const MatrixKey& key : MATRIX_KEY_TABLE) {
            if (key.code == static_cast<unsigned char>(code))
                return Point{menu.matrixX + key.x + key.width / 2, menu.matrixY + key.y + key.height / 2};
        }
        ADD_FAILURE() << "no key " << code;
        return Point{0, 0};
    }

    static std::vector<ScenarioStep> Join(std::initializer_list<std::vector<ScenarioStep>> parts)
    {
        std::vector<ScenarioStep> steps;
        for (const auto& part : parts)
            steps.insert(steps.end(), part.begin(), part.end());
        return steps;
    }

    AppConfig config{};
    SoundConfig sound{};
    std::unique_ptr<WatchedGame> app;
};
