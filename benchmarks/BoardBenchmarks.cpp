// The board's drawing and the game tick on the busiest level, from the built pictures: a whole
// repaint with every effect running and 30 marbles rolling, a typical frame of play (the cells a
// tick leaves flagged), and one game tick with its marking. Each is set against a full-screen
// memcpy of the same run and against the 35 ms a frame has.

#include "benchmarks/BoardBenchmarks.h"

#include "harness/HeadlessLevel.h"
#include "harness/RandomPlayer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const std::string ARCHIVE = QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs";

// The level with the most discs, extras, trapdoors and gems.
constexpr int BUSIEST_LEVEL = 65;
constexpr int ROLLING_MARBLES = 30;

std::unique_ptr<HeadlessLevel> StartBusiest(bool hints)
{
    LevelOptions options;
    options.level = BUSIEST_LEVEL;
    options.seed = 2024;
    options.hints = hints;
    return std::make_unique<HeadlessLevel>(ARCHIVE, options);
}

// Marbles rolling along every track piece until there are enough, two to a cell, across it or
// down it as the piece opens.
void SendMarblesRolling(LevelController& game, size_t count)
{
    const int colours[] = {C_RED, C_GREEN, C_BLUE, C_YELLOW, C_PINK, C_SILVER, C_JOKER};
    for (int pass = 0; game.balls.size() < count && pass < 2; ++pass) {
        for (int row = 1; row < BOARD_ROWS && game.balls.size() < count; ++row) {
            for (int column = 0; column < BOARD_COLUMNS && game.balls.size() < count; ++column) {
                const CellRecord& cell = game.board[column][row];
                if (!IsTrackPiece(cell.ground))
                    continue;
                BallRecord ball;
                ball.colour = colours[game.balls.size() % 7];
                ball.rollFrame = static_cast<int>(game.balls.size() % 25);
                const bool across = TrackOpensLeft(cell.ground) && TrackOpensRight(cell.ground);
                ball.direction = across ? (pass == 0 ? D_RIGHT : D_LEFT) : (pass == 0 ? D_DOWN : D_UP);
                ball.spriteSet = across ? SPRITES_SIDE : SPRITES_DOWN;
                ball.x = static_cast<float>(cell.x + (across ? 6 + 40 * pass : 26));
                ball.y = static_cast<float>(cell.y + (across ? 26 : 6 + 40 * pass));
                game.balls.push_back(ball);
            }
        }
    }
}

// Every effect at a frame in its middle, every disc full and half of them turning, gems, a falling
// marble, the rail explosion and the level-end message.
void RunEveryEffect(LevelController& game)
{
    int discs = 0;
    for (auto& column : game.board) {
        for (CellRecord& cell : column) {
            if (cell.extraKind == E_BOMB)
                cell.bombFrame = 9;
            if (cell.extraKind == E_GRAVITRON)
                cell.gravitronFrame = 8;
            if (cell.extraKind == E_TELEPORT)
                cell.teleportFrame = 8;
            if (cell.extraKind == E_PAINT) {
                cell.painterFrame = 7;
                cell.painterCooldown = 10;
            }
            if (cell.extraKind == E_DIRECTION)
                cell.arrowAngle = 45;
            if (cell.trapdoorKind != 0)
                cell.trapdoorOpening = 6;
            if (!IsDisc(cell.ground))
                continue;
            for (int slot = 0; slot < 4; ++slot) {
                cell.slotColour[slot] = C_RED + slot;
                cell.slotSpriteSet[slot] = SPRITES_SIDE;
            }
            if (++discs % 2 == 0)
                cell.discAngle = 333;
            cell.gemHitFrame = 6;
        }
    }
    for (int i = 0; i < 3; ++i)
        game.gems.push_back(GemRecord{CELL_SIZE * (2 + i), CELL_SIZE * 3, G_TYPE1 + i, 4, 300, 2000});
    FallingBall falling;
    falling.x = 100.0f;
    falling.y = 260.0f;
    falling.colour = C_BLUE;
    falling.spriteSet = SPRITES_SIDE;
    falling.life = 60;
    game.fallingBalls.push_back(falling);
    game.railExplosion = RailExplosion{200, 4};
    game.messageId = MSG_LEVEL_UP;
    game.messageEffect = EFFECT_WAVE;
    game.messageAlpha = 200;
    game.messageAlphaDirection = D_UP;
    game.messagePeriod = 12.0f;
}

void MarkEveryCell(LevelController& game)
{
    for (auto& column : game.board)
        for (CellRecord& cell : column)
            cell.redrawCount = 1;
}

void FullRepaint(benchmark::State& state)
{
    auto level = StartBusiest(true);
    level->Play(50);
    LevelController& game = level->Game();
    SendMarblesRolling(game, ROLLING_MARBLES);
    RunEveryEffect(game);
    for (auto _ : state) {
        MarkEveryCell(game);
        game.messageStartTick = static_cast<int>(game.drawTicks);
        level->Draw();
        benchmark::DoNotOptimize(level->Screen().Row(0));
        benchmark::ClobberMemory();
    }
    state.counters["marbles"] = static_cast<double>(game.balls.size());
}

// The second draw of a tick period in play: the cells the tick flagged are repainted again.
void TypicalFrame(benchmark::State& state)
{
    auto level = StartBusiest(false);
    level->SetPlayer(RandomPlayer(2024, 6));
    level->Play(300);
    double flagged = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (level->Game().messageId != 0) {
            level.reset();
            level = StartBusiest(false);
            level->SetPlayer(RandomPlayer(2024, 6));
            level->Play(300);
        }
        level->Play(1);
        for (auto& column : level->Game().board)
            for (const CellRecord& cell : column)
                flagged += cell.redrawCount != 0;
        state.ResumeTiming();
        level->Draw();
        benchmark::DoNotOptimize(level->Screen().Row(0));
        benchmark::ClobberMemory();
    }
    state.counters["flagged cells"] = benchmark::Counter(flagged, benchmark::Counter::kAvgIterations);
}

// One tick with its marking while 30 marbles roll; they are sent rolling again when the discs,
// bombs and trapdoors have taken too many of them.
void GameTick(benchmark::State& state)
{
    auto level = StartBusiest(false);
    level->Play(20);
    SendMarblesRolling(level->Game(), ROLLING_MARBLES);
    int rolling = 0;
    for (auto _ : state) {
        level->Tick();
        rolling += static_cast<int>(level->Game().balls.size());
        if (level->Game().balls.size() < ROLLING_MARBLES - 5 || level->Game().messageId != 0) {
            state.PauseTiming();
            level.reset();
            level = StartBusiest(false);
            level->Play(20);
            SendMarblesRolling(level->Game(), ROLLING_MARBLES);
            state.ResumeTiming();
        }
    }
    state.counters["marbles"] = benchmark::Counter(rolling, benchmark::Counter::kAvgIterations);
}

}  // namespace

void RegisterBoardBenchmarks(RatioReporter& reporter)
{
    // The goals, as shares of the 35 ms frame.
    benchmark::RegisterBenchmark("BoardFullRepaint/frame", FullRepaint)->Unit(benchmark::kMicrosecond);
    reporter.AddFrameGoal("BoardFullRepaint", 0.05);
    benchmark::RegisterBenchmark("BoardTypicalFrame/frame", TypicalFrame)->Unit(benchmark::kMicrosecond);
    reporter.AddFrameGoal("BoardTypicalFrame", 0.01);
    benchmark::RegisterBenchmark("BoardGameTick/frame", GameTick)->Unit(benchmark::kMicrosecond);
    reporter.AddFrameGoal("BoardGameTick", 0.003);
}
