#include "app/GameApp.h"

#include "app/ImageArchiveCheck.h"
#include "app/LevelEnd.h"
#include "app/LevelStarts.h"
#include "app/LoadingScreen.h"
#include "app/ProgramPathCheck.h"
#include "app/SoundEventTable.h"
#include "archive/ArchiveMemberBuffer.h"
#include "archive/ArchivePaths.h"
#include "archive/ResourceArchive.h"
#include "model/BoardTap.h"
#include "model/LevelController.h"
#include "model/PlayPacing.h"
#include "os/SystemClock.h"
#include "platform/kit/KitDisplay.h"
#include "platform/kit/KitSurface.h"
#include "platform/kit/KitTimer.h"
#include "store/CopyName.h"
#include "store/Settings.h"
#include "view/GraphicsBank.h"
#include "view/InstructionsScreen.h"
#include "view/LogoSequence.h"
#include "view/Menu.h"
#include "view/RedrawMarking.h"

#include <new>
#include <string>

namespace {

constexpr DWORD LANDSCAPE = 2;
constexpr DWORD LANDSCAPE_TURNED = 4;
constexpr unsigned PLAY_FLAGS = 0x10000000;

constexpr DWORD TABLE_PERIOD = 40;
// Without a sound device no module ever plays; the music archive is read again this seldom.
constexpr DWORD SILENT_MUSIC_PERIOD = 1000;
constexpr float HELP_PERIOD = 20.0f;
// The score table takes taps once its counter has passed this.
constexpr int TABLE_TAPS_FROM = 100;
// A level-end message ignores the board's taps for its first draws, then moves on at a tap.
constexpr unsigned MESSAGE_TAPS_FROM = 50;

// Reads a member of a sound archive anew and hands its bytes to use, when both open. The bytes
// go when this returns: the sound library keeps a copy of its own.
template <typename Use>
void ReadSoundFile(const WCHAR* archivePath, const WCHAR* memberPath, Use use)
{
    ArchiveMemberBuffer member;
    ResourceArchive archive;
    HRESULT archiveOpened = archive.Open(archivePath);
    HRESULT memberOpened = member.Open(&archive, memberPath);
    MemberData data{};
    if (SUCCEEDED(archiveOpened) && SUCCEEDED(memberOpened) && SUCCEEDED(member.GetData(&data)))
        use(data);
    member.Close();
}

bool LostLevelMessage(int id) { return id == MSG_NOT_ENOUGH_COLOURS || id == MSG_NOT_ENOUGH_MARBLES; }

}  // namespace

int GameApp::savedOrientation = 0;
bool GameApp::priorityLatch = false;
int GameApp::loadingStage = 0;
DWORD GameApp::lastDrawTime = 0;
DWORD GameApp::lastTickTime = 0;
DWORD GameApp::lastTableTime = 0;
int GameApp::menuDrawCount = 0;
float GameApp::helpAccumulator = 0.0f;
DWORD GameApp::lastMusicTime = 0;

void GameApp::ResetFrameState()
{
    loadingStage = 0;
    lastDrawTime = 0;
    lastTickTime = 0;
    lastTableTime = 0;
    menuDrawCount = 0;
    helpAccumulator = 0.0f;
    lastMusicTime = 0;
}

GameApp::GameApp(const AppConfig* config, const SoundConfig* soundConfig) : SoundApp(config, soundConfig) {}

GameApp::~GameApp() = default;

HRESULT GameApp::Run()
{
    const HRESULT result = SoundApp::Run();
    return FAILED(startFailure) ? startFailure : result;
}

