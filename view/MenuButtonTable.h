/*
 * Holds the fixed starting data of the menu's buttons as one constant array, a row per button,
 * with the rows of every page in the same list. A row counts only together with its page: the five
 * back buttons all sit at 522, 430 and are told apart by page alone. Position in the array carries
 * meaning, so moving a row changes behaviour even though its contents stay the same.
 */
#pragma once
// The menu's buttons in table order: the order they are tried in and drawn in.

#include "os/WinTypes.h"
#include "view/MenuCodes.h"

// Rows are filled by position, so the field order must match the initialisers below; swapping two
// int fields would still compile and silently mix up their values.
struct MenuButtonRow {
    // Unique within the table, but not ascending (3028 and 3029 come before 3027), so an id can't
    // be turned into a row index.
    int id;
    int kind;
    int page;
    // Equal to page where acting opens no other page, as with the sliders, tick boxes, list arrows
    // and the exit button.
    int target;
    int x;
    int y;
    // The paths are string literals, which live as long as the program, so the raw pointers need
    // no owner.
    const WCHAR* imagePathA;
    // Repeats path A for the sliders, the tick boxes and BUTTON_EXISTING_PLAYER.
    const WCHAR* imagePathB;
    // Check for null before use: only BUTTON_FREE_GAME names a third image.
    const WCHAR* imagePathC;
    // BUTTON_EXISTING_PLAYER alone starts hidden.
    int state;
    // For a slider this includes the offset of 15: the sound row's 100 means volume 85.
    int value;
};

// Every button has SHAPE_RECT and countdown 0 and starts unarmed; the options' values are replaced
// from the settings at start-up.
inline constexpr MenuButtonRow MENU_BUTTON_TABLE[] = {
    {BUTTON_NEW_GAME, BUTTON_TWO_TAP, MENU_MAIN, MENU_GAME_MODE, 240, 181, L"/menu/mm_newGame_a.png",
     L"/menu/mm_newGame_b.png", nullptr, BUTTON_SHOWN, 0},
    {BUTTON_CONTINUE, BUTTON_TWO_TAP, MENU_MAIN, MENU_CONTINUE, 221, 231, L"/menu/mm_continueGame_a.png",
     L"/menu/mm_continueGame_b.png", nullptr, BUTTON_SHOWN, 0},
    {BUTTON_OPTIONS, BUTTON_TWO_TAP, MENU_MAIN, MENU_OPTIONS, 269, 283, L"/menu/mm_options_a.png",
     L"/menu/mm_options_b.png", nullptr, BUTTON_SHOWN, 0},
    {BUTTON_HALL_OF_FAME, BUTTON_TWO_TAP, MENU_MAIN, MENU_HALL_OF_FAME, 224, 338, L"/menu/mm_halloffame_a.png",
     L"/menu/mm_halloffame_b.png", nullptr, BUTTON_SHOWN, 0},
    {BUTTON_EXIT, BUTTON_TWO_TAP, MENU_MAIN, MENU_MAIN, 282, 392, L"/menu/mm_exit_a.png", L"/menu/mm_exit_b.png",
     nullptr, BUTTON_SHOWN, 0},
    {BUTTON_STEPPING_STONES, BUTTON_TWO_TAP, MENU_GAME_MODE, MENU_NAME_ENTRY, 209, 216,
     L"/menu/mg_steppingstones_a.png", L"/menu/mg_steppingstones_b.png", nullptr, BUTTON_SHOWN, 0},
    {BUTTON_FREE_GAME, BUTTON_TWO_TAP, MENU_GAME_MODE, MENU_NAME_ENTRY, 243, 266, L"/menu/mg_freegame_a.png",
     L"/menu/mg_freegame_b.png", L"/menu/mg_freegame_d.png", BUTTON_SHOWN, 0},
    {BUTTON_MODE_BACK, BUTTON_ONE_TAP, MENU_GAME_MODE, MENU_MAIN, 522, 430, L"/menu/back_a.png", L"/menu/back_b.png",
     nullptr, BUTTON_SHOWN, 0},
    {BUTTON_GAME_HELP, BUTTON_ONE_TAP, MENU_OPTIONS, MENU_GAME_HELP, 235, 180, L"/menu/mo_gamehelp_a.png",
     L"/menu/mo_gamehelp_b.png", nullptr, BUTTON_SHOWN, 0},
    {BUTTON_MUSIC, BUTTON_SLIDER, MENU_OPTIONS, MENU_OPTIONS, 213, 232, L"/menu/mo_music.png", L"/menu/mo_music.png",
     nullptr, BUTTON_SHOWN, 0},
    {BUTTON_SOUND, BUTTON_SLIDER, MENU_OPTIONS, MENU_OPTIONS, 211, 284, L"/menu/mo_sound.png", L"/menu/mo_sound.png",
     nullptr, BUTTON_SHOWN, 100},
    {BUTTON_SHADOWS, BUTTON_TOGGLE, MENU_OPTIONS, MENU_OPTIONS, 217, 340, L"/menu/mo_shadows.png",
     L"/menu/mo_shadows.png", nullptr, BUTTON_SHOWN, 0},
    {BUTTON_SPECIAL_EFFECTS, BUTTON_TOGGLE, MENU_OPTIONS, MENU_OPTIONS, 217, 392, L"/menu/mo_specFX.png",
     L"/menu/mo_specFX.png", nullptr, BUTTON_SHOWN, 0},
    {BUTTON_OPTIONS_BACK, BUTTON_ONE_TAP, MENU_OPTIONS, MENU_MAIN, 522, 430, L"/menu/back_a.png", L"/menu/back_b.png",
     nullptr, BUTTON_SHOWN, 0},
    {BUTTON_HALL_BACK, BUTTON_ONE_TAP, MENU_HALL_OF_FAME, MENU_MAIN, 522, 430, L"/menu/back_a.png", L"/menu/back_b.png",
     nullptr, BUTTON_SHOWN, 0},
    {BUTTON_CONTINUE_BACK, BUTTON_ONE_TAP, MENU_CONTINUE, MENU_MAIN, 522, 430, L"/menu/back_a.png", L"/menu/back_b.png",
     nullptr, BUTTON_SHOWN, 0},
    {BUTTON_PLAYERS_UP, BUTTON_LIST_UP, MENU_CONTINUE, MENU_CONTINUE, 419, 265, L"/menu/mc_up_a.png",
     L"/menu/mc_up_b.png", nullptr, BUTTON_SHOWN, 0},
    {BUTTON_PLAYERS_DOWN, BUTTON_LIST_DOWN, MENU_CONTINUE, MENU_CONTINUE, 419, 319, L"/menu/mc_down_a.png",
     L"/menu/mc_down_b.png", nullptr, BUTTON_SHOWN, 0},
    {BUTTON_NAME_BACK, BUTTON_ONE_TAP, MENU_NAME_ENTRY, MENU_GAME_MODE, 522, 430, L"/menu/back_a.png",
     L"/menu/back_b.png", nullptr, BUTTON_SHOWN, 0},
    {BUTTON_EXISTING_PLAYER, BUTTON_TWO_TAP, MENU_NAME_ENTRY, MENU_NAME_ENTRY, 196, 270, L"/menu/ExistingPlayer.png",
     L"/menu/ExistingPlayer.png", nullptr, BUTTON_HIDDEN, 0},
};
