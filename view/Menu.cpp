/*
 * Runs a paged menu: it draws the current page a frame at a time and turns taps into page changes,
 * settings and result codes. The constructor builds lists of images, buttons and keys from tables,
 * and LoadImages must then fill the pictures, because hit tests measure them. Most decisions turn
 * on page: Update draws what belongs to it, and OnTap offers a tap to the name keys, the setting
 * buttons, the player rows and the page buttons in that order until one answers. Handlers leave
 * details of the outcome in members such as playerName and pickedLevel, beside the returned code.
 */
#include "view/Menu.h"

#include "model/ElementCodes.h"
#include "os/KitStatus.h"
#include "store/CopyName.h"
#include "store/FileNames.h"
#include "view/MatrixKeyTable.h"
#include "view/MenuButtonTable.h"
#include "view/PageImageTable.h"
#include "view/SpriteDrawing.h"
#include "view/SpriteSurfaces.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <utility>

namespace {

// A slider's value for a volume; the settings file may hold any number, and what does not fit stays
// at the largest value.
int SliderValue(int volume)
{
    // Compares with the maximum less the offset instead of adding first, because a signed addition
    // that overflows is undefined behaviour.
    return volume > std::numeric_limits<int>::max() - Menu::VOLUME_OFFSET ? std::numeric_limits<int>::max()
                                                                          : volume + Menu::VOLUME_OFFSET;
}

constexpr const WCHAR* IMAGE_ARCHIVE = L"Resources/demo640x480.vfs";
constexpr int TEXT_SIZE = 21;
constexpr int POINTER_X_SHIFT = 320;
// Tick boxes, list arrows and sliders ignore taps until the menu has been drawn more often.
constexpr int SETTLING_FRAMES = 5;
constexpr int EXISTING_PLAYER_FRAMES = 300;
constexpr int LAST_LEVEL = 65;
constexpr int NEW_PLAYER_LIVES = 3;

// The continue page: the resume line and the player rows.
constexpr int RESUME_LEFT = 213;
constexpr int RESUME_RIGHT = 427;
constexpr int RESUME_TOP = 215;
constexpr int RESUME_BOTTOM = 244;
constexpr int ROW_LEFT = 245;
constexpr int ROW_RIGHT = 425;
constexpr int ROW_TOP = 245;
constexpr int ROW_PITCH = 32;
constexpr int ROW_TEXT_X = 245;
constexpr int RESUME_TEXT_Y = 215;

// The hall-of-fame page and the name entry.
constexpr int HALL_NAME_X = 215;
constexpr int HALL_SCORE_X = 360;
constexpr int HALL_TOP = 215;
constexpr int HALL_PITCH = 32;
constexpr int BLINK_STEPS = 5;
constexpr int TYPED_NAME_X = 300;
constexpr int TYPED_NAME_Y = 230;

// A slider: the bar starts 100 pixels right of the button and is 126 wide; taps count between 115
// and 205 pixels right of it.
constexpr int BAR_LEFT = 100;
constexpr int BAR_WIDTH = 126;
constexpr int SLIDER_ZONE_LEFT = 115;
constexpr int SLIDER_ZONE_RIGHT = 205;
constexpr int SLIDER_BAR_DROP = 10;
constexpr double BAR_PIXELS_PER_UNIT = 1.26;
constexpr int TICK_X = 154;
constexpr int TICK_Y = 4;

// The hands and their balls; a ball stands still while the stylus holds it (pointer x less 320).
struct HandPlace {
    int x;
    int y;
    int holdLeft;
    int holdRight;
};
constexpr HandPlace LEFT_HAND{111, 264, 56, 86};
constexpr HandPlace RIGHT_HAND{472, 265, 237, 267};
constexpr int HOLD_TOP = 133;
constexpr int HOLD_BOTTOM = 163;
constexpr int BALL_FRAMES = 25;

constexpr int TITLE_X = 36;
constexpr int TITLE_Y = 5;
constexpr float TITLE_WAVE_FREQUENCY = 8.0f;
constexpr float SECOND_LOGO_X = 207.0f;
constexpr int SECOND_LOGO_Y = 130;

// A missing sprite measures zero, which HitsShape rejects, so a button without image A cannot be
// hit.
int WidthOf(const Sprite* sprite) { return sprite ? sprite->Width() : 0; }
int HeightOf(const Sprite* sprite) { return sprite ? sprite->Height() : 0; }

// The hit test on image A; every bound is exclusive, and an empty image is never hit.
bool HitsShape(const MenuButton& button, int x, int y)
{
    const int w = WidthOf(button.imageA.get());
    const int h = HeightOf(button.imageA.get());
    if (w <= 0 || h <= 0)
        return false;
    if (button.shape == SHAPE_CIRCLE) {
        // The centre uses the halved width rounded down and the limit keeps the half: for a width
        // of 65 the centre is 32 pixels in and the limit 32.5. The rim counts as a hit, and the
        // height matters only in having to be above zero.
        const int r = w / 2;
        const float dx = static_cast<float>(x - (button.x + r));
        const float dy = static_cast<float>(y - (button.y + r));
        return static_cast<double>(std::sqrt(dx * dx + dy * dy)) <= w / 2.0;
    }
    return button.x < x && x < button.x + w && button.y < y && y < button.y + h;
}

bool InSliderZone(const MenuButton& button, int x, int y)
{
    return button.x + SLIDER_ZONE_LEFT < x && x < button.x + SLIDER_ZONE_RIGHT && button.y < y &&
           y < button.y + HeightOf(button.imageA.get());
}

int SliderValueAt(const MenuButton& button, int x)
{
    // The inverse of the bar's drawing: a tap 163 pixels right of the button is 63 along the bar,
    // and 63 of 126 gives 50. The slider zone admits offsets 116 to 204, so taps give values from
    // 12 to 82.
    const float along = static_cast<float>(x - (button.x + BAR_LEFT));
    return static_cast<int>(along / static_cast<float>(BAR_WIDTH) * 100.0f);
}

void DrawBall(KitSurface* dest, BallAnimation* ball, const HandPlace& place, int frame)
{
    ball->SetPosition(place.x, place.y);
    ball->SetZoom(100);
    ball->SetAngle(0);
    ball->SetOpacity(255);
    ball->SetFrame(frame);
    ball->Draw(dest);
}

bool Holds(bool pointerDown, int pointerX, int pointerY, const HandPlace& place)
{
    return pointerDown && place.holdLeft <= pointerX && pointerX <= place.holdRight && HOLD_TOP <= pointerY &&
           pointerY <= HOLD_BOTTOM;
}

// The mask and the 25 frames of a hand's ball, numbered 1 to 25 into the first frame's name.
void LoadBallFrames(BallAnimation* ball, ResourceArchive* archive, const WCHAR* firstFrame)
{
    // SetNameNumber is handed a writable buffer, so the name is copied first. Frames are added in
    // ascending order, which puts the picture numbered n at index n - 1 and gives DrawBall the
    // frames 0 to 24.
    std::wstring name(firstFrame);
    ball->LoadMask(archive, SetNameNumber(name.data(), 1));
    for (int n = 1; n <= BALL_FRAMES; ++n)
        ball->AddFrame(archive, SetNameNumber(name.data(), n));
}

// Returns the first button with the id, or null when there is none. The deduced return type is
// const for a const list, so both forms of ButtonById share this search.
template <class Buttons> auto FindButton(Buttons& buttons, int id) -> decltype(&buttons.front())
{
    for (auto& button : buttons) {
        if (button.id == id)
            return &button;
    }
    return nullptr;
}

} // namespace