HRESULT GameApp::OnInit()
{
    // Before any file of the program's folder is read or written.
    std::wstring failure;
    startFailure = ProgramPathCheck::Check(&failure);
    if (FAILED(startFailure)) {
        SetErrorText(failure.c_str(), startFailure);
        return startFailure;
    }

    // Without sound output the game runs silent.
    SoundApp::OnInit();

    DWORD orientation = 0;
    display->GetOrientation(&orientation);
    savedOrientation = static_cast<int>(orientation);
    if (orientation != LANDSCAPE && orientation != LANDSCAPE_TURNED)
        display->SetOrientation(LANDSCAPE);

    logos.reset(new (std::nothrow) LogoSequence(context.get()));
    levelController.reset(new (std::nothrow) LevelController(context.get()));
    if (!logos || !levelController) {
        SetErrorText(L"Out of memory.", 0);
        return E_OUTOFMEMORY;
    }
    levelController->ResetLevel();
    levelController->menu->LoadImages();
    startFailure = ImageArchiveCheck::Check(*levelController->menu, &failure);
    if (FAILED(startFailure)) {
        SetErrorText(failure.c_str(), startFailure);
        return startFailure;
    }

    speaker.volumeSounds(LibraryVolume(levelController->menu->soundVolume));
    speaker.volumeMusics(LibraryVolume(levelController->menu->musicVolume));
    return S_OK;
}

HRESULT GameApp::OnExit()
{
    if (levelController)
        LevelEnd(*levelController).EndClosingEarly();
    SoundApp::OnExit();
    return S_OK;
}

HRESULT GameApp::OnDisplayReady(KitDisplay*, HINSTANCE) { return S_OK; }

HRESULT GameApp::OnSurfacesReady(KitDisplay*, HINSTANCE) { return S_OK; }

// One frame: the loading screen until the graphics bank has all its images, then the level and
// game ends, and the state's own step at its pace.
HRESULT GameApp::OnFrame(KitSurface* backBuffer, DWORD)
{
    LevelController& game = *levelController;
    if (game.state != STATE_INTRO && loadingStage < LoadingScreen::STAGE_COUNT) {
        LoadingScreen::Draw(backBuffer, *game.menu, loadingStage);
        LoadingScreen::LoadStage(*game.graphics, loadingStage);
        ++loadingStage;
        return S_OK;
    }

    timer->WaitNextFrame();
    StartMusicWhenSilent();
    backBuffer->SetClipRect(nullptr);
    if (LevelEnd(game).RunTransitions())
        helpAccumulator = 0.0f;

    if (game.state == STATE_INTRO) {
        if (logos->Update(backBuffer) == LOGOS_DONE) {
            logos.reset();
            game.state = STATE_MENU;
        }
        return S_OK;
    }
    StepMenu(backBuffer);
    StepInstructions(backBuffer);
    StepPlay(backBuffer);
    StepScoreTable(backBuffer);
    return S_OK;
}

void GameApp::StartMusicWhenSilent()
{
    const LevelController& game = *levelController;
    if (game.state == STATE_INTRO || game.settings->musicVolume <= 0 || speaker.playingChannelMusics() != 0)
        return;
    if (!speaker.isOpen()) {
        const DWORD now = GetTickCount();
        if (!PaceDue(now, lastMusicTime, SILENT_MUSIC_PERIOD))
            return;
        lastMusicTime = now;
    }
    PlayMusic(IN_GAME_MUSIC);
}

void GameApp::StepMenu(KitSurface* backBuffer)
{
    const DWORD now = GetTickCount();
    if (!PaceDue(now, lastDrawTime, DRAW_PERIOD) || levelController->state != STATE_MENU)
        return;
    ++menuDrawCount;
    lastDrawTime = now;
    levelController->menu->Update(backBuffer);
}

