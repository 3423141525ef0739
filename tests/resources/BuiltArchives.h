#pragma once
// Members of the archives the build makes, read as the game reads them.

#include "archive/ArchiveMemberBuffer.h"
#include "archive/ResourceArchive.h"
#include "os/ModuleFile.h"

#include <cstdint>
#include <string>
#include <vector>

// A member's bytes from an archive beside the built program (EFFECTS_ARCHIVE, or as text
// "Resources/effects.vfs"); empty when it is missing.
inline std::vector<uint8_t> ReadMember(const std::wstring& archivePath, const std::wstring& member)
{
    const std::string program = std::string(QUORALITH_BUILD_DIR) + "/quoralith";
    SetModuleFileNameForTests(std::wstring(program.begin(), program.end()).c_str());
    ResourceArchive archive;
    ArchiveMemberBuffer buffer;
    std::vector<uint8_t> bytes;
    if (SUCCEEDED(archive.Open(archivePath.c_str())) && SUCCEEDED(buffer.Open(&archive, member.c_str()))) {
        MemberData data{};
        if (SUCCEEDED(buffer.GetData(&data)))
            bytes.assign(data.data, data.data + data.size);
    }
    buffer.Close();
    archive.Close();
    SetModuleFileNameForTests(nullptr);
    return bytes;
}

inline std::vector<uint8_t> ReadMember(const char* archivePath, const char* member)
{
    const std::string path = archivePath, name = member;
    return ReadMember(std::wstring(path.begin(), path.end()), std::wstring(name.begin(), name.end()));
}

// The sixteen effects the game plays, by member name.
inline const std::vector<const char*>& EffectMembers()
{
    static const std::vector<const char*> effects = {
        "/rotate_arrows.wav",      "/gem_collected.wav",  "/extra_teleport_IN.wav", "/extra_teleport_OUT.wav",
        "/extra_ColorBarrier.wav", "/extra_bouncer.wav",  "/extra_bomb.wav",        "/ColorGate.wav",
        "/quoralith_female.wav",   "/golden_female.wav",  "/ball_collosion.wav",    "/ball_shootOut.wav",
        "/disc_rotating3.wav",     "/disc_rotating4.wav", "/extra_gravitron.wav",   "/extra_trapdoor.wav",
    };
    return effects;
}
