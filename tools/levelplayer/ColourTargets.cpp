/*
 * Shares out the marbles in play among the open discs, giving each a target colour. Update counts
 * the marbles, ranks the discs, then lets them choose in turn, each choice reducing what is left
 * for the next. It also works out how many jokers each colour needs, already has placed, and
 * leaves spare. Target, Wants and Keeps answer from the results of the last Update, so it must run
 * again once the marbles have moved.
 */
#include "ColourTargets.h"

#include "model/GameRules.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int SLOTS = 4;
constexpr int JOKERS_PER_DISC = 2;

bool IsPlainColour(int colour) { return colour >= C_RED && colour <= C_SILVER; }

// The colours that can reach a disc: past its gates, or out of a painter on the way.
bool Reaches(const CellRecord& disc, int colour)
{
    const int bit = GameRules::ColourBit(colour);
    return (disc.reachMask & bit) != 0 || (disc.reachMask & GameRules::PaintBit(colour)) != 0;
}

}  // namespace

void ColourTargets::Update(const Board& board, const BallList& balls, const LaunchQueue& queue,
                           const TransitList& transits)
{
    std::map<int, int> available;
    for (const QueuedBall& queued : queue)
        ++available[queued.colour];
    for (const BallRecord& ball : balls)
        ++available[ball.colour];
    for (const TransitRecord& transit : transits)
        ++available[transit.ball.colour];
    // Indexed by colour, which is why a painter's colour must pass IsPlainColour before it is used
    // here.
    bool painter[C_SILVER + 1] = {};
    int total = 0;
    for (const auto& cells : board) {
        for (const CellRecord& cell : cells) {
            if (cell.extraKind == E_PAINT && IsPlainColour(cell.extraColour))
                painter[cell.extraColour] = true;
            if (!IsDisc(cell.ground))
                continue;
            for (int colour : cell.slotColour)
                if (colour != 0)
                    ++available[colour];
        }
    }
    for (const auto& [colour, count] : available)
        total += count;

    // Open discs: those that fewest colours reach first, then those already holding marbles.
    struct Open {
        int column, row;
        const CellRecord* cell;
        int reach, held;
    };
    std::vector<Open> open;
    for (int c = 0; c < BOARD_COLUMNS; ++c) {
        for (int r = 0; r < BOARD_ROWS; ++r) {
            const CellRecord& cell = board[c][r];
            if (cell.ground != D_OFF)
                continue;
            int reach = 0, held = 0;
            for (int colour = C_RED; colour <= C_SILVER; ++colour)
                reach += Reaches(cell, colour);
            for (int colour : cell.slotColour)
                held += IsPlainColour(colour);
            open.push_back({c, r, &cell, reach, held});
        }
    }
    // Discs with few possible colours choose while those are still to be had. The stable sort
    // leaves ties in board order, so equal boards give equal targets.
    std::stable_sort(open.begin(), open.end(), [](const Open& a, const Open& b) {
        return a.reach != b.reach ? a.reach < b.reach : a.held > b.held;
    });

    // A working copy that the discs draw down; available must stay whole for the joker count at
    // the end.
    std::map<int, int> left = available;
    int jokers = left[C_JOKER];
    // A painter turns any marble it is sent through into its colour.
    for (int colour = C_RED; colour <= C_SILVER; ++colour)
        if (painter[colour])
            left[colour] = std::max(left[colour], total);
    // Three marbles of a colour and one joker are enough, but one marble and three jokers are not,
    // since at most two jokers count for a disc.
    const auto enough = [&](int colour) { return left[colour] + std::min(jokers, JOKERS_PER_DISC) >= SLOTS; };

    std::map<std::pair<int, int>, int> settled;
    shortfall.clear();
    // The old targets are still read as kept choices in this loop, so the new ones gather in
    // settled and replace them afterwards.
    for (const Open& disc : open) {
        std::map<int, int> inside;
        for (int colour : disc.cell->slotColour)
            if (IsPlainColour(colour))
                ++inside[colour];
        int most = 0, mostCount = 0;
        for (const auto& [colour, count] : inside)
            if (count > mostCount)
                most = colour, mostCount = count;
        int plentiful = 0;
        // On a tie the lowest colour number stays, as only a larger count replaces it.
        for (int colour = C_RED; colour <= C_SILVER; ++colour)
            if (Reaches(*disc.cell, colour) && (plentiful == 0 || left[colour] > left[plentiful]))
                plentiful = colour;

        // The order is the preference: the target kept from before, a colour held at least twice,
        // the disc's own colour, a colour held once, then the most plentiful. Repeated entries do
        // no harm, because the first that passes wins.
        std::vector<int> choices;
        const auto kept = targets.find({disc.column, disc.row});
        if (kept != targets.end())
            choices.push_back(kept->second);
        if (mostCount >= 2)
            choices.push_back(most);
        choices.push_back(disc.cell->discColour);
        if (most != 0)
            choices.push_back(most);
        if (plentiful != 0)
            choices.push_back(plentiful);
        int chosen = 0;
        for (int colour : choices)
            if (IsPlainColour(colour) && Reaches(*disc.cell, colour) && enough(colour)) {
                chosen = colour;
                break;
            }
        // No choice can be completed with what is left, so the disc takes the most plentiful
        // colour that reaches it, or its own if none does.
        if (chosen == 0)
            chosen = plentiful != 0 ? plentiful : disc.cell->discColour;
        // With three marbles left the disc claims three and one joker; with one left it claims one
        // and two jokers, the most a disc may take.
        const int own = std::min(left[chosen], SLOTS);
        left[chosen] -= own;
        const int short_ = std::min(SLOTS - own, JOKERS_PER_DISC);
        jokers -= short_;
        shortfall[chosen] += short_;
        settled[{disc.column, disc.row}] = chosen;
    }
    // Discs no longer open drop out here, so Target gives 0 for them. The count of placed jokers
    // below needs the new targets.
    targets = settled;
    // Jokers already sitting in the discs of a colour meet its shortfall first; what they and the
    // shortfalls leave is spare.
    placed.clear();
    for (const Open& disc : open)
        for (int colour : disc.cell->slotColour)
            if (colour == C_JOKER)
                ++placed[targets[{disc.column, disc.row}]];
    // Each colour takes the larger of its shortfall and its placed jokers. With three jokers in
    // play, a red shortfall of two and one joker already in a red disc, red takes two and one is
    // spare.
    spareJokers = available[C_JOKER];
    std::map<int, int> demand = shortfall;
    for (const auto& [colour, count] : placed)
        demand[colour] = std::max(demand[colour], count);
    for (const auto& [colour, count] : demand)
        spareJokers -= count;
}