void GameApp::StepInstructions(KitSurface* backBuffer)
{
    LevelController& game = *levelController;
    if (game.state != STATE_HELP && game.state != STATE_HELP_NEW_GAME)
        return;
    float busy = 0.0f;
    timer->GetAverageBusyTime(&busy);
    helpAccumulator += busy;
    // Before a new game the instructions are drawn at the pace of the frames' busy time, also
    // while a message of the last game is kept for a resume, and at least at the menu's pace: on a
    // fast machine the busy time alone comes round only after seconds.
    bool busyPaced = false;
    if (helpAccumulator > HELP_PERIOD && (game.state == STATE_HELP_NEW_GAME || game.messageId == 0)) {
        busyPaced = true;
        helpAccumulator -= HELP_PERIOD;
    }
    const DWORD now = GetTickCount();
    if (game.state == STATE_HELP_NEW_GAME && (busyPaced || PaceDue(now, lastDrawTime, DRAW_PERIOD))) {
        lastDrawTime = now;
        game.DrawInstructions(backBuffer);
    }
    if (game.state == STATE_HELP)
        game.DrawInstructions(backBuffer);
}

void GameApp::StepPlay(KitSurface* backBuffer)
{
    LevelController& game = *levelController;
    if (game.state != STATE_PLAYING)
        return;
    if (!game.levelMapLoaded) {
        LeaveLevelWithoutMap();
        return;
    }
    ++game.playFrames;
    DWORD now = GetTickCount();
    if (BoardDrawDue(now, lastDrawTime, game.drawTicks)) {
        lastDrawTime = now;
        game.Draw(backBuffer);
    }
    now = GetTickCount();
    if (!GameTickDue(now, lastTickTime))
        return;
    // While a message shows, its stand-in runs on every frame: the time stamp stays.
    if (game.messageId != 0) {
        game.UpdateDuringMessage();
        return;
    }
    lastTickTime = now;
    RunTick();
}

void GameApp::LeaveLevelWithoutMap()
{
    BackToMainMenu();
    std::wstring text;
    const HRESULT code = ImageArchiveCheck::UnreadableLevelMap(&text);
    WriteErrorText(text.c_str(), code);
}

void GameApp::RunTick()
{
    LevelController& game = *levelController;
    game.Update();
    RedrawMarking(game).LowerCounters();
    FlagDirtyCells();
    for (const WCHAR* cue : game.soundCues)
        PlaySoundEvent(cue);
}

void GameApp::FlagDirtyCells() { RedrawMarking(*levelController).FlagDirtyCells(); }

void GameApp::StepScoreTable(KitSurface* backBuffer)
{
    LevelController& game = *levelController;
    const DWORD now = GetTickCount();
    if (!PaceDue(now, lastTableTime, TABLE_PERIOD) || game.state != STATE_SCORE_TABLE)
        return;
    lastTableTime = now;
    if (game.level < 0)
        return;
    game.scoreTableTicks += 2;
    game.graphics->DrawScoreTable(backBuffer, game.scoreTableTicks, game.gameFinished ? ALL_LEVELS_DONE : game.level,
                                  game.gemsCollected, game.score);
}

HRESULT GameApp::OnKeyDown(UINT, KitKeyList*)
{
    if (!levelController || levelController->state == STATE_SCORE_TABLE)
        return S_OK;
    LevelEnd(*levelController).EndClosingEarly();
    BackToMainMenu();
    return S_OK;
}

void GameApp::BackToMainMenu()
{
    levelController->state = STATE_MENU;
    levelController->menu->page = MENU_MAIN;
    NameHeldPlayer();
}

HRESULT GameApp::OnKeyUp(UINT, KitKeyList*) { return S_OK; }

// A tap, in this order: the point doubled to the 640x480 screen; the instructions opened from the
// options go back to them; the end of a game; the instructions' tick box and the start of a game
// after them; the score table; the menu; the board.
HRESULT GameApp::OnStylusDown(int x, int y)
{
    if (!levelController)
        return S_OK;
    if (savedOrientation != static_cast<int>(LANDSCAPE) && savedOrientation != static_cast<int>(LANDSCAPE_TURNED))
        x -= 320;
    x *= 2;
    y *= 2;

    LevelController& game = *levelController;
    Menu& menu = *game.menu;
    if (menu.page == MENU_GAME_HELP) {
        game.state = STATE_MENU;
        menu.page = MENU_OPTIONS;
        // The menu takes taps again once it has been drawn.
        menuDrawCount = 0;
    }
    if (TapGameEnd() || TapInstructions(x, y))
        return S_OK;
    TapScoreTable(x, y);
    if (TapMenu(x, y))
        return S_OK;
    TapBoard(x, y);
    return S_OK;
}