// Fills the lists in table order, and that order counts: a tap goes to the first button that
// matches, and later buttons are drawn over earlier ones. The sprites made here are still empty.
// The right ball starts on its last frame because it plays backwards.
Menu::Menu(KitContext* context)
    : fonts(std::make_unique<FontSet>(context)), blinkState(D_UP),
      background(std::make_unique<KitSurface>(context)), titleLogo(std::make_unique<WaveSprite>(context)),
      secondLogo(std::make_unique<Sprite>(context)), loadingBarGreen(std::make_unique<KitSurface>(context)),
      loadingBarGreenAlpha(std::make_unique<KitSurface>(context)),
      loadingBarYellow(std::make_unique<KitSurface>(context)),
      loadingBarYellowAlpha(std::make_unique<KitSurface>(context)), sliderFull(std::make_unique<KitSurface>(context)),
      sliderFullAlpha(std::make_unique<KitSurface>(context)), sliderEmpty(std::make_unique<KitSurface>(context)),
      sliderEmptyAlpha(std::make_unique<KitSurface>(context)), sliderPointer(std::make_unique<Sprite>(context)),
      tickImage(std::make_unique<Sprite>(context)), matrixX(MATRIX_X), matrixY(MATRIX_Y),
      leftHand(std::make_unique<Sprite>(context)), rightHand(std::make_unique<Sprite>(context)),
      leftBall(std::make_unique<BallAnimation>(context)), rightBall(std::make_unique<BallAnimation>(context)),
      rightBallFrame(BALL_FRAMES - 1), context(context)
{
    for (const PageImageRow& row : PAGE_IMAGE_TABLE)
        AddPageImage(row.path, row.page, row.x, row.y);
    for (const MenuButtonRow& row : MENU_BUTTON_TABLE)
        AddButton(row.id, row.kind, SHAPE_RECT, row.value, row.imagePathA, row.imagePathB, row.imagePathC, row.page,
                  row.target, row.x, row.y, row.state, 0);
    for (const MatrixKey& key : MATRIX_KEY_TABLE)
        AddKey(key.code, key.x, key.y, key.width, key.height);
    hallOfFame.Load();
    players.Load();
}

