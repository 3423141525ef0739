#pragma once
// Which member of "Resources/demo640x480.vfs" holds which picture of the graphics bank: the discs,
// extras, stones and obstacle blocks by code and colour, and the first file of every animation.

#include "model/ElementCodes.h"
#include "os/WinTypes.h"

struct DiscRow {
    int colour;
    const WCHAR* path;
};

// Entry i of the bank's disc list gets row i; gold is the last.
inline constexpr DiscRow DISC_ROWS[] = {
    {C_RED, L"/elements/disc/tarcsa_red.png"},   {C_GREEN, L"/elements/disc/tarcsa_green.png"},
    {C_BLUE, L"/elements/disc/tarcsa_blue.png"}, {C_YELLOW, L"/elements/disc/tarcsa_yellow.png"},
    {C_PINK, L"/elements/disc/tarcsa_pink.png"}, {C_SILVER, L"/elements/disc/tarcsa_silver.png"},
    {C_GOLD, L"/elements/disc/tarcsa_gold.png"},
};

struct ExtraRow {
    int kind;
    int colour;  // 0: any colour
    const WCHAR* path;
};

// Looked up in this order, so the gates' order (yellow before blue) is kept as it stands.
inline constexpr ExtraRow EXTRA_ROWS[] = {
    {E_SPRING, 0, L"/elements/extra/extra_rugo.png"},
    {E_BOMB, 0, L"/elements/extra/extra_bomba.png"},
    {E_DIRECTION, 0, L"/elements/extra/extra_iranyito.png"},
    {E_TELEPORT, 0, L"/elements/extra/extra_teleport.png"},
    {E_ALLOW, C_RED, L"/elements/extra/extra_engedRed.png"},
    {E_ALLOW, C_GREEN, L"/elements/extra/extra_engedGre.png"},
    {E_ALLOW, C_YELLOW, L"/elements/extra/extra_engedYel.png"},
    {E_ALLOW, C_BLUE, L"/elements/extra/extra_engedBlue.png"},
    {E_ALLOW, C_PINK, L"/elements/extra/extra_engedPink.png"},
    {E_ALLOW, C_SILVER, L"/elements/extra/extra_engedSilver.png"},
    {E_PAINT, C_RED, L"/elements/extra/extra_fest_red.png"},
    {E_PAINT, C_GREEN, L"/elements/extra/extra_fest_green.png"},
    {E_PAINT, C_BLUE, L"/elements/extra/extra_fest_blue.png"},
    {E_PAINT, C_YELLOW, L"/elements/extra/extra_fest_yellow.png"},
    {E_PAINT, C_PINK, L"/elements/extra/extra_fest_pink.png"},
    {E_PAINT, C_SILVER, L"/elements/extra/extra_fest_silver.png"},
    {E_GRAVITRON, 0, L"/elements/extra/extra_gravitron.png"},
};

struct ColourWord {
    int colour;
    const WCHAR* word;
};

// The stones come colour by colour, each with the eleven track pieces: "/elements/stone/ko_" word
// (piece - 99) ".png".
inline constexpr ColourWord STONE_COLOURS[] = {
    {C_RED, L"red"},       {C_GREEN, L"green"}, {C_BLUE, L"blue"},
    {C_YELLOW, L"yellow"}, {C_PINK, L"pink"},   {C_SILVER, L"silver"},
};

// The codes of the obstacle blocks run from 801 to 901 with gaps; each block's member is named after
// its size and its number within its size group: "/elements/ph/PH_2x3_08.png".
inline constexpr int FIRST_BLOCK_CODE = 801;
inline constexpr int LAST_BLOCK_CODE = 901;

// An animation loaded from numbered files: the first file's name with the two digits before
// ".png" replaced by first to last in turn.
struct FrameRun {
    const WCHAR* firstFile;
    int first;
    int last;
};

