#pragma once
// A copy of the built image archive with one level's map damaged: the last byte of its compressed
// stream, a byte of the stream's checksum, flipped. The map's text reads as it was; only the
// checksum shows the damage.

#include "archive/ArchiveNode.h"
#include "archive/ResourceArchive.h"
#include "tests/view/BusyArchive.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

const std::string kBuiltImages = QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs";

// False, with the reason, when the built archive has no compressed map of that level.
inline bool WriteImagesWithDamagedMap(const std::string& target, int level, std::string* error)
{
    char member[16];
    std::snprintf(member, sizeof member, "/maps/%02d.map", level);
    uint32_t lastByte = 0;
    {
        ResourceArchive archive;
        const std::wstring wideBuilt(kBuiltImages.begin(), kBuiltImages.end());
        HRESULT hr = archive.Open(wideBuilt.c_str());
        const ArchiveNode* node = SUCCEEDED(hr) ? FindArchiveNode(member, archive.root, &hr) : nullptr;
        if (node == nullptr || node->storedSize == 0) {
            *error = std::string("no compressed ") + member + " in " + kBuiltImages;
            return false;
        }
        lastByte = node->offset + node->storedSize - 1;
    }
    std::vector<uint8_t> bytes = ReadWholeFile(kBuiltImages);
    bytes[lastByte] ^= 0x01;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        *error = "cannot write " + target;
        return false;
    }
    return true;
}
