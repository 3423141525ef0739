#pragma once
// The front end shown between games: pages of fixed pictures, text and buttons over one background
// with the animated hands, balls and logos; the name entry on its letter matrix, the stored players
// to continue, the options and the hall of fame. The application acts on what a tap returns and on
// the page it leaves the menu on (see MenuCodes.h).
// The members are defined in view/menu/, one file for each page or part of the frame.

#include "archive/ResourceArchive.h"
#include "os/WinTypes.h"
#include "platform/kit/KitSurface.h"
#include "store/HallOfFame.h"
#include "store/PlayerList.h"
#include "view/BallAnimation.h"
#include "view/FontSet.h"
#include "view/LogoSway.h"
#include "view/LogoWave.h"
#include "view/MatrixKey.h"
#include "view/MenuButton.h"
#include "view/MenuCodes.h"
#include "view/PageImage.h"
#include "view/Sprite.h"
#include "view/WaveSprite.h"

#include <cstddef>
#include <memory>
#include <vector>

class KitContext;

class Menu {
public:
    static constexpr int NAME_LENGTH = 256;
    static constexpr int TYPED_NAME_LENGTH = 8;  // the longest name the letter matrix makes
    static constexpr int SHOWN_PLAYER_ROWS = 6;
    static constexpr int PLAYER_ROW_BANDS = 8;  // rows 6 and 7 lie below the shown ones and take taps too
    static constexpr int VOLUME_OFFSET = 15;    // a slider's value is its volume plus this
    static constexpr int VOLUME_MAX = 100;      // the loudest volume: the settings file may hold more

    // Builds the tables and empty images and reads the hall of fame and the players; no image is
    // read before LoadImages.
    explicit Menu(KitContext* context);
    ~Menu();
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // The four options as the settings file holds them. The volumes are used within 0 to 100; the
    // sliders keep a larger one, so that it is handed back as it came until a tap changes it.
    void SetOptions(int music, int sound, bool shadows, bool specialEffects);
    // The options as the buttons hold them (a volume as low as -3 after a tap at the left end of a
    // bar) and the player's name, cut to fit nameCapacity characters with its terminator.
    void GetOptions(int* music, int* sound, bool* shadows, bool* specialEffects, WCHAR* name,
                    size_t nameCapacity) const;
    template <size_t N>
    void GetOptions(int* music, int* sound, bool* shadows, bool* specialEffects, WCHAR (&name)[N]) const
    {
        GetOptions(music, sound, shadows, specialEffects, name, N);
    }

    // A stylus-down point in screen pixels: 0, a button id or a MENU_RESULT_ code; it may also
    // leave a new page (a button's target, MENU_RESULT_CONTINUE or MENU_RESULT_RESUME).
    int OnTap(int x, int y);
    // Stylus up; returns 0.
    int OnPointerUp();
    // A stylus move as the framework delivers it (not doubled); returns 0. It never moves a slider.
    int OnPointerMove(int x, int y);

    // Every menu image from "Resources/demo640x480.vfs"; a missing member leaves its image empty.
    void LoadImages();
    // One whole frame of the current page, starting with the background, and one animation step.
    void Update(KitSurface* dest);
    // A volume bar with its pointer; y is the bar's top, the pointer's top lies 10 pixels higher. A
    // value beyond volume 100 shows as 100, one below 0 as the bar's left end.
    void DrawSlider(KitSurface* dest, int x, int y, int value);

    // The button with that id, or null.
    MenuButton* ButtonById(int id);
    const MenuButton* ButtonById(int id) const;

    bool pointerDown = false;  // the stylus is down since the last tap on the menu
    // The current player's game: 0 to 65 the next level, 66 all levels done, -1 no game to resume.
    int playerLevel = -1;
    std::unique_ptr<FontSet> fonts;
    int page = MENU_MAIN;
    int framesDrawn = 0;  // Update calls since construction
    int blinkState;       // D_UP or D_DOWN: the blink of new hall-of-fame entries
    int blinkCount = 0;   // 0 to 5
    std::unique_ptr<ResourceArchive> archive;
    std::unique_ptr<KitSurface> background;
    HallOfFame hallOfFame;
    std::unique_ptr<WaveSprite> titleLogo;
    std::unique_ptr<Sprite> secondLogo;
    // The loading bar, drawn by the application's loading screen.
    std::unique_ptr<KitSurface> loadingBarGreen;
    std::unique_ptr<KitSurface> loadingBarGreenAlpha;
    std::unique_ptr<KitSurface> loadingBarYellow;
    std::unique_ptr<KitSurface> loadingBarYellowAlpha;
    std::unique_ptr<KitSurface> sliderFull;
    std::unique_ptr<KitSurface> sliderFullAlpha;
    std::unique_ptr<KitSurface> sliderEmpty;
    std::unique_ptr<KitSurface> sliderEmptyAlpha;
    std::unique_ptr<Sprite> sliderPointer;
    std::unique_ptr<Sprite> tickImage;
    int pointerX = 0;  // the last stylus point given to the menu, x less 320
    int pointerY = 0;
    std::vector<MenuButton> buttons;
    std::vector<PageImage> pageImages;
    WCHAR playerName[NAME_LENGTH] = {};
    // The record of the player picked on the continue page.
    int pickedLives = 0;
    int pickedLevel = 0;
    int pickedScore = 0;
    int pickedGems = 0;
    int listOffset = 0;  // the first player row shown
    // The volumes the speaker is set to, 0 to 100.
    int musicVolume = 0;
    int soundVolume = 0;
    PlayerList players;  // the players file as the continue page and the name entry see it
    std::vector<MatrixKey> keys;
    int matrixX;
    int matrixY;
    std::unique_ptr<Sprite> leftHand;
    std::unique_ptr<Sprite> rightHand;
    std::unique_ptr<BallAnimation> leftBall;
    int leftBallFrame = 0;
    std::unique_ptr<BallAnimation> rightBall;
    int rightBallFrame;
    LogoWave logoWave;
    LogoSway logoSway;

private:
    void AddPageImage(const WCHAR* path, int atPage, int x, int y);
    void AddButton(int id, int kind, int shape, int value, const WCHAR* pathA, const WCHAR* pathB, const WCHAR* pathC,
                   int atPage, int target, int x, int y, int state, int countdown);
    void AddKey(unsigned char code, int x, int y, int width, int height);

    // The steps of a tap; each returns true when it ended the tap, with its result in *result.
    bool TapNameEntry(int x, int y, int* result);
    bool TapSettingButton(int x, int y, int* result);
    bool TapContinuePage(int x, int y, int* result);
    int TapPageButton(int x, int y);
    // Enter on the letter matrix: the typed name becomes a new player unless it is taken.
    int EnterTypedName();
    void HideTimedButtons();
    void DisarmAll();

    void CountDownTimedButtons();
    void DrawBalls(KitSurface* dest);
    void DrawLogos(KitSurface* dest);
    void DrawPageImages(KitSurface* dest);
    void DrawContinueRows(KitSurface* dest);
    void DrawHallOfFame(KitSurface* dest);
    void DrawButtons(KitSurface* dest);
    // One blink step for a new hall-of-fame entry; its text colour.
    int BlinkColour();

    KitContext* context;
};
