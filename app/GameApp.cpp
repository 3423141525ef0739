#include "app/GameApp.h"

#include "app/SoundEventTable.h"
#include "archive/ArchiveMemberBuffer.h"
#include "archive/ResourceArchive.h"
#include "model/LevelController.h"
#include "platform/kit/KitDisplay.h"
#include "view/Menu.h"

#include <new>

namespace {

constexpr DWORD LANDSCAPE = 2;
constexpr DWORD LANDSCAPE_TURNED = 4;
constexpr unsigned PLAY_FLAGS = 0x10000000;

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

}  // namespace

int GameApp::savedOrientation = 0;
bool GameApp::priorityLatch = false;

GameApp::GameApp(const AppConfig* config, const SoundConfig* soundConfig) : SoundApp(config, soundConfig) {}

GameApp::~GameApp() = default;

HRESULT GameApp::OnInit()
{
    // Without sound output the game runs silent.
    SoundApp::OnInit();

    DWORD orientation = 0;
    display->GetOrientation(&orientation);
    savedOrientation = static_cast<int>(orientation);
    if (orientation != LANDSCAPE && orientation != LANDSCAPE_TURNED)
        display->SetOrientation(LANDSCAPE);

    // The start-up logos are created here once they exist.
    levelController.reset(new (std::nothrow) LevelController(context.get()));
    if (!levelController) {
        SetErrorText(L"Out of memory.", 0);
        return E_OUTOFMEMORY;
    }
    levelController->ResetLevel();
    // The menu loads its images here once it draws.

    speaker.volumeSounds(LibraryVolume(levelController->menu->soundVolume));
    speaker.volumeMusics(LibraryVolume(levelController->menu->musicVolume));
    return S_OK;
}

HRESULT GameApp::OnExit()
{
    SoundApp::OnExit();
    return S_OK;
}

HRESULT GameApp::OnDisplayReady(KitDisplay*, HINSTANCE) { return S_OK; }

HRESULT GameApp::OnSurfacesReady(KitDisplay*, HINSTANCE) { return S_OK; }

HRESULT GameApp::OnFrame(KitSurface*, DWORD) { return S_OK; }

HRESULT GameApp::OnKeyUp(UINT, KitKeyList*) { return S_OK; }

HRESULT GameApp::OnStylusDoubleClick(int, int) { return S_OK; }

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
