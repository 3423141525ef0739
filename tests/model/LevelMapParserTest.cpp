/*
 * Feeds map text to LevelMapParser byte by byte and checks the cells, marble supply and gem counts
 * it produces. Parse prepares a reset board, serves the text through a callback and returns
 * everything in a ParsedMap. Lines take effect in order: FIELD selects a cell and the cell keys
 * after it write there, while count lines append to lists and need no cell. The first tests go
 * through the keys and names, the later ones through damaged, oversized and cut-off maps.
 */
#include "model/LevelMapParser.h"
#include "model/GameRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ParsedMap {
    Board board;
    BallSupply supply;
    GemCountList gemCounts;
    // Takes the parser's return value: true when the map came to its end, false when a read
    // failed.
    bool complete = false;
};

// Parses the text as a map member into a freshly reset board.
ParsedMap Parse(const std::string& text, size_t failAt = std::string::npos)
{
    ParsedMap map;
    GameRules rules;
    // The parser writes just the fields that a map names, so every expectation of 0 below relies
    // on this reset.
    for (auto& column : map.board)
        for (CellRecord& cell : column)
            rules.ResetCell(cell);
    size_t position = 0;
    LevelMapParser parser([&]() -> int {
        // Tested before the end of the text and without advancing, so a failed read fails again if
        // it is repeated. The default npos is never reached, which means no failure.
        if (position == failAt)
            return LevelMapParser::READ_FAILED;
        if (position >= text.size())
            return LevelMapParser::END_OF_MAP;
        // Where char is signed, bytes from 128 up would turn negative; the cast keeps them between
        // 0 and 255.
        return static_cast<unsigned char>(text[position++]);
    });
    map.complete = parser.Parse(map.board, map.supply, map.gemCounts);
    return map;
}

}  // namespace

TEST(LevelMapParser, CountLinesAppendInFileOrderEvenWithZeroAndRepeats)
{
    const ParsedMap map =
        Parse("BALL_COUNT_RED= 0\nBALL_COUNT_JOKER= 12\nBALL_COUNT_RED= 3\nGEM_COUNT_TYPE8= 2\nGEM_COUNT_TYPE1= 5\n");
    // Repeated keys are not merged and a zero count keeps its entry: red 0, joker 12, red 3. The
    // order matters to whoever deals from the list.
    ASSERT_EQ(map.supply.size(), 3u);
    EXPECT_EQ(map.supply[0].colour, C_RED);
    EXPECT_EQ(map.supply[0].count, 0);
    EXPECT_EQ(map.supply[1].colour, C_JOKER);
    EXPECT_EQ(map.supply[1].count, 12);
    EXPECT_EQ(map.supply[2].count, 3);
    ASSERT_EQ(map.gemCounts.size(), 2u);
    // Gem kinds count up from 1200 for TYPE1, so TYPE8 is 1207. It comes first because the text
    // names it first.
    EXPECT_EQ(map.gemCounts[0].kind, 1207);
    EXPECT_EQ(map.gemCounts[1].kind, 1200);
    EXPECT_EQ(map.gemCounts[1].count, 5);
    EXPECT_TRUE(map.complete);
}

