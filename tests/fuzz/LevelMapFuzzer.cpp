// The level map reader on any bytes, then the level played for a few hundred ticks with taps on
// its discs and arrows, as the game's tap handler makes them. The map is a member of the image
// archive that the level controller loads itself; the taps follow a generator seeded by the map.

#include "archive/ArchiveWriter.h"
#include "model/LevelController.h"
#include "platform/backend/PlatformBackend.h"
#include "platform/os/Random.h"
#include "platform/os/SystemClock.h"
#include "tests/fuzz/FuzzFolder.h"
#include "view/Menu.h"

#include <cstdlib>
#include <cwchar>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int TICKS = 300;
constexpr int TICKS_BETWEEN_TAPS = 3;

bool MarbleOverlapsCell(const LevelController& game, int cellX, int cellY)
{
    for (const BallRecord& ball : game.balls) {
        const int x = RoundToInt(ball.x);
        const int y = RoundToInt(ball.y);
        if (x + 27 >= cellX + 1 && cellX + 79 >= x && y + 27 >= cellY + 1 && cellY + 79 >= y)
            return true;
    }
    return false;
}

// A tap during play while no message is timed, as the tap handler makes it: the arrows, a marble
// shot out of the tapped slot, then, unless a marble overlaps the cell, the start of a quarter turn
// (of whatever cell was tapped; only a disc's turn draws its sound and comes back into 0 to 359).
void Tap(LevelController& game, int x, int y)
{
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            game.physics->TapDirectionChanger(game.board[column][row], x, y);
    CellRecord& cell = game.board[x / CELL_SIZE][y / CELL_SIZE];
    if (cell.completionCountdown == 20 && cell.discAngle % 90 == 0)
        game.physics->TapDisc(game.balls, game.board, x, y);
    if (MarbleOverlapsCell(game, x / CELL_SIZE * CELL_SIZE, y / CELL_SIZE * CELL_SIZE) || cell.completionCountdown != 20)
        return;
    cell.discAngle -= 18;
    for (int& angle : cell.slotAngle) angle -= 18;
    if (!IsDisc(cell.ground))
        return;
    for (int slot = 0; slot < 4; ++slot) cell.slotShakeX[slot] = cell.slotShakeY[slot] = 0;
    sys::rand();
    if (cell.discAngle < 0) cell.discAngle += 360;
    if (cell.discAngle > 359) cell.discAngle -= 360;
}

void WriteMapArchive(const uint8_t* data, size_t size)
{
    ArchiveWriter writer;
    std::string error;
    if (!writer.AddMember("/maps/00.map", std::vector<uint8_t>(data, data + size), true, &error) ||
        !writer.WriteFile(FuzzFolder::Get().Resource("demo640x480.vfs"), &error))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFolder::Get();
    UseHeadlessPlatform();
    SetTickCountForTests(4242);
    WriteMapArchive(data, size);

    auto game = std::make_unique<LevelController>(nullptr);
    std::wcscpy(game->menu->playerName, L"FUZZ");
    game->ResetLevel();
    game->StartNewGame();
    if (game->launchQueue.size() > 9999)
        std::abort();

    std::minstd_rand taps(static_cast<unsigned>(std::hash<std::string>()(std::string(data, data + size))));
    for (int tick = 0; tick < TICKS; ++tick) {
        ++game->drawTicks;
        if (game->messageId != 0) {
            game->UpdateDuringMessage();
            continue;
        }
        if (tick % TICKS_BETWEEN_TAPS == 0)
            Tap(*game, static_cast<int>(taps() % (CELL_SIZE * BOARD_COLUMNS)),
                static_cast<int>(taps() % (CELL_SIZE * BOARD_ROWS)));
        game->Update();
        for (const BallRecord& ball : game->balls) {
            if (!IsMarbleColour(ball.colour) || ball.rollFrame < 0 || ball.rollFrame > 24)
                std::abort();
        }
    }
    return 0;
}
