/*
 * Sorts plain int codes into families by range tests, and turns a placement code into a box or
 * centre point in pixels from the cell's corner. Nothing here keeps state: the answers come from
 * constant tables and comparisons. Side queries go through TrackSides, and placement queries go
 * through PlaceIndex, so both tables of a size must keep the same row order. The tests rely on the
 * numeric order of the constants in the header.
 */
#include "model/ElementCodes.h"

namespace {

// Open sides of the track pieces 100 to 110.
struct OpenSides {
    bool up, right, down, left;
};

// Row n belongs to code 100 + n, so the rows must follow the numbering of the ST_ codes; 102 reads
// row 2, open up and right.
constexpr OpenSides TRACK_SIDES[] = {
    {false, true, false, true},  // ST_RIGHT_LEFT
    {false, true, true, false},  // ST_RIGHT_DOWN
    {true, true, false, false},  // ST_UP_RIGHT
    {true, false, true, false},  // ST_UP_DOWN
    {true, true, true, true},    // ST_UP_RIGHT_DOWN_LEFT
    {true, true, false, true},   // ST_UP_RIGHT_LEFT
    {true, false, false, true},  // ST_UP_LEFT
    {false, true, true, true},   // ST_RIGHT_DOWN_LEFT
    {false, false, true, true},  // ST_DOWN_LEFT
    {true, true, true, false},   // ST_UP_RIGHT_DOWN
    {true, false, true, true},   // ST_UP_DOWN_LEFT
};

// The range test guards the table index. Any other code, a disc's included, comes back closed on
// all four sides.
OpenSides TrackSides(int ground)
{
    if (!IsTrackPiece(ground))
        return {false, false, false, false};
    return TRACK_SIDES[ground - ST_RIGHT_LEFT];
}

struct Box {
    int x1, y1, x2, y2;
};

// Indexed by placement: up, right, down, left, centre.
constexpr Box EXTRA_BOXES[] = {{23, 1, 57, 36}, {44, 23, 79, 57}, {23, 44, 57, 79}, {1, 23, 34, 57}, {23, 23, 57, 57}};
struct Point {
    int x, y;
};

constexpr Point EXTRA_CENTRES[] = {{40, 17}, {63, 40}, {40, 63}, {17, 40}, {40, 40}};
constexpr Box SMALL_BOXES[] = {{27, 0, 53, 27}, {53, 27, 80, 53}, {27, 53, 53, 80}, {0, 27, 27, 53}, {27, 27, 53, 53}};
constexpr Point SMALL_CENTRES[] = {{40, 13}, {67, 40}, {40, 67}, {13, 40}, {40, 40}};

// Maps 1300 to 1303 onto rows 0 to 3. Any other value, 0 included, takes row 4, the centre, so the
// index stays within the five rows.
int PlaceIndex(int place)
{
    if (place >= P_UP && place <= P_LEFT)
        return place - P_UP;
    return 4;
}

void ReadBox(const Box* table, int place, int& x1, int& y1, int& x2, int& y2)
{
    const Box& box = table[PlaceIndex(place)];
    x1 = box.x1;
    y1 = box.y1;
    x2 = box.x2;
    y2 = box.y2;
}

void ReadCentre(const Point* table, int place, int& x, int& y)
{
    const Point& centre = table[PlaceIndex(place)];
    x = centre.x;
    y = centre.y;
}

}  // namespace

bool IsDisc(int code) { return code >= D_OFF && code <= D_OK; }

bool IsTrackPiece(int code) { return code >= ST_RIGHT_LEFT && code <= ST_UP_DOWN_LEFT; }

// Width alone decides, which works because BlockWidth and BlockHeight accept the same codes; a new
// code must go into both.
bool IsObstacleBlock(int code) { return BlockWidth(code) > 0; }

bool IsGem(int code) { return code >= G_TYPE1 && code <= G_TYPE8; }

// Gold, brown and white (407 to 409) lie past the joker and are refused.
bool IsMarbleColour(int code) { return code >= C_RED && code <= C_JOKER; }

int BlockWidth(int code)
{
    if ((code >= 801 && code <= 832) || (code >= 841 && code <= 844))
        return 1;
    if ((code >= 851 && code <= 863) || (code >= 871 && code <= 886))
        return 2;
    if ((code >= 891 && code <= 898) || code == 900)
        return 3;
    if (code == 901)
        return 4;
    return 0;
}

// Grouped differently from the widths: 841 is 1 wide and 2 high, 871 is 2 wide and 3 high.
int BlockHeight(int code)
{
    if (code >= 801 && code <= 832)
        return 1;
    if ((code >= 841 && code <= 844) || (code >= 851 && code <= 863) || (code >= 891 && code <= 898) || code == 900)
        return 2;
    if (code >= 871 && code <= 886)
        return 3;
    if (code == 901)
        return 4;
    return 0;
}

int OppositeDirection(int direction)
{
    switch (direction) {
    case D_UP: return D_DOWN;
    case D_DOWN: return D_UP;
    case D_RIGHT: return D_LEFT;
    case D_LEFT: return D_RIGHT;
    default: return 0;
    }
}

bool OpensUp(int ground) { return IsDisc(ground) || TrackSides(ground).up; }
bool OpensRight(int ground) { return IsDisc(ground) || TrackSides(ground).right; }
bool OpensDown(int ground) { return IsDisc(ground) || TrackSides(ground).down; }
bool OpensLeft(int ground) { return IsDisc(ground) || TrackSides(ground).left; }

// Without the IsDisc test, code 601 is closed here but open in OpensUp.
bool TrackOpensUp(int ground) { return TrackSides(ground).up; }
bool TrackOpensRight(int ground) { return TrackSides(ground).right; }
bool TrackOpensDown(int ground) { return TrackSides(ground).down; }
bool TrackOpensLeft(int ground) { return TrackSides(ground).left; }

void ExtraHitBox(int place, int& x1, int& y1, int& x2, int& y2) { ReadBox(EXTRA_BOXES, place, x1, y1, x2, y2); }
void ExtraCentre(int place, int& x, int& y) { ReadCentre(EXTRA_CENTRES, place, x, y); }
void TrapdoorHitBox(int place, int& x1, int& y1, int& x2, int& y2) { ReadBox(SMALL_BOXES, place, x1, y1, x2, y2); }
void GemHitBox(int place, int& x1, int& y1, int& x2, int& y2) { ReadBox(SMALL_BOXES, place, x1, y1, x2, y2); }
void TrapdoorCentre(int place, int& x, int& y) { ReadCentre(SMALL_CENTRES, place, x, y); }
void GemCentre(int place, int& x, int& y) { ReadCentre(SMALL_CENTRES, place, x, y); }

// An exact half goes down: 2.5 gives 2 and 2.6 gives 3. The cast drops the fraction toward zero,
// so a negative value never gets the extra step: -1.7 gives -1.
int RoundToInt(double value)
{
    const int truncated = static_cast<int>(value);
    if (value - truncated > 0.5)
        return truncated + 1;
    return truncated;
}
