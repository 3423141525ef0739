#include "model/LevelMapParser.h"

#include "model/MapNames.h"

#include <climits>
#include <cstring>

bool LevelMapParser::Parse(Board& board, BallSupply& supply, GemCountList& gemCounts)
{
    static const struct {
        const char* text;
        Key key;
        int code;
    } KEYS[] = {
        {"BALL_COUNT_RED= ", Key::BallCount, C_RED},
        {"BALL_COUNT_GREEN= ", Key::BallCount, C_GREEN},
        {"BALL_COUNT_BLUE= ", Key::BallCount, C_BLUE},
        {"BALL_COUNT_YELLOW= ", Key::BallCount, C_YELLOW},
        {"BALL_COUNT_PINK= ", Key::BallCount, C_PINK},
        {"BALL_COUNT_SILVER= ", Key::BallCount, C_SILVER},
        {"BALL_COUNT_JOKER= ", Key::BallCount, C_JOKER},
        {"GEM_COUNT_TYPE1= ", Key::GemCount, G_TYPE1},
        {"GEM_COUNT_TYPE2= ", Key::GemCount, G_TYPE1 + 1},
        {"GEM_COUNT_TYPE3= ", Key::GemCount, G_TYPE1 + 2},
        {"GEM_COUNT_TYPE4= ", Key::GemCount, G_TYPE1 + 3},
        {"GEM_COUNT_TYPE5= ", Key::GemCount, G_TYPE1 + 4},
        {"GEM_COUNT_TYPE6= ", Key::GemCount, G_TYPE1 + 5},
        {"GEM_COUNT_TYPE7= ", Key::GemCount, G_TYPE1 + 6},
        {"GEM_COUNT_TYPE8= ", Key::GemCount, G_TYPE1 + 7},
        {"FIELD= ", Key::Field, 0},
        {"TYPE= ", Key::Type, 0},
        {"STONE_COLOR= ", Key::StoneColour, 0},
        {"DISC_COLOR= ", Key::DiscColour, 0},
        {"EXTRA= ", Key::Extra, 0},
        {"EXTRA_DIRECTION= ", Key::ExtraDirection, 0},
        {"EXTRA_PLACE= ", Key::ExtraPlace, 0},
        {"EXTRA_COLOR= ", Key::ExtraColour, 0},
        {"EXTRA_OUT= ", Key::ExtraOut, 0},
        {"GEM= ", Key::Gem, 0},
        {"GEM_PLACE= ", Key::GemPlace, 0},
        {"TRAPDOOR= ", Key::Trapdoor, 0},
        {"TRAPDOOR_PLACE= ", Key::TrapdoorPlace, 0},
    };

    line.clear();
    column = 0;
    row = 0;
    onBoard = true;
    readFailed = false;
    stopped = false;

    while (!stopped) {
        const int byte = readByte();
        if (byte == READ_FAILED) {
            readFailed = true;
            break;
        }
        if (byte == END_OF_MAP)
            break;
        // An unrecognised stretch that fills the line buffer ends the map.
        if (line.size() + 1 >= LINE_BUFFER_SIZE)
            break;
        line.push_back(static_cast<char>(byte));
        // Every key ends in a space, so the buffer can equal one only as a space comes in (the
        // text before a zero byte was the whole buffer once, and was compared then).
        if (byte != ' ')
            continue;

        // The buffer compares as a string: a zero byte ends it.
        const char* text = line.c_str();
        for (const auto& entry : KEYS) {
            if (std::strcmp(entry.text, text) != 0)
                continue;
            line.clear();
            if (!ApplyKey(entry.key, entry.code, board, supply, gemCounts))
                stopped = true;
            break;
        }
    }
    return !readFailed;
}