TEST(LevelMapParser, EachCellKeyWritesItsFieldFromItsVocabulary)
{
    struct Case {
        const char* line;
        // A pointer to member lets one table check different fields of the same cell.
        int CellRecord::*field;
        int expected;
    };
    // Valid names are mixed with near misses that must leave 0: a block number past the last one,
    // a trailing blank, and D_ON, which is no map name although discs take that state in play.
    // DISC_COLOR and TRAPDOOR appear twice because one line writes two fields. EXTRA_OUT is given
    // in cells and stored in pixels, so 3,4 becomes 240 and 320.
    const Case cases[] = {
        {"TYPE= D_OFF\n", &CellRecord::ground, D_OFF},
        {"TYPE= ST_UP_DOWN_LEFT\n", &CellRecord::ground, ST_UP_DOWN_LEFT},
        {"TYPE= PH_1X1_32\n", &CellRecord::ground, 832},
        {"TYPE= PH_3X2_09\n", &CellRecord::ground, 900},
        {"TYPE= PH_4X4_01\n", &CellRecord::ground, 901},
        {"TYPE= PH_1X2_05\n", &CellRecord::ground, 0},
        {"TYPE= ST_UP_DOWN \n", &CellRecord::ground, 0},
        {"TYPE= D_ON\n", &CellRecord::ground, 0},
        {"STONE_COLOR= C_SILVER\n", &CellRecord::stoneColour, C_SILVER},
        {"DISC_COLOR= C_PINK\n", &CellRecord::discColour, C_PINK},
        {"DISC_COLOR= C_PINK\n", &CellRecord::mapDiscColour, C_PINK},
        {"DISC_COLOR= C_GOLD\n", &CellRecord::discColour, 0},
        {"EXTRA= E_GRAVITRON\n", &CellRecord::extraKind, E_GRAVITRON},
        {"EXTRA= E_PAINT\n", &CellRecord::extraKind, E_PAINT},
        {"EXTRA_DIRECTION= D_LEFT\n", &CellRecord::extraDirection, D_LEFT},
        {"EXTRA_PLACE= P_DOWN\n", &CellRecord::extraPlace, P_DOWN},
        {"EXTRA_COLOR= C_JOKER\n", &CellRecord::extraColour, C_JOKER},
        {"EXTRA_OUT= 3,4\n", &CellRecord::exitX, 240},
        {"EXTRA_OUT= 3,4\n", &CellRecord::exitY, 320},
        {"GEM= G_TYPE3\n", &CellRecord::gemKind, 1202},
        {"GEM= G_TYPE9\n", &CellRecord::gemKind, 0},
        {"GEM_PLACE= P_LEFT\n", &CellRecord::gemPlace, P_LEFT},
        {"TRAPDOOR= TD_VERTICAL\n", &CellRecord::trapdoorKind, TD_VERTICAL},
        {"TRAPDOOR= TD_HORIZONTAL\n", &CellRecord::trapdoorMotion, TD_CLOSING},
        {"TRAPDOOR_PLACE= P_RIGHT\n", &CellRecord::trapdoorPlace, P_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new board for each case keeps a value written by one line from hiding the failure of
        // another.
        const ParsedMap map = Parse(std::string("FIELD= 2,1\n") + c.line);
        EXPECT_EQ(map.board[2][1].*c.field, c.expected);
    }
}

TEST(LevelMapParser, EveryCountKeyAppendsItsColourOrGemKind)
{
    // Listed in the order of the colour codes, since the check below expects C_RED + i.
    const char* colourKeys[] = {"RED", "GREEN", "BLUE", "YELLOW", "PINK", "SILVER", "JOKER"};
    std::string text;
    for (const char* colour : colourKeys)
        text += std::string("BALL_COUNT_") + colour + "= 2\n";
    for (int type = 1; type <= 8; ++type)
        text += "GEM_COUNT_TYPE" + std::to_string(type) + "= 1\n";
    const ParsedMap map = Parse(text);
    ASSERT_EQ(map.supply.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(map.supply[i].colour, C_RED + i) << colourKeys[i];
    ASSERT_EQ(map.gemCounts.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(map.gemCounts[i].kind, G_TYPE1 + i);
}

TEST(LevelMapParser, EveryNameOfEachVocabularyGivesItsCode)
{
    struct Name {
        std::string key, name;
        int CellRecord::*field;
        int code;
    };
    std::vector<Name> names = {
        {"TYPE", "D_OFF", &CellRecord::ground, D_OFF},
        {"EXTRA", "E_SPRING", &CellRecord::extraKind, E_SPRING},
        {"EXTRA", "E_BOMB", &CellRecord::extraKind, E_BOMB},
        {"EXTRA", "E_DIRECTION", &CellRecord::extraKind, E_DIRECTION},
        {"EXTRA", "E_TELEPORT", &CellRecord::extraKind, E_TELEPORT},
        {"EXTRA", "E_GRAVITRON", &CellRecord::extraKind, E_GRAVITRON},
        {"EXTRA", "E_ALLOW", &CellRecord::extraKind, E_ALLOW},
        {"EXTRA", "E_PAINT", &CellRecord::extraKind, E_PAINT},
        {"TRAPDOOR", "TD_HORIZONTAL", &CellRecord::trapdoorKind, TD_HORIZONTAL},
        {"TRAPDOOR", "TD_VERTICAL", &CellRecord::trapdoorKind, TD_VERTICAL},
    };
    // The order is that of the track codes from ST_RIGHT_LEFT upwards; moving a name would make
    // the test expect the wrong code.
    const char* tracks[] = {"ST_RIGHT_LEFT",         "ST_RIGHT_DOWN",    "ST_UP_RIGHT",    "ST_UP_DOWN",
                            "ST_UP_RIGHT_DOWN_LEFT", "ST_UP_RIGHT_LEFT", "ST_UP_LEFT",     "ST_RIGHT_DOWN_LEFT",
                            "ST_DOWN_LEFT",          "ST_UP_RIGHT_DOWN", "ST_UP_DOWN_LEFT"};
    for (int i = 0; i < 11; ++i)
        names.push_back({"TYPE", tracks[i], &CellRecord::ground, ST_RIGHT_LEFT + i});
    // A block's code is the base of its size plus its number, so PH_2X3_16 is 870 + 16 = 886.
    const struct {
        const char* size;
        int count, base;
    } blocks[] = {{"1X1", 32, 800}, {"1X2", 4, 840}, {"2X2", 13, 850}, {"2X3", 16, 870}, {"3X2", 8, 890}};
    for (const auto& group : blocks)
        for (int n = 1; n <= group.count; ++n) {
            // Block numbers always have two digits in a map, hence the leading zero below 10.
            const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
            const std::string name = std::string("PH_") + group.size + "_" + number;
            names.push_back({"TYPE", name, &CellRecord::ground, group.base + n});
        }
    // The ninth 3X2 block breaks the rule: 890 + 9 would be 899, but its code is 900. That is why
    // the table above stops at 8 for this size.
    names.push_back({"TYPE", "PH_3X2_09", &CellRecord::ground, 900});
    names.push_back({"TYPE", "PH_4X4_01", &CellRecord::ground, 901});
    const char* colours[] = {"C_RED", "C_GREEN", "C_BLUE", "C_YELLOW", "C_PINK", "C_SILVER", "C_JOKER"};
    // A colour name has the same code under all three keys.
    for (int i = 0; i < 7; ++i) {
        names.push_back({"STONE_COLOR", colours[i], &CellRecord::stoneColour, C_RED + i});
        names.push_back({"DISC_COLOR", colours[i], &CellRecord::discColour, C_RED + i});
        names.push_back({"EXTRA_COLOR", colours[i], &CellRecord::extraColour, C_RED + i});
    }
    const char* directions[] = {"D_UP", "D_RIGHT", "D_DOWN", "D_LEFT"};
    const char* places[] = {"P_UP", "P_RIGHT", "P_DOWN", "P_LEFT"};
    for (int i = 0; i < 4; ++i) {
        names.push_back({"EXTRA_DIRECTION", directions[i], &CellRecord::extraDirection, D_UP + i});
        names.push_back({"EXTRA_PLACE", places[i], &CellRecord::extraPlace, P_UP + i});
        names.push_back({"GEM_PLACE", places[i], &CellRecord::gemPlace, P_UP + i});
        names.push_back({"TRAPDOOR_PLACE", places[i], &CellRecord::trapdoorPlace, P_UP + i});
    }
    for (int i = 0; i < 8; ++i)
        names.push_back({"GEM", "G_TYPE" + std::to_string(i + 1), &CellRecord::gemKind, G_TYPE1 + i});

    // Guards against a shortened table: 10 single names, 11 tracks, 73 regular blocks plus the 2
    // special ones, 7 colours under 3 keys, 4 sides under 4 keys and 8 gems.
    ASSERT_EQ(names.size(), 10u + 11u + 75u + 21u + 16u + 8u);
    for (const Name& entry : names) {
        SCOPED_TRACE(entry.key + "= " + entry.name);
        const ParsedMap map = Parse("FIELD= 6,4\n" + entry.key + "= " + entry.name + "\n");
        EXPECT_EQ(map.board[6][4].*entry.field, entry.code);
    }
}

TEST(LevelMapParser, UnknownNamesClearSomeFieldsAndLeaveOthers)
{
    // Extra and gem fields first get a valid name and then an unknown one, which tells a kept
    // value from a cleared one.
    const ParsedMap map = Parse(
        "FIELD= 1,1\nEXTRA= E_BOMB\nEXTRA= E_NOTHING\nEXTRA_PLACE= P_UP\nEXTRA_PLACE= P_MIDDLE\n"
        "EXTRA_DIRECTION= D_UP\nEXTRA_DIRECTION= D_AROUND\nGEM= G_TYPE2\nGEM= GEM\nGEM_PLACE= P_UP\nGEM_PLACE= X\n"
        "TRAPDOOR_PLACE= P_UP\nTRAPDOOR= TD_DIAGONAL\n");
    const CellRecord& cell = map.board[1][1];
    EXPECT_EQ(cell.extraKind, E_BOMB);
    EXPECT_EQ(cell.extraPlace, P_UP);
    EXPECT_EQ(cell.extraDirection, D_UP);
    // An unknown gem or gem place erases what was there, unlike the extra's fields above, which
    // keep their last valid value.
    EXPECT_EQ(cell.gemKind, 0);
    EXPECT_EQ(cell.gemPlace, 0);
    EXPECT_EQ(cell.trapdoorKind, 0);
    // The motion is set even though the trapdoor's kind was not recognised.
    EXPECT_EQ(cell.trapdoorMotion, TD_CLOSING);
    EXPECT_EQ(cell.trapdoorPlace, P_UP);
}

TEST(LevelMapParser, ANameEndsAtItsFirstZeroByte)
{
    using namespace std::string_literals;
    // The s suffix makes a std::string of the full length; a plain literal would end at its first
    // zero byte. What follows the zero is skipped up to the line end, so the next line is still
    // read properly.
    const ParsedMap map = Parse("FIELD= 2,1\nTYPE= D_OFF\0ST\nGEM= G_TYPE2\0\nEXTRA= E_BOMB\0\0\n"s);
    EXPECT_EQ(map.board[2][1].ground, D_OFF);
    EXPECT_EQ(map.board[2][1].gemKind, G_TYPE1 + 1);
    EXPECT_EQ(map.board[2][1].extraKind, E_BOMB);
}

TEST(LevelMapParser, FieldSelectsTheCellWithAnySeparatorAndGivesItsCorner)
{
    const ParsedMap map = Parse("FIELD= 7;5\nTYPE= D_OFF\nFIELD= 2,1\nDISC_COLOR= C_BLUE\n");
    // The corner is the cell index times 80: 7 gives 560 and 5 gives 400.
    EXPECT_EQ(map.board[7][5].x, 560);
    EXPECT_EQ(map.board[7][5].y, 400);
    EXPECT_EQ(map.board[7][5].ground, D_OFF);
    EXPECT_EQ(map.board[2][1].x, 160);
    EXPECT_EQ(map.board[2][1].discColour, C_BLUE);
    // The corner is written when FIELD selects a cell, so one that is never selected keeps 0.
    EXPECT_EQ(map.board[3][3].x, 0);
}

TEST(LevelMapParser, CellKeysBeforeAnyFieldGoToTheTopLeftCell)
{
    const ParsedMap map = Parse("TYPE= ST_UP_DOWN\n");
    // Column 0, row 0 is the selection the parser starts with.
    EXPECT_EQ(map.board[0][0].ground, ST_UP_DOWN);
}

TEST(LevelMapParser, AnUnknownLineLeavesTheRestOfTheMapUnread)
{
    const ParsedMap map = Parse("BALL_COUNT_RED= 4\nBALL_COUNT_BROWN= 4\nBALL_COUNT_BLUE= 4\n");
    // The blue line is valid but comes after the unknown one, so it is never applied; what was
    // read before stays.
    ASSERT_EQ(map.supply.size(), 1u);
    EXPECT_EQ(map.supply[0].colour, C_RED);
}

TEST(LevelMapParser, ACarriageReturnBeforeTheLineEndSpoilsEveryLaterLine)
{
    // Map lines must end in a bare newline. Here the TYPE line after the carriage return has no
    // effect.
    const ParsedMap map = Parse("FIELD= 1,1\r\nTYPE= D_OFF\n");
    EXPECT_EQ(map.board[1][1].ground, 0);
}

TEST(LevelMapParser, AFieldOutsideTheBoardIgnoresTheCellKeysUntilTheNextValidField)
{
    const ParsedMap map =
        Parse("FIELD= 8,0\nTYPE= D_OFF\nFIELD= 0,6\nTYPE= D_OFF\nFIELD= x,1\nTYPE= D_OFF\nBALL_COUNT_RED= 2\n"
              "FIELD= 1,1\nTYPE= ST_UP_DOWN\n");
    // The whole board is searched, since a key after a bad FIELD must not land in the previously
    // selected cell or the top left one either.
    for (const auto& column : map.board)
        for (const CellRecord& cell : column)
            EXPECT_NE(cell.ground, D_OFF);
    EXPECT_EQ(map.board[1][1].ground, ST_UP_DOWN);
    ASSERT_EQ(map.supply.size(), 1u);
}

TEST(LevelMapParser, NumbersReadEveryByteAsADigitAndSaturate)
{
    const ParsedMap map = Parse("GEM_COUNT_TYPE1= 1:\nGEM_COUNT_TYPE2= 99999999999999999999\nGEM_COUNT_TYPE3= \n");
    ASSERT_EQ(map.gemCounts.size(), 3u);
    EXPECT_EQ(map.gemCounts[0].count, 20);  // ':' is 58, read as digit 10
    // The value stops at the largest 32-bit int instead of wrapping round. A missing number, as on
    // the third line, reads as 0.
    EXPECT_EQ(map.gemCounts[1].count, 2147483647);
    EXPECT_EQ(map.gemCounts[2].count, 0);
}

TEST(LevelMapParser, BytesBelowTheDigitZeroNeverMakeACountNegative)
{
    // A damaged count line of twenty ')' once saturated at INT_MIN, and the deal then never ended.
    const ParsedMap map = Parse("BALL_COUNT_RED= " + std::string(20, ')') +
                                "\nGEM_COUNT_TYPE1= )\n"
                                "GEM_COUNT_TYPE2= 1)\nBALL_COUNT_BLUE= ))9\n");
    ASSERT_EQ(map.supply.size(), 2u);
    // The first ')' gives 0 * 10 - 7 = -7, which is raised to 0 before the next byte is read. The
    // twenty of them therefore never add up to a large negative value.
    EXPECT_EQ(map.supply[0].count, 0);
    EXPECT_EQ(map.supply[1].count, 9);  // below zero stops at 0, and the digits after it count on
    ASSERT_EQ(map.gemCounts.size(), 2u);
    EXPECT_EQ(map.gemCounts[0].count, 0);
    EXPECT_EQ(map.gemCounts[1].count, 3);  // ')' is 41, read as digit -7
}

TEST(LevelMapParser, MarbleCountsAreCappedSoTheQueueStaysBounded)
{
    std::string text = "BALL_COUNT_RED= 99999999999\n";
    for (int i = 0; i < 20; ++i)
        text += "BALL_COUNT_BLUE= 0\n";
    const ParsedMap map = Parse(text);
    // Once the cap is used up, later marble lines add no entry, not even with a count of 0. This
    // bounds the length of the list as well as the number of marbles.
    ASSERT_EQ(map.supply.size(), 1u);
    EXPECT_EQ(map.supply[0].count, LevelMapParser::MAX_LEVEL_MARBLES);
}

TEST(LevelMapParser, AStretchLongerThanTheLineBufferEndsTheMap)
{
    // 5000 bytes without a line end exceed the buffer, both as a key and as a name. The rest is
    // dropped rather than read from the middle of the line.
    const ParsedMap longLine = Parse(std::string(5000, 'A') + "\nBALL_COUNT_RED= 1\n");
    EXPECT_TRUE(longLine.supply.empty());
    const ParsedMap longName = Parse("FIELD= 1,1\nTYPE= " + std::string(5000, 'B') + "\nBALL_COUNT_RED= 1\n");
    EXPECT_EQ(longName.board[1][1].ground, 0);
    EXPECT_TRUE(longName.supply.empty());
}

TEST(LevelMapParser, AValueCutByTheMapsEndStopsThere)
{
    const ParsedMap number = Parse("BALL_COUNT_RED= 12");
    ASSERT_EQ(number.supply.size(), 1u);
    EXPECT_EQ(number.supply[0].count, 12);
    const ParsedMap field = Parse("FIELD= 3,");
    // The row is missing, so the cell is not selected; otherwise its corner would be 240.
    EXPECT_EQ(field.board[3][0].x, 0);
    const ParsedMap name = Parse("FIELD= 1,1\nTYPE= D_OFF");
    EXPECT_EQ(name.board[1][1].ground, D_OFF);
    // Running out of bytes within a line is an ordinary end, not a failed read.
    EXPECT_TRUE(name.complete);
}

TEST(LevelMapParser, AFailedReadEndsTheParseAndIsReported)
{
    const std::string text = "BALL_COUNT_RED= 1\nBALL_COUNT_BLUE= 1\n";
    // The first line takes 18 bytes, numbered 0 to 17, so the read at 20 fails inside the second
    // key. The red entry is already stored and stays, while the return value reports the failure.
    const ParsedMap map = Parse(text, 20);
    EXPECT_FALSE(map.complete);
    ASSERT_EQ(map.supply.size(), 1u);
}
