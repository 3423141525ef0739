#pragma once
// The discs a gravitron pulls at: those beside the track its pull walks along, three cells out, as
// the tick walks it, each with the side that faces the pull. A marble facing the pull in a disc left
// alone too long is ejected toward the gravitron; a tap on the disc starts its idle count again.

#include "model/BoardRecords.h"

#include <optional>
#include <utility>
#include <vector>

class GravitronWatch {
public:
    explicit GravitronWatch(const Board& board);

    // A ready disc, not the one named, with a marble facing a pull and idle past the limit.
    std::optional<std::pair<int, int>> DiscToTurn(const Board& board, int idleLimit, std::pair<int, int> spared) const;

private:
    struct Pull {
        int column, row, side;
    };

    void Walk(const Board& board, int column, int row, int depth);

    std::vector<Pull> pulls;
};