Menu::~Menu() = default;

void Menu::AddPageImage(const WCHAR* path, int atPage, int x, int y)
{
    pageImages.push_back(PageImage{path, std::make_unique<Sprite>(context), atPage, x, y});
}

void Menu::AddButton(int id, int kind, int shape, int value, const WCHAR* pathA, const WCHAR* pathB,
                     const WCHAR* pathC, int atPage, int target, int x, int y, int state, int countdown)
{
    auto spriteFor = [this](const WCHAR* path) { return path ? std::make_unique<Sprite>(context) : nullptr; };
    // When A and B name the same file, B gets no sprite of its own and the picture is loaded once;
    // drawing therefore asks ShownImageB instead of reading imageB. A null path leaves its sprite
    // null.
    const bool sameAB = pathA && pathB && std::wcscmp(pathA, pathB) == 0;
    buttons.push_back(MenuButton{id, kind, shape, value, pathA, pathB, pathC, spriteFor(pathA),
                                 sameAB ? nullptr : spriteFor(pathB), spriteFor(pathC), atPage, target, x, y, state,
                                 countdown, false});
}

void Menu::AddKey(unsigned char code, int x, int y, int width, int height)
{
    keys.push_back(MatrixKey{code, x, y, width, height});
}

MenuButton* Menu::ButtonById(int id) { return FindButton(buttons, id); }

const MenuButton* Menu::ButtonById(int id) const { return FindButton(buttons, id); }

// The sliders hold the volume plus VOLUME_OFFSET, while musicVolume and soundVolume keep the plain
// volume. GetOptions reads the buttons, so a setting has to be written there to be seen by it.
void Menu::SetOptions(int music, int sound, bool shadows, bool specialEffects)
{
    for (MenuButton& button : buttons) {
        if (button.id == BUTTON_MUSIC) {
            button.value = SliderValue(music);
            musicVolume = music;
        } else if (button.id == BUTTON_SOUND) {
            button.value = SliderValue(sound);
            soundVolume = sound;
        } else if (button.id == BUTTON_SHADOWS) {
            button.value = shadows ? 1 : 0;
        } else if (button.id == BUTTON_SPECIAL_EFFECTS) {
            button.value = specialEffects ? 1 : 0;
        }
    }
}

