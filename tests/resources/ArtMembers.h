#pragma once
// Every image member the game reads from "Resources/demo640x480.vfs", with the size its drawer
// needs and how it is loaded, enumerated from the members' name templates.

#include <cstdio>
#include <string>
#include <vector>

enum class ArtLoad {
    OwnAlpha,   // colour and the alpha channel of the same PNG: the PNG must have an alpha channel
    Opaque,     // a plain copy: every pixel is drawn, so none may be transparent
    Keyed,      // a plain copy that leaves out fully transparent pixels (the extras)
    ColourOnly  // colour only; the alpha, if any, is not read (marble frames after the first)
};

enum class ArtFit {
    Exact,   // exactly width x height
    AtMost,  // no larger than width x height
    AtLeast  // no smaller than width x height
};

struct ArtMember {
    std::string path;
    int width;
    int height;
    ArtLoad load;
    ArtFit fit;
};

inline std::string FrameName(std::string first, int n)
{
    const size_t dot = first.size() - 4;
    first[dot - 2] = static_cast<char>('0' + n / 10);
    first[dot - 1] = static_cast<char>('0' + n % 10);
    return first;
}

inline std::vector<ArtMember> ExpectedArtMembers()
{
    std::vector<ArtMember> m;
    auto add = [&](const std::string& path, int w, int h, ArtLoad load, ArtFit fit = ArtFit::Exact) {
        m.push_back({path, w, h, load, fit});
    };
    auto frames = [&](const std::string& first, int from, int to, int w, int h) {
        for (int n = from; n <= to; ++n)
            add(FrameName(first, n), w, h, ArtLoad::OwnAlpha);
    };
    const char* colours[] = {"red", "green", "blue", "yellow", "pink", "silver"};

    // Stage 1: discs, extras, the rail strips, the marble shadow.
    for (const char* c : colours)
        add(std::string("/elements/disc/tarcsa_") + c + ".png", 80, 80, ArtLoad::OwnAlpha);
    add("/elements/disc/tarcsa_gold.png", 80, 80, ArtLoad::OwnAlpha);
    for (const char* e :
         {"rugo", "bomba", "iranyito", "teleport", "engedRed", "engedGre", "engedYel", "engedBlue", "engedPink",
          "engedSilver", "fest_red", "fest_green", "fest_blue", "fest_yellow", "fest_pink", "fest_silver", "gravitron"})
        add(std::string("/elements/extra/extra_") + e + ".png", 86, 86, ArtLoad::Keyed);
    add("/elements/tarcsa_alap.png", 80, 80, ArtLoad::Opaque);
    add("/elements/ballstart.png", 480, 55, ArtLoad::Opaque);
    add("/elements/timebar.png", 480, 25, ArtLoad::Opaque);
    add("/elements/timebar_test.png", 214, 15, ArtLoad::Opaque, ArtFit::AtLeast);
    add("/balls/golyo_shadow_2.png", 27, 27, ArtLoad::OwnAlpha);

    // Stage 2: the egg, the rail explosion, the extra shadow, the pieces.
    frames("/particle/pete/pete_01.png", 1, 17, 30, 30);
    frames("/particle/timeout/expl_0000.png", 0, 7, 64, 40);
    add("/elements/extra_arnyek.png", 47, 47, ArtLoad::OwnAlpha);
    add("/elements/quoralith.png", 32, 36, ArtLoad::OwnAlpha);
    add("/elements/quoralith_game.png", 30, 34, ArtLoad::OwnAlpha);
    frames("/particle/quoral_out/quoral_out_01.png", 1, 13, 80, 80);

    // Stage 3: the score table, the messages (centred, inside the repainted rows) and the hints.
    add("/scoretable/scoretable.png", 640, 480, ArtLoad::Opaque);
    add("/message/SelectLevelToPlay.png", 290, 40, ArtLoad::OwnAlpha, ArtFit::AtMost);
    for (const char* msg :
         {"game_over", "levelUp", "level_failed", "WInTheGame", "notEnoughColors", "notEnoughMarbles"})
        add(std::string("/message/") + msg + ".png", 480, 210, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/elements/clickme_direction.png", 72, 84, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/elements/clickme_disc.png", 80, 80, ArtLoad::OwnAlpha);

    // Stage 4: the stones; stage 5: the obstacle blocks, 80 pixels a cell.
    for (const char* c : colours)
        for (int n = 1; n <= 11; ++n)
            add(std::string("/elements/stone/ko_") + c + std::to_string(n) + ".png", 80, 80, ArtLoad::Opaque);
    const struct {
        int wide, high, count;
    } blocks[] = {{1, 1, 32}, {1, 2, 4}, {2, 2, 13}, {2, 3, 16}, {3, 2, 9}, {4, 4, 1}};
    for (const auto& b : blocks) {
        for (int n = 1; n <= b.count; ++n) {
            char path[64];
            std::snprintf(path, sizeof path, "/elements/ph/PH_%dx%d_%02d.png", b.wide, b.high, n);
            add(path, 80 * b.wide, 80 * b.high, ArtLoad::Opaque);
        }
    }

    // Stage 6: the gem effect and the gems.
    frames("/particle/GEM_effect/gem_effect_01.png", 1, 16, 64, 64);
    for (const char* gem : {"/dragakovek/1/ko1_01.png", "/dragakovek/2/ko2v1_01.png", "/dragakovek/3/ko2v2_01.png",
                            "/dragakovek/4/ko2v3_01.png", "/dragakovek/5/ko2v4_01.png", "/dragakovek/6/ko3v1_01.png",
                            "/dragakovek/7/ko3v2_01.png", "/dragakovek/8/ko3v3_01.png"})
        frames(gem, 1, 15, 26, 26);

    // Stage 7: the marbles; the mask is the alpha of frame 01.
    auto marbles = [&](const std::string& first, int size) {
        add(first, size, size, ArtLoad::OwnAlpha);
        for (int n = 2; n <= 25; ++n)
            add(FrameName(first, n), size, size, ArtLoad::ColourOnly);
    };
    for (const char* c : {"red", "blue", "pink"}) {
        marbles(std::string("/balls/") + c + " le/ball27_" + c + "_lef_01.png", 27);
        marbles(std::string("/balls/") + c + " oldal/ball27_" + c + "_old_01.png", 27);
    }
    for (const char* c : {"green", "yellow", "ezust", "joker"}) {
        marbles(std::string("/balls/") + c + " le/Ball_" + c + "_le01.png", 27);
        marbles(std::string("/balls/") + c + " oldal/Ball_" + c + "_oldal01.png", 27);
    }

    // Stage 8: explosions, gravitron, teleport, paint blots, trapdoors.
    frames("/particle/explosion/expl64_01_0000.png", 0, 17, 64, 64);
    frames("/particle/gravitron/gravitron_01.png", 1, 17, 80, 80);
    frames("/particle/teleport/teleport_01.png", 1, 17, 80, 80);
    for (const char* blot : {"/particle/painting/red/red_paca_01.png", "/particle/painting/green/green_paca_01.png",
                             "/particle/painting/blue/blue_paca_01.png", "/particle/painting/yellow/yello_paca_01.png",
                             "/particle/painting/pink/pink_paca_01.png", "/particle/painting/silver/grey_paca_01.png"})
        frames(blot, 1, 16, 64, 64);
    frames("/trapdoor/csapoA_fekvo_01.png", 1, 13, 26, 26);
    frames("/trapdoor/csapoA_allo_01.png", 1, 13, 26, 26);
    add("/trapdoor/csapoA_alap.png", 26, 26, ArtLoad::OwnAlpha);

    // The fonts: each strip must hold its whole glyph table.
    add("/font/Brown18.png", 853, 27, ArtLoad::OwnAlpha, ArtFit::AtLeast);
    for (const char* font : {"/font/Green21.png", "/font/Yellow21.png", "/font/White21.png"})
        add(font, 885, 30, ArtLoad::OwnAlpha, ArtFit::AtLeast);

    // The menu.
    add("/menu/main_menu_alap.png", 640, 480, ArtLoad::Opaque);
    add("/menu/quoralithlogo.png", 568, 117, ArtLoad::OwnAlpha, ArtFit::AtMost);  // wave and all above y 130
    add("/menu/tindrellogo.png", 266, 51, ArtLoad::OwnAlpha, ArtFit::AtMost);     // sways; above the buttons
    add("/message/PleaseWaitLoadingGreen.png", 310, 60, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/message/PleaseWaitLoadingYellow.png", 310, 60, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/menu/Slider_a.png", 126, 40, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/menu/Slider_b.png", 126, 40, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/menu/Slider_triangle.png", 40, 20, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/menu/fullscreen_X.png", 24, 24, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/menu/enterurname.png", 640, 150, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/menu/entername_matrix.png", 460, 110, ArtLoad::OwnAlpha, ArtFit::AtLeast);
    add("/menu/PlayerAlap.png", 214, 317, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/menu/hallofFameAlap.png", 292, 312, ArtLoad::OwnAlpha, ArtFit::AtMost);
    for (const char* button : {"mm_newGame", "mm_continueGame", "mm_options", "mm_halloffame", "mm_exit",
                               "mg_steppingstones", "mg_freegame", "back", "mo_gamehelp", "mc_up", "mc_down"}) {
        add(std::string("/menu/") + button + "_a.png", 240, 50, ArtLoad::OwnAlpha, ArtFit::AtMost);
        add(std::string("/menu/") + button + "_b.png", 240, 50, ArtLoad::OwnAlpha, ArtFit::AtMost);
    }
    add("/menu/mg_freegame_d.png", 240, 50, ArtLoad::OwnAlpha, ArtFit::AtMost);
    for (const char* option : {"mo_music", "mo_sound"})
        add(std::string("/menu/") + option + ".png", 100, 50, ArtLoad::OwnAlpha, ArtFit::AtMost);
    for (const char* option : {"mo_shadows", "mo_specFX"})
        add(std::string("/menu/") + option + ".png", 240, 50, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/menu/ExistingPlayer.png", 440, 50, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/menu/Ravizuz_leftHand.png", 160, 200, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/menu/Ravizuz_rightHand.png", 160, 200, ArtLoad::OwnAlpha, ArtFit::AtMost);
    marbles("/menu/lefthandBall/ball64cyan_old_001.png", 64);
    marbles("/menu/rightHandBall/ball64red_old_001.png", 64);

    // The instructions and the start-up logos.
    add("/instructions/instructions_alap.png", 640, 480, ArtLoad::OwnAlpha);
    add("/instructions/instructionsNotShow.png", 300, 80, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/instructions/instructionsNON_x.png", 60, 60, ArtLoad::OwnAlpha, ArtFit::AtMost);
    add("/logo/tq7m.png", 640, 480, ArtLoad::Opaque);
    add("/logo/owlrise.png", 640, 480, ArtLoad::Opaque);
    add("/logo/tq7m_alfa.png", 640, 480, ArtLoad::Opaque);
    return m;
}
