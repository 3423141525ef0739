#pragma once
// A player who taps at random, to keep a level busy: now and then a disc is turned, a slot marble
// shot out or an arrow turned, as the tap handler does it. Its own generator keeps the game's draws
// as they are.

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
        CellRecord& cell = game.board[column][row];
        const int x = CELL_SIZE * column, y = CELL_SIZE * row;
        if (cell.extraKind == E_DIRECTION) {
            game.physics->TapDirectionChanger(cell, x + 40, y + 40);
            return;
        }
        // A tap near a side shoots that slot's marble out; any tap then turns a resting disc over
        // which no marble rolls.
        static constexpr int SIDE_POINTS[][2] = {{40, 8}, {8, 40}, {40, 72}, {72, 40}, {40, 40}};
        const int* point = SIDE_POINTS[Below(5)];
        if (cell.completionCountdown == 20 && cell.discAngle % 90 == 0)
            game.physics->TapDisc(game.balls, game.board, x + point[0], y + point[1]);
        for (const BallRecord& ball : game.balls) {
            const int bx = RoundToInt(ball.x), by = RoundToInt(ball.y);
            if (bx <= x + 79 && x + 1 <= bx + BALL_SIZE && by <= y + 79 && y + 1 <= by + BALL_SIZE)
                return;
        }
        if (cell.completionCountdown != 20 || cell.discAngle % 90 != 0)
            return;
        cell.discAngle -= 18;
        for (int& angle : cell.slotAngle)
            angle -= 18;
        for (int slot = 0; slot < 4; ++slot)
            cell.slotShakeX[slot] = cell.slotShakeY[slot] = 0;
        if (cell.discAngle < 0)
            cell.discAngle += 360;
    }

private:
    int Below(int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); }

    std::mt19937 random;
    int ticksPerTap;
    int ticks = 0;
};