// Takes the offset off again and reads the buttons' values, so taps show up here at once. A button
// that is not in the list counts as value 0. The first four pointers must be valid; name may be
// null, which skips the copy.
void Menu::GetOptions(int* music, int* sound, bool* shadows, bool* specialEffects, WCHAR* name,
                      size_t nameCapacity) const
{
    auto valueOf = [this](int id) {
        const MenuButton* button = ButtonById(id);
        return button ? button->value : 0;
    };
    *music = valueOf(BUTTON_MUSIC) - VOLUME_OFFSET;
    *sound = valueOf(BUTTON_SOUND) - VOLUME_OFFSET;
    *shadows = valueOf(BUTTON_SHADOWS) > 0;
    *specialEffects = valueOf(BUTTON_SPECIAL_EFFECTS) > 0;
    if (!name || nameCapacity == 0)
        return;
    std::wcsncpy(name, playerName, nameCapacity - 1);
    // wcsncpy adds no terminator when the source fills the space. With a capacity of 4, ANNAB is
    // cut to ANN and this line ends it.
    name[nameCapacity - 1] = L'\0';
}

int Menu::OnTap(int x, int y)
{
    int result = 0;
    // The name keys come before the pointer is recorded, so a tap they answer leaves pointerDown
    // as it was.
    if (page == MENU_NAME_ENTRY && TapNameEntry(x, y, &result))
        return result;
    pointerDown = true;
    pointerX = x - POINTER_X_SHIFT;
    pointerY = y;
    // The level controller stores progress into the same file behind this list's back.
    if (page == MENU_CONTINUE)
        players.Load();
    if (framesDrawn > SETTLING_FRAMES && TapSettingButton(x, y, &result))
        return result;
    if (page == MENU_CONTINUE && TapContinuePage(x, y, &result))
        return result;
    return TapPageButton(x, y);
}

int Menu::OnPointerUp()
{
    pointerDown = false;
    return 0;
}

int Menu::OnPointerMove(int x, int y)
{
    pointerX = x - POINTER_X_SHIFT;
    pointerY = y;
    return 0;
}

bool Menu::TapNameEntry(int x, int y, int* result)
{
    // Key places are relative to the matrix origin. With the origin at 90, 320 a tap at 130, 350
    // becomes 40, 30, inside 'B' (38 to 70 across, 6 to 38 down). Bounds are exclusive, so 38
    // across belongs to neither 'A' nor 'B'.
    const int dx = x - matrixX;
    const int dy = y - matrixY;
    for (const MatrixKey& key : keys) {
        if (!(key.x < dx && dx < key.x + key.width && key.y < dy && dy < key.y + key.height))
            continue;
        if (key.code == ENTER_KEY) {
            *result = EnterTypedName();
            return true;
        }
        const size_t length = std::wcslen(playerName);
        if (key.code == BACKSPACE_KEY) {
            if (length > 0)
                playerName[length - 1] = L'\0';
            continue;
        }
        // The limit counts letters without the terminator: the last letter allowed goes to index
        // TYPED_NAME_LENGTH - 1 and the null to TYPED_NAME_LENGTH, so playerName needs room for
        // one more than the limit.
        if (length < static_cast<size_t>(TYPED_NAME_LENGTH)) {
            playerName[length] = static_cast<WCHAR>(key.code);
            playerName[length + 1] = L'\0';
            *result = 0;
            return true;
        }
    }
    return false;
}

int Menu::EnterTypedName()
{
    // The players file cannot hold a player without a name.
    if (playerName[0] == L'\0')
        return 0;
    // Stored from the file as it is now, or the levels won since the last load would be lost.
    players.Load();
    for (const PlayerRecord& record : players.records) {
        if (!PlayerList::SameName(record.name, playerName))
            continue;
        for (MenuButton& button : buttons) {
            if (button.id == BUTTON_EXISTING_PLAYER) {
                button.state = BUTTON_TIMED;
                button.countdown = EXISTING_PLAYER_FRAMES;
            }
        }
        playerName[0] = L'\0';
        return 0;
    }
    // A new game starts with no score at the first level.
    players.StorePlayer(playerName, 0, 0, NEW_PLAYER_LIVES, 0);
    return MENU_RESULT_NEW_PLAYER;
}