bool GameApp::TapGameEnd()
{
    LevelController& game = *levelController;
    // The closing pictures of a game won ignore taps on the board. Elsewhere the tap goes on, or
    // the menu, where such a message is kept for a resume, would take no tap again.
    if (game.messageId == MSG_GAME_WON || (game.level == ALL_LEVELS_DONE && game.messageId == MSG_GAME_OVER))
        return game.state == STATE_PLAYING;
    if (game.messageId == MSG_GAME_OVER) {
        LevelEnd(game).EndGameOver();
        return true;
    }
    if (game.lives <= 0 && LostLevelMessage(game.messageId)) {
        LevelEnd(game).BringGameOverForward();
        return true;
    }
    return false;
}

bool GameApp::TapInstructions(int x, int y)
{
    LevelController& game = *levelController;
    if (game.state != STATE_HELP && game.state != STATE_HELP_NEW_GAME)
        return false;
    if (game.instructions->OnTap(x, y))
        return true;
    if (game.state != STATE_HELP_NEW_GAME)
        return false;
    // Any other tap starts the game, the instructions turned off first when their box is ticked.
    if (game.instructions->ticked) {
        const Settings& settings = *game.settings;
        game.settings->Save(settings.musicVolume, settings.soundVolume, false, settings.shadows,
                            settings.specialEffects, game.menu->playerName);
    }
    game.StartNewGame();
    helpAccumulator = 0.0f;
    return true;
}

void GameApp::TapScoreTable(int x, int y)
{
    LevelController& game = *levelController;
    if (game.state != STATE_SCORE_TABLE || game.scoreTableTicks <= TABLE_TAPS_FROM)
        return;
    if (game.level > LAST_LEVEL)
        game.gameFinished = true;
    if (game.gameFinished) {
        const int picked = game.PyramidLevelAt(x, y);
        if (picked != -1) {
            LevelStarts(game).Pyramid(picked);
            helpAccumulator = 0.0f;
        }
    } else {
        helpAccumulator = 0.0f;
        game.LoadCurrentLevel();
    }
    game.drawTicks = 0;
}

bool GameApp::TapMenu(int x, int y)
{
    LevelController& game = *levelController;
    if (game.state != STATE_MENU || menuDrawCount == 0)
        return false;
    Menu& menu = *game.menu;
    const int pageTapped = menu.page;
    const int code = menu.OnTap(x, y);
    if (pageTapped == MENU_NAME_ENTRY && menu.page != MENU_NAME_ENTRY)
        NameHeldPlayer();
    if (code == BUTTON_OPTIONS_BACK) {
        bool shadows = false;
        SaveOptions(game.settings->showInstructions, &shadows);
        game.graphics->shadows = shadows;
    }
    // The held game keeps its lives until the new one starts.
    if (code == MENU_RESULT_NEW_PLAYER) {
        if (game.settings->showInstructions) {
            game.state = STATE_HELP_NEW_GAME;
            game.instructions->SetTickOffered(true);
        } else {
            game.StartNewGame();
            helpAccumulator = 0.0f;
        }
    }
    if (code == BUTTON_SOUND) {
        speaker.stopSounds();
        speaker.volumeSounds(LibraryVolume(menu.soundVolume));
        // A sample at the new volume.
        PlayEffect(L"/disc_rotating3.wav");
    }
    if (code == BUTTON_MUSIC)
        speaker.volumeMusics(LibraryVolume(menu.musicVolume));
    if (code == BUTTON_EXIT) {
        bool shadows = false;
        SaveOptions(game.settings->showInstructions, &shadows);
        RequestQuit();
        return true;
    }
    if (menu.page == MENU_RESULT_CONTINUE) {
        LevelStarts(game).Continue();
        helpAccumulator = 0.0f;
    }
    // Without a game the page stays, and the next frame goes back to the continue page.
    if (menu.page == MENU_RESULT_RESUME && LevelStarts(game).Resume()) {
        helpAccumulator = 0.0f;
        // The board is painted whole over the menu before the next tick; the resuming tap is no
        // tap on the board.
        lastDrawTime = 0;
        return true;
    }
    if (menu.page == MENU_GAME_HELP) {
        game.state = STATE_HELP;
        game.instructions->SetTickOffered(false);
    }
    if (code == MENU_RESULT_FREE_GAME) {
        game.state = STATE_SCORE_TABLE;
        game.scoreTableTicks = 0;
    }
    return false;
}