// Reads the key's value and applies it; false when the map ended inside the value.
bool LevelMapParser::ApplyKey(Key key, int code, Board& board, BallSupply& supply, GemCountList& gemCounts)
{
    int number = 0;
    std::string name;
    switch (key) {
    case Key::BallCount: {
        // The number is stored even when the map ends right after its digits, so a last line
        // without a line end still counts.
        const bool complete = ReadNumber(number);
        AppendSupply(supply, code, number);
        return complete;
    }
    case Key::GemCount: {
        const bool complete = ReadNumber(number);
        gemCounts.push_back({code, number});
        return complete;
    }
    case Key::Field: {
        int newColumn = 0, newRow = 0;
        if (!ReadCellPosition(newColumn, newRow))
            return false;
        // Bytes that are not digits give numbers below 0 or above 9, and this test also turns
        // those down. The cell values up to the next FIELD are then read and dropped.
        onBoard = newColumn >= 0 && newColumn < BOARD_COLUMNS && newRow >= 0 && newRow < BOARD_ROWS;
        if (!onBoard)
            return true;
        column = newColumn;
        row = newRow;
        board[column][row].x = CELL_SIZE * column;
        board[column][row].y = CELL_SIZE * row;
        return true;
    }
    case Key::ExtraOut: {
        int exitColumn = 0, exitRow = 0;
        if (!ReadCellPosition(exitColumn, exitRow))
            return false;
        // The position is read before the cell is looked up, so the line is consumed even when no
        // cell takes it. The exit is kept in pixels, as the cell's own x and y are.
        if (CellRecord* cell = CurrentCell(board)) {
            cell->exitX = CELL_SIZE * exitColumn;
            cell->exitY = CELL_SIZE * exitRow;
        }
        return true;
    }
    default: break;
    }

    // Read even without a current cell, because the name must leave the stream before the next key
    // can match.
    const bool complete = ReadName(name);
    name.resize(std::strlen(name.c_str()));  // the name compares as a string: a zero byte ends it
    CellRecord* cell = CurrentCell(board);
    if (!cell)
        return complete;
    switch (key) {
    case Key::Type: cell->ground = PieceTypeFromName(name); break;
    case Key::StoneColour: cell->stoneColour = ColourFromName(name); break;
    case Key::DiscColour:
        cell->discColour = ColourFromName(name);
        // Keeps the colour that the map gave, next to the one in discColour.
        cell->mapDiscColour = cell->discColour;
        break;
    case Key::Extra: {
        static const struct {
            const char* name;
            int code;
        } EXTRAS[] = {{"E_SPRING", E_SPRING},     {"E_BOMB", E_BOMB},           {"E_DIRECTION", E_DIRECTION},
                      {"E_TELEPORT", E_TELEPORT}, {"E_GRAVITRON", E_GRAVITRON}, {"E_ALLOW", E_ALLOW},
                      {"E_PAINT", E_PAINT}};
        // An unknown name leaves extraKind as it was, whereas an unknown colour or gem name stores
        // 0.
        for (const auto& extra : EXTRAS)
            if (name == extra.name)
                cell->extraKind = extra.code;
        break;
    }
    case Key::ExtraDirection: {
        static const struct {
            const char* name;
            int code;
        } DIRECTIONS[] = {{"D_UP", D_UP}, {"D_RIGHT", D_RIGHT}, {"D_DOWN", D_DOWN}, {"D_LEFT", D_LEFT}};
        for (const auto& direction : DIRECTIONS)
            if (name == direction.name)
                cell->extraDirection = direction.code;
        break;
    }
    case Key::ExtraPlace:
        // Only a known place replaces the old one; the gem's and the trapdoor's places take the 0
        // of an unknown name.
        if (const int place = PlaceFromName(name))
            cell->extraPlace = place;
        break;
    case Key::ExtraColour: cell->extraColour = ColourFromName(name); break;
    case Key::Gem: cell->gemKind = GemFromName(name); break;
    case Key::GemPlace: cell->gemPlace = PlaceFromName(name); break;
    case Key::Trapdoor:
        if (name == "TD_HORIZONTAL")
            cell->trapdoorKind = TD_HORIZONTAL;
        if (name == "TD_VERTICAL")
            cell->trapdoorKind = TD_VERTICAL;
        // Motion and opening are set for either kind, and also when the name matches neither.
        cell->trapdoorMotion = TD_CLOSING;
        cell->trapdoorOpening = 0;
        break;
    case Key::TrapdoorPlace: cell->trapdoorPlace = PlaceFromName(name); break;
    default: break;
    }
    return complete;
}

// Decimal digits up to the line's end, without a sign or a check. A count is never negative: the
// value saturates at 0 and at INT_MAX instead of going below or overflowing.
bool LevelMapParser::ReadNumber(int& number)
{
    // Wider than int, so that INT_MAX * 10 plus a byte still fits before the clamp. For "-5" the
    // '-' gives 45 - 48 = -3, which becomes 0, and the 5 then gives 5.
    long long value = 0;
    for (;;) {
        const int byte = readByte();
        if (byte < 0) {
            readFailed = byte == READ_FAILED;
            number = static_cast<int>(value);
            return false;
        }
        if (byte == '\n')
            break;
        value = value * 10 + (byte - '0');
        if (value > INT_MAX)
            value = INT_MAX;
        if (value < 0)
            value = 0;
    }
    number = static_cast<int>(value);
    return true;
}

// A name up to the line's end; a name longer than the line buffer ends the map.
bool LevelMapParser::ReadName(std::string& name)
{
    name.clear();
    for (;;) {
        const int byte = readByte();
        if (byte < 0) {
            readFailed = byte == READ_FAILED;
            return false;
        }
        if (byte == '\n')
            return true;
        // Stops the map without setting readFailed, so Parse still returns true.
        if (name.size() + 1 >= LINE_BUFFER_SIZE)
            return false;
        name.push_back(static_cast<char>(byte));
    }
}

// Column digit, a separator, row digit and the line's end; only the digits are looked at.
bool LevelMapParser::ReadCellPosition(int& cellColumn, int& cellRow)
{
    // Exactly four bytes are taken, as in "3,5" and '\n'. With "\r\n" the '\n' would stay behind
    // and spoil the next key.
    int bytes[4];
    for (int& byte : bytes) {
        byte = readByte();
        if (byte < 0) {
            readFailed = byte == READ_FAILED;
            return false;
        }
    }
    cellColumn = bytes[0] - '0';
    cellRow = bytes[2] - '0';
    return true;
}

// The cell that the last FIELD line named, or none after a FIELD line outside the board.
CellRecord* LevelMapParser::CurrentCell(Board& board) { return onBoard ? &board[column][row] : nullptr; }

void LevelMapParser::AppendSupply(BallSupply& supply, int colour, int count)
{
    // Every entry yields at least one marble, whatever its count.
    int marbles = 0;
    // Counted the same way here, so an entry of 0 uses up one marble of the limit.
    for (const ColourCount& entry : supply)
        marbles += entry.count < 1 ? 1 : entry.count;
    if (marbles >= MAX_LEVEL_MARBLES)
        return;
    // At least one marble of room is left here, so clipping never makes a count 0: with 9990 held,
    // a count of 20 becomes 9. Comparing with the room instead of adding avoids an overflow when
    // count is INT_MAX.
    if (count > MAX_LEVEL_MARBLES - marbles)
        count = MAX_LEVEL_MARBLES - marbles;
    supply.push_back({colour, count});
}
