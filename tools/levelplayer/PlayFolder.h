#pragma once
// A program folder of the player's own, so that the game's settings and players files go there:
// its Resources folder links the image archive, and the program is pointed at it.

#include <filesystem>
#include <string>

class PlayFolder {
public:
    explicit PlayFolder(const std::string& imageArchive);
    ~PlayFolder();
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;

    bool Ready() const { return ready; }

private:
    std::filesystem::path folder;
    bool ready = false;
};
