#pragma once

#include "ArtSink.h"

// The 75 obstacle blocks: solid scenery 80 pixels a cell that fills its cells completely, in
// several stones and with several carvings, so that no two blocks of a size look alike.
class BlockArt {
public:
    explicit BlockArt(ArtSink& sink) : sink_(sink) {}
    void Make();

private:
    void MakeBlock(const std::string& member, int cellsWide, int cellsHigh, int variant);

    ArtSink& sink_;
};
