#pragma once
// Reads a level map, byte by byte, into the board and the level's marble supply and gem wishes.
// A line is recognised by comparing everything read since the last recognised line with each key,
// so an unknown line leaves the rest of the map unread.

#include "model/BoardRecords.h"

#include <functional>
#include <string>

class LevelMapParser {
public:
    // The next byte of the map (0 to 255), or one of these.
    static constexpr int END_OF_MAP = -1;
    static constexpr int READ_FAILED = -2;
    using ReadByte = std::function<int()>;

    static constexpr size_t LINE_BUFFER_SIZE = 1024;
    // A supply beyond this many marbles is not taken: the launch queue stays bounded.
    static constexpr int MAX_LEVEL_MARBLES = 9999;

    explicit LevelMapParser(ReadByte readByte) : readByte(std::move(readByte)) {}

    // False when a read failed inside the map.
    bool Parse(Board& board, BallSupply& supply, GemCountList& gemCounts);

private:
    // Which value a key reads and where it goes.
    enum class Key {
        BallCount,
        GemCount,
        Field,
        Type,
        StoneColour,
        DiscColour,
        Extra,
        ExtraDirection,
        ExtraPlace,
        ExtraColour,
        ExtraOut,
        Gem,
        GemPlace,
        Trapdoor,
        TrapdoorPlace,
    };

    bool ApplyKey(Key key, int code, Board& board, BallSupply& supply, GemCountList& gemCounts);
    bool ReadNumber(int& number);
    bool ReadName(std::string& name);
    bool ReadCellPosition(int& column, int& row);
    CellRecord* CurrentCell(Board& board);
    void AppendSupply(BallSupply& supply, int colour, int count);

    ReadByte readByte;
    std::string line;
    int column = 0;
    int row = 0;
    bool onBoard = true;
    bool readFailed = false;
    bool stopped = false;
};
