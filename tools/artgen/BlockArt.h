#pragma once

#include "ArtSink.h"

// The 75 obstacle blocks: solid scenery 80 pixels a cell that fills its cells completely, in four
// quiet materials (the block's number less one, modulo 4) with square-cut carvings.
class BlockArt {
public:
    explicit BlockArt(ArtSink& sink) : sink_(sink) {}
    void Make();

private:
    void MakeBlock(const std::string& member, int cellsWide, int cellsHigh, int number);

    ArtSink& sink_;
};
