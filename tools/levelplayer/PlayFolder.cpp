/*
 * Makes the player's program folder; a std::exception on the way, or no archive in it, leaves
 * ready false.
 */
#include "PlayFolder.h"

#include "archive/ArchivePaths.h"

#include <exception>
#include <filesystem>

PlayFolder::PlayFolder(const std::string& imageArchive)
{
    try {
        folder = std::make_unique<ProgramFolder>(imageArchive);
    } catch (const std::exception&) {
        return;
    }
    std::error_code missing;
    ready = std::filesystem::exists(folder->Path() / IMAGE_ARCHIVE, missing);
}
