#pragma once
// A fresh program folder whose Resources hold the image archive built for the game, a headless
// display that is open for image loads, and a 640 x 480 back buffer clipped to the whole screen,
// as the frame dispatcher leaves it.

#include "os/KitStatus.h"
#include "os/SystemClock.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitSurface.h"
#include "tests/store/DataFolder.h"

#include <cstring>
#include <filesystem>
#include <string>

class ScreenFolder : public DataFolder {
protected:
    static constexpr int SCREEN_WIDTH = 640;
    static constexpr int SCREEN_HEIGHT = 480;

    void SetUp() override
    {
        DataFolder::SetUp();
        UseArchive(QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs");
        SetTickCountForTests(4242);
        context.SetDisplayOpen(true);
        backBuffer.Create(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, SCREEN_WIDTH, SCREEN_HEIGHT);
        backBuffer.SetClipRect(nullptr);
    }

    // The image archive the program finds beside it from now on.
    void UseArchive(const std::string& path)
    {
        std::error_code ignored;
        std::filesystem::remove(Resource("demo640x480.vfs"), ignored);
        std::filesystem::create_symlink(path, Resource("demo640x480.vfs"));
    }

    // The test archive of the game's model tests: maps and no images at all.
    void UseArchiveWithoutImages() { UseArchive(QUORALITH_TEST_DIR "/Resources/demo640x480.vfs"); }

    static bool SamePixels(const KitSurface& a, const KitSurface& b)
    {
        if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
            return false;
        for (int y = 0; y < static_cast<int>(a.GetHeight()); ++y) {
            if (std::memcmp(a.Row(y), b.Row(y), a.GetWidth() * sizeof(Pixel)) != 0)
                return false;
        }
        return true;
    }

    // A copy of the back buffer as it stands.
    void Snapshot(KitSurface* copy)
    {
        copy->Create(KIT_CREATE_SYSMEM, SCREEN_WIDTH, SCREEN_HEIGHT);
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            std::memcpy(copy->Row(y), backBuffer.Row(y), SCREEN_WIDTH * sizeof(Pixel));
    }

    KitContext context;
    KitSurface backBuffer{&context};
};
