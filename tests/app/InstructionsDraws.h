#pragma once
// Tells the frames that drew the instructions. Their picture is not opaque, so each draw blends
// over what was there: a frame drew them when it shows one draw of them over the frame before.

#include "tests/app/GameRun.h"

#include "os/KitStatus.h"
#include "platform/kit/KitSurface.h"

#include <cstring>

class InstructionsDraws {
public:
    InstructionsDraws() { MakeScreen(before); }

    // The frame as it stands, for the next one to be told by.
    void Keep(WatchedGame& game) { before.Blit(nullptr, game.screen, nullptr, 0, nullptr); }

    // This frame drew the instructions as they now stand, box and cross included, over the frame
    // before; the frame is kept for the next.
    bool Drew(WatchedGame& game)
    {
        KitSurface expected(nullptr);
        MakeScreen(expected);
        expected.Blit(nullptr, &before, nullptr, 0, nullptr);
        game.Game().DrawInstructions(&expected);
        Keep(game);
        for (int y = 0; y < 480; ++y)
            if (std::memcmp(expected.Row(y), game.screen->Row(y), 640 * sizeof(Pixel)) != 0)
                return false;
        return true;
    }

private:
    static void MakeScreen(KitSurface& surface)
    {
        surface.Create(KIT_CREATE_SYSMEM, 640, 480);
        surface.SetClipRect(nullptr);
    }

    KitSurface before{nullptr};
};
