/*
 * Decides at start-up whether the image archive can carry the game, running three tests from the
 * file outwards: member bytes, level maps, menu pictures. The first failure ends the check and
 * supplies both the code and the text. The menu must have tried to load its pictures beforehand,
 * since the last test only looks at the sizes of what it holds.
 */
#include "app/ImageArchiveCheck.h"

#include "archive/ArchiveNode.h"
#include "archive/ArchivePaths.h"
#include "archive/ArchiveStatus.h"
#include "archive/ResolveExePath.h"
#include "archive/ResourceArchive.h"
#include "model/ElementCodes.h"
#include "model/LevelMap.h"
#include "os/KitStatus.h"
#include "os/MappedFile.h"
#include "os/ModuleFile.h"
#include "view/Menu.h"

namespace {

// Walks the folder tree depth first and stops at the first member that fails; an empty folder
// passes.
bool MembersWithin(const ArchiveNode& folder, uint64_t fileSize)
{
    for (uint32_t i = 0; i < folder.count; ++i) {
        const ArchiveNode& child = folder.children[i];
        if (child.IsFile() ? FAILED(CheckMemberBytes(child, fileSize)) : !MembersWithin(child, fileSize))
            return false;
    }
    return true;
}

bool Loaded(const KitSurface* surface) { return surface->GetWidth() > 0 && surface->GetHeight() > 0; }

// A null sprite counts as loaded, so only a sprite that exists without a size fails. The surface
// overload has no such exception and needs a non-null pointer.
bool Loaded(const Sprite* sprite) { return sprite == nullptr || (sprite->Width() > 0 && sprite->Height() > 0); }

}  // namespace

HRESULT ImageArchiveCheck::Check(Menu& menu, std::wstring* text)
{
    HRESULT result = CheckArchive();
    if (FAILED(result)) {
        *text = DamagedArchiveText();
        return result;
    }
    if (!LevelMapsRead())
        return UnreadableLevelMap(text);
    if (!MenuPicturesLoaded(menu)) {
        *text = L"The menu's pictures could not be loaded from \"" + ShownPath() + L"\".";
        return KIT_E_BAD_IMAGE;
    }
    return S_OK;
}

HRESULT ImageArchiveCheck::CheckArchive()
{
    ResourceArchive archive;
    HRESULT result = archive.Open(IMAGE_ARCHIVE);
    // The root and the file size are read only after a successful open; the short circuit keeps a
    // failed open's own code as the result.
    if (SUCCEEDED(result) && !MembersWithin(*archive.root, archive.file->size))
        result = ARCHIVE_E_BAD_DATA;
    return result;
}

HRESULT ImageArchiveCheck::UnreadableLevelMap(std::wstring* text)
{
    *text = DamagedArchiveText();
    return ARCHIVE_E_BAD_DATA;
}

bool ImageArchiveCheck::LevelMapsRead()
{
    // Both ends count, level 0 and LAST_LEVEL. The board, supply and gem counts are made anew for
    // each level, so no map is read over the remains of the one before.
    for (int level = 0; level <= LAST_LEVEL; ++level) {
        Board board;
        BallSupply supply;
        GemCountList gemCounts;
        if (!LoadLevelMap(level, board, supply, gemCounts))
            return false;
    }
    return true;
}

bool ImageArchiveCheck::MenuPicturesLoaded(Menu& menu)
{
    // Once this turns false it stays false, and the short circuit skips the remaining size tests.
    bool loaded = true;
    for (const KitSurface* surface :
         {menu.background.get(), menu.loadingBarGreen.get(), menu.loadingBarGreenAlpha.get(),
          menu.loadingBarYellow.get(), menu.loadingBarYellowAlpha.get(), menu.sliderFull.get(),
          menu.sliderFullAlpha.get(), menu.sliderEmpty.get(), menu.sliderEmptyAlpha.get()})
        loaded = loaded && Loaded(surface);
    const Sprite* sprites[] = {menu.titleLogo.get(), menu.secondLogo.get(), menu.sliderPointer.get(),
                               menu.tickImage.get(), menu.leftHand.get(),   menu.rightHand.get()};
    for (const Sprite* sprite : sprites)
        loaded = loaded && Loaded(sprite);
    for (const PageImage& image : menu.pageImages)
        loaded = loaded && Loaded(image.image.get());
    for (const MenuButton& button : menu.buttons)
        loaded = loaded && Loaded(button.imageA.get()) && Loaded(button.imageB.get()) && Loaded(button.imageC.get());
    return loaded;
}

std::wstring ImageArchiveCheck::DamagedArchiveText()
{
    return L"The image archive \"" + ShownPath() + L"\" is missing or damaged.";
}

std::wstring ImageArchiveCheck::ShownPath()
{
    std::wstring resolved;
    // If the path cannot be resolved, the archive's name as the program knows it is shown instead,
    // so the message still names a file.
    return ShownProgramPath(SUCCEEDED(ResolveExePath(IMAGE_ARCHIVE, &resolved)) ? resolved : IMAGE_ARCHIVE);
}
