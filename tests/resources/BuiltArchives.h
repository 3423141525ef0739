#pragma once
// Members of the archives the build makes, read as the game reads them.

#include "app/SoundEventTable.h"
#include "archive/ArchiveMemberBuffer.h"
#include "archive/ResourceArchive.h"
#include "os/ModuleFile.h"

#include <algorithm>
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

// The effects the game plays, by member name, each once: the files the sound table names.
inline const std::vector<const char*>& EffectMembers()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> files;
        for (const EffectEvent& effect : EffectEvents()) {
            const std::wstring file = effect.file;
            const std::string name(file.begin(), file.end());
            if (std::find(files.begin(), files.end(), name) == files.end())
                files.push_back(name);
        }
        return files;
    }();
    static const std::vector<const char*> effects = [] {
        std::vector<const char*> members;
        for (const std::string& name : names)
            members.push_back(name.c_str());
        return members;
    }();
    return effects;
}