bool Menu::TapSettingButton(int x, int y, int* result)
{
    const int playerCount = static_cast<int>(players.records.size());
    for (MenuButton& button : buttons) {
        if (button.page != page)
            continue;
        if (HitsShape(button, x, y) && (button.kind == BUTTON_TOGGLE || button.kind == BUTTON_LIST_UP ||
                                        button.kind == BUTTON_LIST_DOWN)) {
            if (button.kind == BUTTON_TOGGLE) {
                button.value = button.value == 1 ? 0 : 1;
            } else if (button.kind == BUTTON_LIST_UP) {
                if (listOffset > 0)
                    --listOffset;
            } else if (listOffset <= playerCount - (SHOWN_PLAYER_ROWS + 1)) {
                // Scrolls while players remain below the shown rows. With three more players than
                // rows the offset can reach 3 and stops there; with fewer players than rows the
                // signed bound is negative and the list stays put.
                ++listOffset;
            }
            *result = button.id;
            return true;
        }
        if (button.kind == BUTTON_SLIDER && InSliderZone(button, x, y)) {
            button.value = SliderValueAt(button, x);
            // The slider value includes the offset; positions below it would give a negative
            // volume and are held at 0.
            const int volume = std::max(0, button.value - VOLUME_OFFSET);
            if (button.id == BUTTON_MUSIC)
                musicVolume = volume;
            else if (button.id == BUTTON_SOUND)
                soundVolume = volume;
            *result = button.id;
            return true;
        }
    }
    return false;
}

bool Menu::TapContinuePage(int x, int y, int* result)
{
    if (RESUME_LEFT < x && x < RESUME_RIGHT && RESUME_TOP < y && y < RESUME_BOTTOM) {
        page = MENU_RESULT_RESUME;
        *result = page;
        return true;
    }
    const int playerCount = static_cast<int>(players.records.size());
    for (int k = 0; k < PLAYER_ROW_BANDS && listOffset + k < playerCount; ++k) {
        const int top = ROW_TOP + ROW_PITCH * k;
        // Row k covers the 32 pixels from 245 + 32k with both edges left out, so y = 277 falls
        // between rows 0 and 1. With a list offset of 2, a tap at y = 300 lies in row 1 and picks
        // record 3.
        if (!(ROW_LEFT < x && x < ROW_RIGHT && top < y && y < top + ROW_PITCH))
            continue;
        const PlayerRecord& record = players.records[static_cast<size_t>(listOffset + k)];
        // The choice is copied into members so that it outlasts later loads of the list.
        // playerLevel changes too, and it decides the resume line and the look of the free-game
        // button.
        pickedLives = record.lives;
        pickedLevel = record.level;
        CopyName(playerName, record.name);
        pickedScore = record.score;
        playerLevel = record.level;
        pickedGems = record.gems;
        page = MENU_RESULT_CONTINUE;
        *result = page;
        return true;
    }
    return false;
}

// Acts on the first page button under the tap. A two-tap button is armed by the first tap and acts
// on the second, unless a miss disarms it in between. When the id is returned, page already holds
// the target.
int Menu::TapPageButton(int x, int y)
{
    for (MenuButton& button : buttons) {
        if (button.page != page || (button.kind != BUTTON_ONE_TAP && button.kind != BUTTON_TWO_TAP) ||
            !HitsShape(button, x, y))
            continue;
        // Runs before the arming check, so the first tap on a two-tap button that leads away
        // already hides the notices.
        if (button.target != page)
            HideTimedButtons();
        if (button.id == BUTTON_FREE_GAME && playerLevel > LAST_LEVEL)
            return MENU_RESULT_FREE_GAME;
        if (button.kind == BUTTON_TWO_TAP && !button.armed) {
            // Clearing the others first keeps at most one button armed; the armed one is then
            // drawn with image A.
            DisarmAll();
            button.armed = true;
            return 0;
        }
        // Leaving the hall ends the blinking of new entries. last is an index, not a count, so -1
        // visits nothing, and ENTRY_COUNT bounds the walk should last be larger.
        if (page == MENU_HALL_OF_FAME && button.id == BUTTON_HALL_BACK) {
            for (int k = 0; k <= hallOfFame.last && k < HallOfFame::ENTRY_COUNT; ++k)
                hallOfFame.entries[k].isNew = false;
        }
        page = button.target;
        DisarmAll();
        if (page == MENU_CONTINUE)
            players.Load();
        return button.id;
    }
    DisarmAll();
    return 0;
}

