#pragma once
// A fresh program folder per test on the headless backend, for the game's application object: the
// game keeps its settings and players files there, its image archive is the one built for it (the
// game does not start without), and the tests pack its sound archives into it.

#include "app/GameApp.h"
#include "app/GameMain.h"
#include "archive/ArchiveWriter.h"
#include "platform/drivers/HeadlessBackend.h"
#include "platform/drivers/PlatformChoice.h"
#include "store/Settings.h"
#include "tests/store/DataFolder.h"

#include <filesystem>
#include <string>
#include <vector>

struct SoundMember {
    std::string path;
    std::vector<uint8_t> bytes;
};

class GameFolder : public DataFolder {
protected:
    void SetUp() override
    {
        headless = &UseHeadlessPlatform();
        DataFolder::SetUp();
        LinkBuiltArchive("demo640x480.vfs");
        GameApp::priorityLatch = false;
        GameApp::savedOrientation = 0;
        GameApp::ResetFrameState();
    }

    void PackArchive(const std::string& name, const std::vector<SoundMember>& members) const
    {
        ArchiveWriter writer;
        std::string error;
        for (const SoundMember& member : members)
            ASSERT_TRUE(writer.AddMember(member.path, member.bytes, true, &error)) << error;
        ASSERT_TRUE(writer.WriteFile(Resource(name).string(), &error)) << error;
    }

    // The archive the build made for the game.
    void LinkBuiltArchive(const std::string& name) const
    {
        std::filesystem::create_symlink(std::string(QUORALITH_BUILD_DIR) + "/Resources/" + name, Resource(name));
    }

    // The settings file with these volumes and the other settings at their defaults.
    static void SaveVolumes(int music, int sound)
    {
        Settings settings;
        settings.Load();
        settings.Save(music, sound, true, true, true, L"");
    }

    // The game's own configuration.
    static AppConfig Config() { return GameAppConfig(GetModuleHandleW(nullptr)); }

    const std::vector<std::string>& SoundCalls() const { return headless->Speaker().Calls(); }

    HeadlessBackend* headless = nullptr;
};
