// Menu: every menu image read from the image archive.

#include "view/Menu.h"

#include "archive/ArchivePaths.h"
#include "os/KitStatus.h"
#include "store/FileNames.h"
#include "view/menu/MenuLayout.h"

#include <string>
#include <utility>

using namespace menu;

namespace {

// The mask and the 25 frames of a hand's ball, numbered 1 to 25 into the first frame's name.
void LoadBallFrames(BallAnimation* ball, ResourceArchive* archive, const WCHAR* firstFrame)
{
    std::wstring name(firstFrame);
    ball->LoadMask(archive, SetNameNumber(name.data(), 1));
    for (int n = 1; n <= BALL_FRAMES; ++n)
        ball->AddFrame(archive, SetNameNumber(name.data(), n));
}

}  // namespace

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
        for (auto [sprite, path] :
             {std::pair{button.imageA.get(), button.imagePathA}, std::pair{button.imageB.get(), button.imagePathB},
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