void GameApp::NameHeldPlayer() { CopyName(levelController->menu->playerName, levelController->playerName); }

void GameApp::SaveOptions(bool instructions, bool* shadows)
{
    LevelController& game = *levelController;
    int music = 0;
    int sound = 0;
    bool effects = false;
    WCHAR name[Settings::NAME_LENGTH + 1] = {};
    game.menu->GetOptions(&music, &sound, shadows, &effects, name);
    game.settings->Save(music, sound, instructions, *shadows, effects, name);
}

void GameApp::TapBoard(int x, int y)
{
    LevelController& game = *levelController;
    if (game.state != STATE_PLAYING || game.drawTicks == 0)
        return;
    BoardTap tap(game);
    tap.DismissHints(x, y);
    if (game.messageStartTick != 0) {
        // After its first draws a level-end message moves on at a tap.
        if (static_cast<DWORD>(game.messageStartTick) + MESSAGE_TAPS_FROM < game.drawTicks) {
            if (LevelEnd(game).MoveOn())
                helpAccumulator = 0.0f;
            return;
        }
        // Before that only a level-up message lets marbles be shot out.
        if (game.messageId == MSG_LEVEL_FAILED || game.messageId == MSG_GAME_WON || LostLevelMessage(game.messageId))
            return;
    }
    SoundCueList played;
    tap.Act(x, y, played);
    for (const WCHAR* key : played)
        PlaySoundEvent(key);
}

HRESULT GameApp::OnStylusUp(int, int)
{
    if (levelController && levelController->state == STATE_MENU)
        levelController->menu->OnPointerUp();
    return S_OK;
}

HRESULT GameApp::OnStylusDoubleClick(int, int) { return S_OK; }

HRESULT GameApp::OnStylusMove(int x, int y)
{
    // The point as the framework gives it, neither doubled nor shifted.
    if (levelController && levelController->state == STATE_MENU)
        levelController->menu->OnPointerMove(x, y);
    return S_OK;
}

void GameApp::PlaySoundEvent(const WCHAR* key)
{
    if (const JingleEvent* jingle = FindJingleEvent(key)) {
        speaker.stopMusics();
        PlayMusic(jingle->module);
        return;
    }
    if (speaker.playingChannelSounds() == 0)
        priorityLatch = false;
    if (priorityLatch)
        return;
    const EffectEvent* event = FindEffectEvent(key);
    if (event == nullptr)
        return;
    // Set before the load, so that it holds even when the effect fails to play.
    if (event->priority)
        priorityLatch = true;
    PlayEffect(event->file);
}

void GameApp::PlayEffect(const WCHAR* path)
{
    ReadSoundFile(EFFECTS_ARCHIVE, path, [this](const MemberData& data) {
        if (effect.load(data.data, data.size, true) == 0)
            speaker.playSound(&effect, PLAY_FLAGS);
    });
}

void GameApp::PlayMusic(const WCHAR* path)
{
    ReadSoundFile(MUSIC_ARCHIVE, path, [this](const MemberData& data) {
        if (music.load(data.data, data.size, true) == 0) {
            music.loop(false);
            speaker.playMusic(&music, PLAY_FLAGS);
        }
    });
}
