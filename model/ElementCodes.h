#pragma once
// The code families of the board and its marbles, and the small pure helpers that classify them,
// open a cell's sides and place an element inside its cell. Every code is a plain int; the families
// use disjoint ranges, so one field can hold a track piece, a disc or an obstacle block.

// Board geometry.
constexpr int BOARD_COLUMNS = 8;
constexpr int BOARD_ROWS = 6;
constexpr int CELL_SIZE = 80;
constexpr int BALL_SIZE = 27;
constexpr int RAIL_COLUMNS = 6;

// Top-level state of the program, held by the level controller.
constexpr int STATE_INTRO = 50;
constexpr int STATE_MENU = 51;
constexpr int STATE_PLAYING = 52;
constexpr int STATE_SCORE_TABLE = 53;
constexpr int STATE_HELP = 54;
constexpr int STATE_HELP_NEW_GAME = 55;

// Level indices: 0 to LAST_LEVEL are played; ALL_LEVELS_DONE once the last is won; -1 for no game.
constexpr int LAST_LEVEL = 65;
constexpr int ALL_LEVELS_DONE = 66;

// Track pieces, named by their open sides in the order up, right, down, left.
constexpr int ST_RIGHT_LEFT = 100;
constexpr int ST_RIGHT_DOWN = 101;
constexpr int ST_UP_RIGHT = 102;
constexpr int ST_UP_DOWN = 103;
constexpr int ST_UP_RIGHT_DOWN_LEFT = 104;
constexpr int ST_UP_RIGHT_LEFT = 105;
constexpr int ST_UP_LEFT = 106;
constexpr int ST_RIGHT_DOWN_LEFT = 107;
constexpr int ST_DOWN_LEFT = 108;
constexpr int ST_UP_RIGHT_DOWN = 109;
constexpr int ST_UP_DOWN_LEFT = 110;

// Directions of travel; D_UP and D_DOWN also mark the rising and falling sense of fades.
constexpr int D_UP = 200;
constexpr int D_RIGHT = 201;
constexpr int D_DOWN = 202;
constexpr int D_LEFT = 203;

// Colours of marbles, stones, discs, gates and painters.
constexpr int C_RED = 400;
constexpr int C_GREEN = 401;
constexpr int C_BLUE = 402;
constexpr int C_YELLOW = 403;
constexpr int C_PINK = 404;
constexpr int C_SILVER = 405;
constexpr int C_JOKER = 406;
constexpr int C_GOLD = 407;
constexpr int C_BROWN = 408;
constexpr int C_WHITE = 409;
constexpr int MARBLE_COLOURS = 7;  // C_RED to C_JOKER

// Disc states.
constexpr int D_OFF = 600;
constexpr int D_ON = 601;
constexpr int D_OK = 602;

// Entry locks of a marble committed to a disc.
constexpr int ENTRY_FREE = 0;
constexpr int ENTRY_LOCK_RISING = 700;
constexpr int ENTRY_LOCK_FALLING = 701;

// Extras placed on top of a cell's ground.
constexpr int E_SPRING = 1000;
constexpr int E_BOMB = 1010;
constexpr int E_DIRECTION = 1020;
constexpr int E_TELEPORT = 1030;
constexpr int E_ALLOW = 1040;
constexpr int E_PAINT = 1050;
constexpr int E_GRAVITRON = 1070;

// Trapdoors and the way they move.
constexpr int TD_VERTICAL = 1090;
constexpr int TD_HORIZONTAL = 1091;
constexpr int TD_OPENING = 1092;
constexpr int TD_CLOSING = 1093;

// Gem kinds.
constexpr int G_TYPE1 = 1200;
constexpr int G_TYPE8 = 1207;

// Where an extra, gem or trapdoor sits in its cell; any other value is the centre.
constexpr int P_UP = 1300;
constexpr int P_RIGHT = 1301;
constexpr int P_DOWN = 1302;
constexpr int P_LEFT = 1303;

// The two animation strips of every marble colour.
constexpr int SPRITES_SIDE = 2000;
constexpr int SPRITES_DOWN = 2001;

// Messages shown over the board.
constexpr int MSG_GAME_OVER = 5000;
constexpr int MSG_LEVEL_UP = 5001;
constexpr int MSG_LEVEL_FAILED = 5002;
constexpr int MSG_GAME_WON = 5003;
constexpr int MSG_NOT_ENOUGH_COLOURS = 5004;
constexpr int MSG_NOT_ENOUGH_MARBLES = 5005;

// How a message's opacity and wave change from draw to draw.
constexpr int EFFECT_WAVE = 6002;
constexpr int EFFECT_BLINK = 6003;
constexpr int EFFECT_FADE_OUT = 6004;
constexpr int EFFECT_FADE_IN = 6005;

bool IsDisc(int code);
bool IsTrackPiece(int code);
bool IsObstacleBlock(int code);
bool IsGem(int code);
bool IsMarbleColour(int code);  // C_RED to C_JOKER
int BlockWidth(int code);
int BlockHeight(int code);
int OppositeDirection(int direction);

// Open sides: track pieces as their names say, and every disc.
bool OpensUp(int ground);
bool OpensRight(int ground);
bool OpensDown(int ground);
bool OpensLeft(int ground);

// The same for track pieces only.
bool TrackOpensUp(int ground);
bool TrackOpensRight(int ground);
bool TrackOpensDown(int ground);
bool TrackOpensLeft(int ground);

// Boxes and centres relative to the cell's top-left corner.
void ExtraHitBox(int place, int& x1, int& y1, int& x2, int& y2);
void ExtraCentre(int place, int& x, int& y);
void TrapdoorHitBox(int place, int& x1, int& y1, int& x2, int& y2);
void GemHitBox(int place, int& x1, int& y1, int& x2, int& y2);
void TrapdoorCentre(int place, int& x, int& y);
void GemCentre(int place, int& x, int& y);

// Truncates, then rounds up only when the part left over is above one half.
int RoundToInt(double value);