inline constexpr FrameRun EGG_FRAMES{L"/particle/pete/pete_01.png", 1, 17};
inline constexpr FrameRun TIMEOUT_EXPLOSION_FRAMES{L"/particle/timeout/expl_0000.png", 0, 7};
inline constexpr FrameRun EMERGING_PIECE_FRAMES{L"/particle/quoral_out/quoral_out_01.png", 1, 13};
inline constexpr FrameRun GEM_EFFECT_FRAMES{L"/particle/GEM_effect/gem_effect_01.png", 1, 16};
inline constexpr FrameRun EXPLOSION_FRAMES{L"/particle/explosion/expl64_01_0000.png", 0, 17};
inline constexpr FrameRun GRAVITRON_FRAMES{L"/particle/gravitron/gravitron_01.png", 1, 17};
inline constexpr FrameRun TELEPORT_FRAMES{L"/particle/teleport/teleport_01.png", 1, 17};
inline constexpr FrameRun TRAPDOOR_HORIZONTAL_FRAMES{L"/trapdoor/csapoA_fekvo_01.png", 1, 13};
inline constexpr FrameRun TRAPDOOR_VERTICAL_FRAMES{L"/trapdoor/csapoA_allo_01.png", 1, 13};

// G_TYPE1 to G_TYPE8.
inline constexpr FrameRun GEM_FRAMES[] = {
    {L"/dragakovek/1/ko1_01.png", 1, 15},   {L"/dragakovek/2/ko2v1_01.png", 1, 15},
    {L"/dragakovek/3/ko2v2_01.png", 1, 15}, {L"/dragakovek/4/ko2v3_01.png", 1, 15},
    {L"/dragakovek/5/ko2v4_01.png", 1, 15}, {L"/dragakovek/6/ko3v1_01.png", 1, 15},
    {L"/dragakovek/7/ko3v2_01.png", 1, 15}, {L"/dragakovek/8/ko3v3_01.png", 1, 15},
};

// C_RED to C_SILVER.
inline constexpr FrameRun PAINT_BLOT_FRAMES[] = {
    {L"/particle/painting/red/red_paca_01.png", 1, 16},   {L"/particle/painting/green/green_paca_01.png", 1, 16},
    {L"/particle/painting/blue/blue_paca_01.png", 1, 16}, {L"/particle/painting/yellow/yello_paca_01.png", 1, 16},
    {L"/particle/painting/pink/pink_paca_01.png", 1, 16}, {L"/particle/painting/silver/grey_paca_01.png", 1, 16},
};

// The marble of each colour C_RED to C_JOKER rolling down (SPRITES_DOWN) and sideways
// (SPRITES_SIDE); the mask is the alpha of the first file.
struct MarbleRow {
    int colour;
    FrameRun down;
    FrameRun side;
};

inline constexpr MarbleRow MARBLE_ROWS[] = {
    {C_RED, {L"/balls/red le/ball27_red_lef_01.png", 1, 25}, {L"/balls/red oldal/ball27_red_old_01.png", 1, 25}},
    {C_GREEN, {L"/balls/green le/Ball_green_le01.png", 1, 25}, {L"/balls/green oldal/Ball_green_oldal01.png", 1, 25}},
    {C_BLUE, {L"/balls/blue le/ball27_blue_lef_01.png", 1, 25}, {L"/balls/blue oldal/ball27_blue_old_01.png", 1, 25}},
    {C_YELLOW,
     {L"/balls/yellow le/Ball_yellow_le01.png", 1, 25},
     {L"/balls/yellow oldal/Ball_yellow_oldal01.png", 1, 25}},
    {C_PINK, {L"/balls/pink le/ball27_pink_lef_01.png", 1, 25}, {L"/balls/pink oldal/ball27_pink_old_01.png", 1, 25}},
    {C_SILVER, {L"/balls/ezust le/Ball_ezust_le01.png", 1, 25}, {L"/balls/ezust oldal/Ball_ezust_oldal01.png", 1, 25}},
    {C_JOKER, {L"/balls/joker le/Ball_joker_le01.png", 1, 25}, {L"/balls/joker oldal/Ball_joker_oldal01.png", 1, 25}},
};