void Menu::HideTimedButtons()
{
    for (MenuButton& button : buttons) {
        if (button.state == BUTTON_TIMED) {
            button.state = BUTTON_HIDDEN;
            button.countdown = -1;
        }
    }
}

void Menu::DisarmAll()
{
    for (MenuButton& button : buttons)
        button.armed = false;
}

void Menu::LoadImages()
{
    archive = std::make_unique<ResourceArchive>();
    archive->Open(IMAGE_ARCHIVE);
    ResourceArchive* images = archive.get();
    // A member that is missing leaves its surface or sprite empty; the rest loads all the same.
    background->LoadFromArchive(KIT_CREATE_SYSMEM, images, L"/menu/main_menu_alap.png");
    titleLogo->Load(images, L"/menu/quoralithlogo.png");
    secondLogo->Load(images, L"/menu/tindrellogo.png");
    struct SurfaceLoad {
        KitSurface* surface;
        unsigned flags;
        const WCHAR* path;
    };
    // Colours and alpha weights go to separate surfaces because BlitAlpha takes both, so a picture
    // such as Slider_a.png is read more than once with different flags.
    const unsigned colour = KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR;
    const unsigned weights = KIT_CREATE_SYSMEM | KIT_LOAD_ALPHA;
    const SurfaceLoad surfaces[] = {
        {loadingBarGreen.get(), colour, L"/message/PleaseWaitLoadingGreen.png"},
        {loadingBarGreenAlpha.get(), weights, L"/message/PleaseWaitLoadingGreen.png"},
        {loadingBarYellow.get(), colour, L"/message/PleaseWaitLoadingYellow.png"},
        {loadingBarYellowAlpha.get(), weights, L"/message/PleaseWaitLoadingYellow.png"},
        {sliderFull.get(), colour, L"/menu/Slider_a.png"},
        {sliderFullAlpha.get(), weights, L"/menu/Slider_a.png"},
        {sliderEmpty.get(), colour, L"/menu/Slider_b.png"},
        // The empty bar is blended through the filled bar's weights.
        {sliderEmptyAlpha.get(), weights, L"/menu/Slider_a.png"},
    };
    for (const SurfaceLoad& load : surfaces)
        load.surface->LoadFromArchive(load.flags, images, load.path);
    sliderPointer->Load(images, L"/menu/Slider_triangle.png");
    tickImage->Load(images, L"/menu/fullscreen_X.png");
    for (PageImage& image : pageImages)
        image.image->Load(images, image.path);
    for (MenuButton& button : buttons) {
        for (auto [sprite, path] : {std::pair{button.imageA.get(), button.imagePathA},
                                    std::pair{button.imageB.get(), button.imagePathB},
                                    std::pair{button.imageC.get(), button.imagePathC}}) {
            if (sprite)
                sprite->Load(images, path);
        }
    }
    leftHand->Load(images, L"/menu/Ravizuz_leftHand.png");
    rightHand->Load(images, L"/menu/Ravizuz_rightHand.png");
    // Frames are appended, so a second load starts from empty animations.
    leftBall = std::make_unique<BallAnimation>(context);
    rightBall = std::make_unique<BallAnimation>(context);
    LoadBallFrames(leftBall.get(), images, L"/menu/lefthandBall/ball64cyan_old_001.png");
    LoadBallFrames(rightBall.get(), images, L"/menu/rightHandBall/ball64red_old_001.png");
    archive->Close();
}

