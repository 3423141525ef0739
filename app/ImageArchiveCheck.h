#pragma once
// What the start needs of the image archive before the game can show anything: the archive opens
// and holds every member's bytes, every level's map reads whole, and the menu's pictures loaded
// from it. Without them the screen stays black with nothing to tap, or a level can never end; a
// damaged picture elsewhere only stays empty.

#include "os/WinTypes.h"

#include <string>

class Menu;

class ImageArchiveCheck {
public:
    // S_OK, or the failure that ends the start with its text in *text: the archive's own failure
    // to open, ARCHIVE_E_BAD_DATA when a member's bytes reach past the end of the file (an archive
    // cut short) or a level map cannot be read, KIT_E_BAD_IMAGE when a picture of the menu did not
    // load.
    static HRESULT Check(Menu& menu, std::wstring* text);
    // A level map that cannot be read, as the check reports it: the code, and the text in *text.
    static HRESULT UnreadableLevelMap(std::wstring* text);

private:
    static HRESULT CheckArchive();
    // Each level's map through the game's own loader.
    static bool LevelMapsRead();
    static bool MenuPicturesLoaded(Menu& menu);
    static std::wstring DamagedArchiveText();
    // The archive's full path as its file is opened, for the texts.
    static std::wstring ShownPath();
};
