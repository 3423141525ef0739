#pragma once
// A player who taps at random, to keep a level busy: now and then a disc or an arrow is tapped,
// through the game's own tap. Its own generator picks the taps; the game's draws stay as they are.

#include "harness/PlayerTap.h"
#include "model/LevelController.h"

#include <random>
#include <utility>
#include <vector>

class RandomPlayer {
public:
    explicit RandomPlayer(unsigned seed, int ticksPerTap = 6) : random(seed), ticksPerTap(ticksPerTap) {}

    void operator()(LevelController& game)
    {
        if (++ticks % ticksPerTap != 0 || game.messageStartTick != 0)
            return;
        std::vector<std::pair<int, int>> targets;
        for (int row = 0; row < BOARD_ROWS; ++row)
            for (int column = 0; column < BOARD_COLUMNS; ++column) {
                const CellRecord& cell = game.board[column][row];
                if (IsDisc(cell.ground) || cell.extraKind == E_DIRECTION)
                    targets.emplace_back(column, row);
            }
        if (targets.empty())
            return;
        const auto [column, row] = targets[Below(static_cast<int>(targets.size()))];
        const int x = CELL_SIZE * column, y = CELL_SIZE * row;
        if (game.board[column][row].extraKind == E_DIRECTION) {
            PlayerTap(game, x + 40, y + 40);
            return;
        }
        // On a disc, near a side, to shoot that slot's marble out, or in the middle, to turn it.
        static constexpr int DISC_POINTS[][2] = {{40, 8}, {8, 40}, {40, 72}, {72, 40}, {40, 40}};
        const int* point = DISC_POINTS[Below(5)];
        PlayerTap(game, x + point[0], y + point[1]);
    }

private:
    int Below(int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); }

    std::mt19937 random;
    int ticksPerTap;
    int ticks = 0;
};
