/*
 * Translates the names in a level map into element codes. Grounds, colours and places are looked
 * up in tables by exact, case-sensitive comparison, while obstacle blocks and gems are computed
 * from the digits in their names. A ground name that the table does not know is tried as an
 * obstacle block.
 */
#include "model/MapNames.h"

#include "model/ElementCodes.h"

#include <cstddef>

namespace {

struct NamedCode {
    const char* name;
    int code;
};

int Lookup(const NamedCode* table, size_t size, const std::string& name)
{
    for (size_t i = 0; i < size; ++i)
        if (name == table[i].name)
            return table[i].code;
    return 0;
}

// Takes the length from the array type, so a table can grow without a count to keep in step.
template <size_t N>
int Lookup(const NamedCode (&table)[N], const std::string& name)
{
    return Lookup(table, N, name);
}

constexpr NamedCode GROUND_NAMES[] = {
    {"D_OFF", D_OFF},
    {"ST_RIGHT_LEFT", ST_RIGHT_LEFT},
    {"ST_RIGHT_DOWN", ST_RIGHT_DOWN},
    {"ST_UP_RIGHT", ST_UP_RIGHT},
    {"ST_UP_DOWN", ST_UP_DOWN},
    {"ST_UP_RIGHT_DOWN_LEFT", ST_UP_RIGHT_DOWN_LEFT},
    {"ST_UP_RIGHT_LEFT", ST_UP_RIGHT_LEFT},
    {"ST_UP_LEFT", ST_UP_LEFT},
    {"ST_RIGHT_DOWN_LEFT", ST_RIGHT_DOWN_LEFT},
    {"ST_DOWN_LEFT", ST_DOWN_LEFT},
    {"ST_UP_RIGHT_DOWN", ST_UP_RIGHT_DOWN},
    {"ST_UP_DOWN_LEFT", ST_UP_DOWN_LEFT},
};

constexpr NamedCode COLOUR_NAMES[] = {
    {"C_RED", C_RED},   {"C_GREEN", C_GREEN},   {"C_BLUE", C_BLUE},   {"C_YELLOW", C_YELLOW},
    {"C_PINK", C_PINK}, {"C_SILVER", C_SILVER}, {"C_JOKER", C_JOKER},
};

constexpr NamedCode PLACE_NAMES[] = {{"P_UP", P_UP}, {"P_RIGHT", P_RIGHT}, {"P_DOWN", P_DOWN}, {"P_LEFT", P_LEFT}};

// Obstacle-block groups: "PH_<width>X<height>_<number>" is the group's base plus the number.
struct BlockGroup {
    // The size is kept as digit characters, to compare directly with the name; last is the group's
    // highest number.
    char width, height;
    int base, last;
};

// The groups' code ranges do not overlap, so a code identifies both size and number.
constexpr BlockGroup BLOCK_GROUPS[] = {{'1', '1', 800, 32}, {'1', '2', 840, 4}, {'2', '2', 850, 13},
                                       {'2', '3', 870, 16}, {'3', '2', 890, 9}, {'4', '4', 900, 1}};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ObstacleBlockFromName(const std::string& name)
{
    // Fixed length and positions: "PH_2X3_07" has its width at 3, its height at 5 and its number
    // at 7 and 8. The length test comes first, so the indexing stays inside the name.
    if (name.size() != 9 || name.compare(0, 3, "PH_") != 0 || name[4] != 'X' || name[6] != '_')
        return 0;
    if (!IsDigit(name[7]) || !IsDigit(name[8]))
        return 0;
    const int number = (name[7] - '0') * 10 + (name[8] - '0');
    for (const BlockGroup& group : BLOCK_GROUPS) {
        if (name[3] != group.width || name[5] != group.height)
            continue;
        // Each size has one group, so a number outside it is final. "PH_2X3_07" gives 870 + 7 =
        // 877, and "PH_2X3_17" gives 0.
        if (number < 1 || number > group.last)
            return 0;
        // The 3X2 blocks therefore use 891 to 898 and then 900, which is why the 4X4 block has
        // 901.
        if (group.base == 890 && number == 9)
            return 900;  // 899 is no block
        if (group.base == 900)
            return 901;
        return group.base + number;
    }
    return 0;
}

}  // namespace

int PieceTypeFromName(const std::string& name)
{
    const int ground = Lookup(GROUND_NAMES, name);
    if (ground != 0)
        return ground;
    return ObstacleBlockFromName(name);
}

int ColourFromName(const std::string& name) { return Lookup(COLOUR_NAMES, name); }

int PlaceFromName(const std::string& name) { return Lookup(PLACE_NAMES, name); }

int GemFromName(const std::string& name)
{
    if (name.size() != 7 || name.compare(0, 6, "G_TYPE") != 0)
        return 0;
    if (name[6] < '1' || name[6] > '8')
        return 0;
    // Relies on the eight gem codes being consecutive: "G_TYPE3" gives G_TYPE1 + 2.
    return G_TYPE1 + (name[6] - '1');
}
