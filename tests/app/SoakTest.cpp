// The program driven by seeded random taps, keys, stylus moves and suspensions for well over a
// hundred thousand frames, started again whenever the taps find its exit: it never crashes or
// stops moving, and the settings, players and hall-of-fame files it writes always load back. Its
// player wants to play: in the menu some of its taps head for a game, and keys, which send a game
// back to the menu, come more seldom on the board, so that most of its frames are play.

#include "tests/app/GameRun.h"

#include "os/SystemClock.h"
#include "store/HallOfFame.h"
#include "store/PlayerList.h"
#include "store/Settings.h"

#include <algorithm>
#include <random>
#include <set>

namespace {

constexpr int kFrames = 100000;
// On the board a key comes this many times more seldom than elsewhere.
constexpr unsigned kKeysSeldomerInPlay = 5;

// The buttons a player who wants to play taps on each page: on to a game, or back from a page
// that leads to none.
struct WayOn {
    int page;
    int button;
};
constexpr WayOn kWaysOn[] = {
    {MENU_MAIN, BUTTON_NEW_GAME},       {MENU_MAIN, BUTTON_CONTINUE},        {MENU_GAME_MODE, BUTTON_STEPPING_STONES},
    {MENU_GAME_MODE, BUTTON_FREE_GAME}, {MENU_OPTIONS, BUTTON_OPTIONS_BACK}, {MENU_HALL_OF_FAME, BUTTON_HALL_BACK}};

class Soak : public GameRun {
protected:
    // One random thing a player might do, or nothing.
    void Act(WatchedGame& game)
    {
        const int roll = static_cast<int>(random() % 1000);
        if (roll < 4) {
            if (game.Game().state != STATE_PLAYING || random() % kKeysSeldomerInPlay == 0)
                Key(roll < 2 ? VK_SPACE : VK_ESCAPE);
        } else if (roll < 5) {
            headless->ScriptActivate(false);
            headless->ScriptActivate(true, GetTickCount() + 100 + static_cast<DWORD>(random() % 2000));
        } else if (roll < 30) {
            headless->ScriptStylus(WM_MOUSEMOVE, static_cast<int>(random() % 320), static_cast<int>(random() % 240));
        } else if (roll < 130) {
            Tap(TapPoint(game));
        }
    }

    // Taps go where a player's would: often on a button of the menu page, as often as not the one
    // tapped before (two-tap buttons act on the second), or on a key of the letter matrix, some of
    // them on the way to a game; else anywhere on the screen. The exit button is found now and then.
    Point TapPoint(WatchedGame& game)
    {
        const Menu& menu = game.GameMenu();
        if (game.Game().state == STATE_MENU && random() % 4 != 0) {
            if (random() % 4 == 0)
                return WayToAGame(menu);
            if (menu.page == MENU_NAME_ENTRY && random() % 3 != 0)
                return AnyKey(menu);
            const MenuButton* button = lastButton;
            if (button == nullptr || button->page != menu.page || random() % 2 == 0)
                button = AnyButtonOn(menu);
            if (button != nullptr && (button->id != BUTTON_EXIT || random() % 20 == 0))
                return On(button);
        }
        return Point{static_cast<int>(random() % 640), static_cast<int>(random() % 480)};
    }

    // A tap on the way to a game: a button of kWaysOn, a name and its ENTER, the resume line or a
    // player row. A button on the way is tapped again until it acts.
    Point WayToAGame(const Menu& menu)
    {
        if (menu.page == MENU_NAME_ENTRY)
            return random() % 4 == 0 ? KeyMiddle(menu, '\n') : AnyKey(menu);
        if (menu.page == MENU_CONTINUE)
            return random() % 2 == 0 ? ResumeLine() : PlayerRow(static_cast<int>(random() % 6));
        std::vector<int> onward;
        for (const WayOn& way : kWaysOn)
            if (way.page == menu.page)
                onward.push_back(way.button);
        if (onward.empty())
            return On(AnyButtonOn(menu));
        if (lastButton != nullptr && std::find(onward.begin(), onward.end(), lastButton->id) != onward.end())
            return On(lastButton);
        return On(menu.ButtonById(onward[random() % onward.size()]));
    }

