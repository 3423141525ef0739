#include "ColourTargets.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int SLOTS = 4;
constexpr int JOKERS_PER_DISC = 2;

bool IsPlainColour(int colour) { return colour >= C_RED && colour <= C_SILVER; }

}  // namespace

void ColourTargets::Update(const Board& board, const BallList& balls, const LaunchQueue& queue,
                           const TransitList& transits) {
    available.clear();
    for (const QueuedBall& queued : queue) ++available[queued.colour];
    for (const BallRecord& ball : balls) ++available[ball.colour];
    for (const TransitRecord& transit : transits) ++available[transit.ball.colour];
    bool painter[C_SILVER + 1] = {};
    int total = 0;
    for (const auto& cells : board) {
        for (const CellRecord& cell : cells) {
            if (cell.extraKind == E_PAINT && IsPlainColour(cell.extraColour)) painter[cell.extraColour] = true;
            if (!IsDisc(cell.ground)) continue;
            for (int colour : cell.slotColour)
                if (colour != 0) ++available[colour];
        }
    }
    for (const auto& [colour, count] : available) total += count;

    // Open discs, those already holding marbles first, as they are the hardest to change.
    struct Open {
        int column, row;
        const CellRecord* cell;
        int held;
    };
    std::vector<Open> open;
    for (int c = 0; c < BOARD_COLUMNS; ++c)
        for (int r = 0; r < BOARD_ROWS; ++r)
            if (board[c][r].ground == D_OFF) {
                int held = 0;
                for (int colour : board[c][r].slotColour) held += IsPlainColour(colour);
                open.push_back({c, r, &board[c][r], held});
            }
    std::stable_sort(open.begin(), open.end(), [](const Open& a, const Open& b) { return a.held > b.held; });

    std::map<int, int> left = available;
    int jokers = left[C_JOKER];
    for (int colour = C_RED; colour <= C_SILVER; ++colour)
        if (painter[colour]) left[colour] = std::max(left[colour], total);
    std::map<std::pair<int, int>, int> settled;
    const auto enough = [&](int colour) { return left[colour] + std::min(jokers, JOKERS_PER_DISC) >= SLOTS; };
    const auto take = [&](int colour) {
        const int own = std::min(left[colour], SLOTS);
        left[colour] -= own;
        jokers -= std::max(0, SLOTS - own);
    };
    for (const Open& disc : open) {
        std::map<int, int> inside;
        for (int colour : disc.cell->slotColour)
            if (IsPlainColour(colour)) ++inside[colour];
        int most = 0, mostCount = 0;
        for (const auto& [colour, count] : inside)
            if (count > mostCount) most = colour, mostCount = count;
        int plentiful = C_RED;
        for (int colour = C_RED; colour <= C_SILVER; ++colour)
            if (left[colour] > left[plentiful]) plentiful = colour;
        std::vector<int> choices;
        const auto kept = targets.find({disc.column, disc.row});
        if (kept != targets.end()) choices.push_back(kept->second);
        if (mostCount >= 2) choices.push_back(most);
        choices.push_back(disc.cell->discColour);
        if (most != 0) choices.push_back(most);
        choices.push_back(plentiful);
        int chosen = 0;
        for (int colour : choices)
            if (IsPlainColour(colour) && enough(colour)) {
                chosen = colour;
                break;
            }
        if (chosen == 0) chosen = plentiful;
        take(chosen);
        settled[{disc.column, disc.row}] = chosen;
    }
    targets = settled;
}

int ColourTargets::Target(int column, int row) const {
    const auto found = targets.find({column, row});
    return found == targets.end() ? 0 : found->second;
}

bool ColourTargets::Wants(const CellRecord& disc, int column, int row, int colour) const {
    if (disc.ground != D_OFF || colour == 0) return false;
    int jokers = 0;
    for (int held : disc.slotColour) jokers += held == C_JOKER;
    if (colour == C_JOKER) return jokers < JOKERS_PER_DISC;
    return colour == Target(column, row);
}
