#pragma once
// A program folder of the player's own, so that the game's settings and players files go there:
// its Resources folder links the image archive, and the program is pointed at it.

#include "harness/ProgramFolder.h"

#include <memory>
#include <string>

class PlayFolder {
public:
    explicit PlayFolder(const std::string& imageArchive);

    // The folder is made and the archive it links is there.
    bool Ready() const { return ready; }

private:
    std::unique_ptr<ProgramFolder> folder;
    bool ready = false;
};