    Point AnyKey(const Menu& menu)
    {
        const MatrixKey& key = MATRIX_KEY_TABLE[random() % MATRIX_KEY_TABLE.size()];
        return Point{menu.matrixX + key.x + key.width / 2, menu.matrixY + key.y + key.height / 2};
    }

    // The middle of a button, kept as the one tapped last; anywhere when there is none.
    Point On(const MenuButton* button)
    {
        if (button == nullptr)
            return Point{static_cast<int>(random() % 640), static_cast<int>(random() % 480)};
        lastButton = button;
        return Point{button->x + button->imageA->Width() / 2, button->y + button->imageA->Height() / 2};
    }

    const MenuButton* AnyButtonOn(const Menu& menu)
    {
        std::vector<const MenuButton*> onPage;
        for (const MenuButton& button : menu.buttons)
            if (button.page == menu.page && button.imageA->Width() > 0)
                onPage.push_back(&button);
        return onPage.empty() ? nullptr : onPage[random() % onPage.size()];
    }

    static void ExpectFilesLoadBack()
    {
        Settings settings;
        settings.Load();
        EXPECT_GE(settings.musicVolume, 0);
        EXPECT_LE(settings.musicVolume, 100);
        EXPECT_GE(settings.soundVolume, 0);
        EXPECT_LE(settings.soundVolume, 100);

        PlayerList players;
        players.Load();
        for (const PlayerRecord& player : players.records) {
            EXPECT_NE(player.name[0], L'\0');
            EXPECT_GE(player.level, 0);
            EXPECT_LE(player.level, 66);
            EXPECT_GE(player.lives, 1);
            EXPECT_LE(player.lives, 3);
        }
        PlayerList again;
        again.Load();
        players.Save();
        again.Load();
        EXPECT_EQ(again.records.size(), players.records.size());

        HallOfFame hall;
        hall.Load();
        EXPECT_LE(hall.last, HallOfFame::ENTRY_COUNT - 1);
        for (int i = 0; i <= hall.last; ++i) {
            EXPECT_NE(hall.entries[i].name[0], L'\0');
            if (i > 0) {
                EXPECT_LE(hall.entries[i].score, hall.entries[i - 1].score);
            }
        }
    }

    std::mt19937 random{20261219};
    const MenuButton* lastButton = nullptr;
};

TEST_F(Soak, RandomTapsAndKeysForAHundredThousandFrames)
{
    int frames = 0;
    int runs = 0;
    std::set<int> states;
    std::set<int> levels;
    int playFrames = 0;
    while (frames < kFrames && runs < 50) {
        ++runs;
        // Each run a new process: a fresh system, and the game's statics as at a start.
        headless = &UseHeadlessPlatform();
        GameApp::ResetFrameState();
        GameApp::priorityLatch = false;
        config = Config();
        sound = GameSoundConfig();
        app = std::make_unique<WatchedGame>(&config, &sound);
        lastButton = nullptr;
        app->afterFrame = [&](WatchedGame& game) {
            // Mostly the logos are skipped, as players do.
            if (game.frames == 1 && random() % 4 != 0)
                Key();
            states.insert(game.Game().state);
            playFrames += game.Game().state == STATE_PLAYING;
            levels.insert(game.Game().level);
            Act(game);
            if (frames + game.frames >= kFrames)
                game.Quit();
        };
        EXPECT_EQ(app->Run(), S_OK);
        frames += app->frames;
        ExpectFilesLoadBack();
        if (HasFatalFailure() || HasNonfatalFailure())
            break;
    }

    EXPECT_GE(frames, kFrames);
    // It went everywhere a player goes.
    for (int state : {STATE_INTRO, STATE_MENU, STATE_PLAYING, STATE_HELP, STATE_HELP_NEW_GAME})
        EXPECT_EQ(states.count(state), 1u) << "never in state " << state;
    EXPECT_GE(levels.size(), 2u);
    // And mostly it played.
    EXPECT_GT(playFrames, frames / 2) << playFrames << " of " << frames << " frames in play";
}

}  // namespace