// One call moves the animations on by a frame, so their speed follows how often this is called.
// Later drawing covers earlier: balls lie under the hands, and page pictures under the text and
// buttons. The countdown runs first, so a notice that has expired is not drawn again.
void Menu::Update(KitSurface* dest)
{
    CountDownTimedButtons();
    ++framesDrawn;
    dest->Blit(nullptr, background.get(), nullptr, 0, nullptr);
    DrawBalls(dest);
    DrawSpriteAt(dest, leftHand.get(), LEFT_HAND.x, LEFT_HAND.y);
    DrawSpriteAt(dest, rightHand.get(), RIGHT_HAND.x, RIGHT_HAND.y);
    DrawLogos(dest);
    DrawPageImages(dest);
    if (page == MENU_CONTINUE)
        DrawContinueRows(dest);
    if (page == MENU_HALL_OF_FAME)
        DrawHallOfFame(dest);
    if (page == MENU_NAME_ENTRY)
        fonts->DrawText(dest, TYPED_NAME_X, TYPED_NAME_Y, C_WHITE, TEXT_SIZE, playerName);
    DrawButtons(dest);
}

void Menu::CountDownTimedButtons()
{
    for (MenuButton& button : buttons) {
        if (button.state != BUTTON_TIMED)
            continue;
        // The test comes before the decrement: a countdown of 300 is drawn at 299 down to -1,
        // which is 301 frames, and hidden on the next one.
        if (button.countdown < 0)
            button.state = BUTTON_HIDDEN;
        else
            --button.countdown;
    }
}

void Menu::DrawBalls(KitSurface* dest)
{
    // The order of the && matters: the frame advances only when the ball is not held. This ball
    // runs from 0 to 24 and wraps, the right one from 24 to 0.
    if (!Holds(pointerDown, pointerX, pointerY, LEFT_HAND) && ++leftBallFrame > BALL_FRAMES - 1)
        leftBallFrame = 0;
    DrawBall(dest, leftBall.get(), LEFT_HAND, leftBallFrame);
    if (!Holds(pointerDown, pointerX, pointerY, RIGHT_HAND) && --rightBallFrame < 0)
        rightBallFrame = BALL_FRAMES - 1;
    DrawBall(dest, rightBall.get(), RIGHT_HAND, rightBallFrame);
}

void Menu::DrawLogos(KitSurface* dest)
{
    logoWave.Step();
    titleLogo->SetPosition(TITLE_X, TITLE_Y);
    // The wave's height grows in whole pixels.
    const float height = static_cast<float>(static_cast<int>(logoWave.amplitude));
    titleLogo->DrawWave(dest, logoWave.phase, TITLE_WAVE_FREQUENCY, height, 255);
    logoSway.Step();
    secondLogo->SetPosition(static_cast<int>(SECOND_LOGO_X + logoSway.offset), SECOND_LOGO_Y);
    secondLogo->Draw(dest);
}

void Menu::DrawPageImages(KitSurface* dest)
{
    for (PageImage& image : pageImages) {
        if (image.page == page)
            DrawSpriteAt(dest, image.image.get(), image.x, image.y);
    }
}

void Menu::DrawContinueRows(KitSurface* dest)
{
    if (playerLevel != -1)
        fonts->DrawText(dest, ROW_TEXT_X, RESUME_TEXT_Y, C_GREEN, TEXT_SIZE, L"RESUME GAME");
    const int playerCount = static_cast<int>(players.records.size());
    const int end = std::min(playerCount, listOffset + SHOWN_PLAYER_ROWS);
    // index walks the records and n the screen rows, so record 2 appears on the top row when the
    // list offset is 2. An offset at or past the end draws nothing.
    for (int index = listOffset, n = 0; index < end; ++index, ++n) {
        fonts->DrawText(dest, ROW_TEXT_X, ROW_TOP + ROW_PITCH * n, C_WHITE, TEXT_SIZE,
                        players.records[static_cast<size_t>(index)].name);
    }
}

