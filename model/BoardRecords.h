#pragma once
// The plain records that hold the whole state of a game in progress: the cells of the board, the
// marbles on it and the small records of the queue, gems, falling marbles, teleports and hints.

#include "model/ElementCodes.h"

#include <cstdint>
#include <vector>

// A disc's completion countdown while the disc is not completing; a completion counts it down.
constexpr int RESTING_COUNTDOWN = 20;

// One cell of the board. Every field starts at the value that a cell reset gives it; the fields
// that the reset keeps from level to level start at 0.
struct CellRecord {
    int x = 0;
    int y = 0;
    int ground = 0;
    int stoneColour = 0;
    int emergeFrame = 0;
    int eggFrame = -1;
    int slotColour[4] = {0, 0, 0, 0};
    int slotAngle[4] = {0, 0, 0, 0};
    int slotFrame[4] = {0, 0, 0, 0};
    int slotSpriteSet[4] = {0, 0, 0, 0};
    int slotShakeX[4] = {0, 0, 0, 0};
    int slotShakeY[4] = {0, 0, 0, 0};
    int completionCountdown = RESTING_COUNTDOWN;
    uint8_t slotReserved[4] = {0, 0, 0, 0};
    int discAngle = 360;
    int discColour = 0;
    int mapDiscColour = 0;
    int pieceAlpha = -1;
    int completedAngle = 0;
    int idleTicks = 0;
    int glowTicks = -1;
    int extraKind = 0;
    int extraColour = 0;
    int extraDirection = 0;
    int exitX = -1;
    int exitY = -1;
    int bombFrame = -1;
    int painterFrame = -1;
    int teleportFrame = -1;
    int gravitronFrame = -1;
    int painterCooldown = -1;
    int extraPlace = 0;
    int arrowAngle = 0;
    int gemKind = 0;
    int gemPlace = 0;
    int gemHitFrame = -1;
    int trapdoorKind = 0;
    int trapdoorOpening = 0;
    int trapdoorMotion = 0;
    int trapdoorPlace = 0;
    int redrawCount = 1;
    char reachMark = ' ';
    int reachMask = 0;
};

// The board, indexed by column and then row.
using Board = CellRecord[BOARD_COLUMNS][BOARD_ROWS];

// A marble rolling on the board; x and y are the top-left corner of its 27-pixel image.
struct BallRecord {
    float x = 0.0f;
    float y = 0.0f;
    int direction = 0;
    int spriteAngle = 0;
    int colour = 0;
    int rollFrame = 0;
    int lockState = ENTRY_FREE;
    int lockTicks = 0;
    float speed = 1.0f;
    bool gateBounced = false;
    int spriteSet = SPRITES_SIDE;
    bool justTeleported = false;
};

// A marble inside a teleport; while in transit its x and y hold the destination cell's corner.
struct TransitRecord {
    BallRecord ball;
    int ticks = 0;
};

// A marble waiting in the launch queue along the top edge; entry 0 is the head.
struct QueuedBall {
    int x = 0;
    int y = 0;
    int colour = 0;
    int rollFrame = 0;
};

// A gem lying on the board at the corner of its cell.
struct GemRecord {
    int x = 0;
    int y = 0;
    int kind = 0;
    int sparkleFrame = 0;
    int age = 0;
    int lifetime = 0;
};

// A marble falling through an open trapdoor; life is also its zoom in percent.
struct FallingBall {
    float x = 0.0f;
    float y = 0.0f;
    int direction = 0;
    int spriteAngle = 0;
    int spriteSet = 0;
    int colour = 0;
    int rollFrame = 0;
    int life = 0;
};

// One colour of a level's marble supply.
struct ColourCount {
    int colour = 0;
    int count = 0;
};

// One gem kind that the level still wants.
struct GemCount {
    int kind = 0;
    int count = 0;
};

// A tap hint over a direction changer or an open disc.
struct HintMarker {
    int drawX = 0;
    int drawY = 0;
    int hitX = 0;
    int hitY = 0;
};

// The explosion of a marble that waited too long on the feed rail.
struct RailExplosion {
    int x = 0;
    int frame = -1;
};

using BallList = std::vector<BallRecord>;
using TransitList = std::vector<TransitRecord>;
using LaunchQueue = std::vector<QueuedBall>;
using GemList = std::vector<GemRecord>;
using FallingBallList = std::vector<FallingBall>;
using BallSupply = std::vector<ColourCount>;
using GemCountList = std::vector<GemCount>;
using HintList = std::vector<HintMarker>;

// The sound-event keys of one tick, in the order queued; each is a literal of the program.
using SoundCueList = std::vector<const wchar_t*>;