int ColourTargets::Target(int column, int row) const
{
    const auto found = targets.find({column, row});
    return found == targets.end() ? 0 : found->second;
}

bool ColourTargets::Wants(const CellRecord& disc, int column, int row, int colour) const
{
    if (disc.ground != D_OFF || colour == 0)
        return false;
    const int target = Target(column, row);
    if (colour != C_JOKER)
        return colour == target;
    int jokers = 0;
    for (int held : disc.slotColour)
        jokers += held == C_JOKER;
    if (jokers >= JOKERS_PER_DISC)
        return false;
    // A joker is welcome if one is spare, or if the target colour still has fewer placed than it
    // lacks.
    return spareJokers > 0 || Count(placed, target) < Count(shortfall, target);
}

// Unlike in Wants, the joker asked about is already in the disc and in placed, so the limits
// include equality: a second joker may stay where another would not be wanted.
bool ColourTargets::Keeps(const CellRecord& disc, int column, int row, int colour) const
{
    if (disc.ground != D_OFF || colour == 0)
        return false;
    const int target = Target(column, row);
    if (colour != C_JOKER)
        return colour == target;
    int jokers = 0;
    for (int held : disc.slotColour)
        jokers += held == C_JOKER;
    if (jokers > JOKERS_PER_DISC)
        return false;
    return spareJokers >= 0 || Count(placed, target) <= Count(shortfall, target);
}

// Looks up without operator[], which would insert an entry and cannot be used on a const map.
int ColourTargets::Count(const std::map<int, int>& counts, int colour)
{
    const auto found = counts.find(colour);
    return found == counts.end() ? 0 : found->second;
}