void Menu::DrawHallOfFame(KitSurface* dest)
{
    for (int k = 0; k <= hallOfFame.last && k < HallOfFame::ENTRY_COUNT; ++k) {
        const HallOfFameEntry& entry = hallOfFame.entries[k];
        // BlinkColour moves the blink on with every call, so it is called once here and its colour
        // shared by name and score. Two new entries on the page make it run twice as fast.
        const int colour = entry.isNew ? BlinkColour() : C_WHITE;
        const int y = HALL_TOP + HALL_PITCH * k;
        fonts->DrawText(dest, HALL_NAME_X, y, colour, TEXT_SIZE, entry.name);
        fonts->DrawNumber(dest, HALL_SCORE_X, y, colour, TEXT_SIZE, entry.score);
    }
}

// Switches colour by counting calls: five steps and one call for the turn give 6 yellow calls,
// then 6 white ones, a cycle of 12. The turn itself already returns the new colour.
int Menu::BlinkColour()
{
    if (blinkState == D_UP) {
        if (blinkCount < BLINK_STEPS)
            ++blinkCount;
        else
            blinkState = D_DOWN;
    } else {
        if (blinkCount > 0)
            --blinkCount;
        else
            blinkState = D_UP;
    }
    return blinkState == D_UP ? C_YELLOW : C_WHITE;
}

void Menu::DrawButtons(KitSurface* dest)
{
    for (MenuButton& button : buttons) {
        if (button.page != page || (button.state != BUTTON_SHOWN && button.state != BUTTON_TIMED))
            continue;
        Sprite* look = button.armed ? button.imageA.get() : button.ShownImageB();
        switch (button.kind) {
        case BUTTON_TWO_TAP:
        case BUTTON_ONE_TAP:
            // Free game stays greyed until every level is done.
            if (button.id == BUTTON_FREE_GAME && playerLevel <= LAST_LEVEL)
                look = button.imageC.get();
            DrawSpriteAt(dest, look, button.x, button.y);
            break;
        case BUTTON_TOGGLE:
            DrawSpriteAt(dest, look, button.x, button.y);
            if (button.value == 1)
                DrawSpriteAt(dest, tickImage.get(), button.x + TICK_X, button.y + TICK_Y);
            break;
        case BUTTON_SLIDER:
            DrawSpriteAt(dest, look, button.x, button.y);
            // DrawSlider gets the bar's top, 10 pixels below the button's, and takes the 10 off
            // again for the pointer.
            DrawSlider(dest, button.x, button.y + SLIDER_BAR_DROP, button.value);
            break;
        case BUTTON_LIST_UP:
        case BUTTON_LIST_DOWN:
            DrawSpriteAt(dest, look, button.x, button.y);
            break;
        default:
            break;
        }
    }
}

void Menu::DrawSlider(KitSurface* dest, int x, int y, int value)
{
    // Not clipped: a filled part wider than the bar image, or a value above 100, draws nothing of
    // that part.
    const int filled = static_cast<int>(BAR_PIXELS_PER_UNIT * value);
    // For a value of 50, filled is 63: the filled bar takes columns 0 to 63 and the empty one 63
    // to 126, each copied from the same columns of its own picture, so the two meet without a gap.
    const int left = x + BAR_LEFT;
    const int fullHeight = SurfaceHeight(*sliderFull);
    const RECT fullDest{left, y, left + filled, y + fullHeight};
    const RECT fullSource{0, 0, filled, fullHeight};
    dest->BlitAlpha(&fullDest, sliderFull.get(), &fullSource, sliderFullAlpha.get(), &fullSource, 0, nullptr);
    const int emptyHeight = SurfaceHeight(*sliderEmpty);
    const RECT emptyDest{left + filled, y, left + BAR_WIDTH, y + emptyHeight};
    const RECT emptySource{filled, 0, BAR_WIDTH, emptyHeight};
    dest->BlitAlpha(&emptyDest, sliderEmpty.get(), &emptySource, sliderEmptyAlpha.get(), &emptySource, 0, nullptr);
    // Half the pointer's width comes off so that its middle, not its left edge, marks the join.
    DrawSpriteAt(dest, sliderPointer.get(), left + filled - sliderPointer->Width() / 2, y - SLIDER_BAR_DROP);
}
