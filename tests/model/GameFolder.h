#pragma once
// A fresh program folder per test, holding a link to the test image archive, so that the level
// controller reads the fixture maps and keeps its settings and players files to itself.

#include "model/LevelController.h"
#include "os/SystemClock.h"
#include "tests/store/DataFolder.h"

#include <filesystem>
#include <memory>

class GameFolder : public DataFolder {
protected:
    void SetUp() override
    {
        DataFolder::SetUp();
        std::filesystem::create_symlink(QUORALITH_TEST_DIR "/Resources/demo640x480.vfs", Resource("demo640x480.vfs"));
        SetTickCountForTests(4242);
    }

    // A controller as the program makes it at start-up.
    std::unique_ptr<LevelController> MakeController()
    {
        auto controller = std::make_unique<LevelController>(nullptr);
        controller->ResetLevel();
        return controller;
    }

    static int CountCues(const LevelController& controller, const wchar_t* cue)
    {
        int count = 0;
        for (const wchar_t* queued : controller.soundCues)
            count += std::wstring(queued) == cue;
        return count;
    }
};
