#pragma once
// The menu's codes. Pages, tap results and button ids share one range: the ids 3010 to 3013 equal
// the pages their buttons open, and a tap returns either 0, a button id or a result.

// Pages.
constexpr int MENU_MAIN = 3000;
constexpr int MENU_GAME_MODE = 3010;
constexpr int MENU_CONTINUE = 3011;
constexpr int MENU_OPTIONS = 3012;
constexpr int MENU_HALL_OF_FAME = 3013;
constexpr int MENU_NAME_ENTRY = 3050;
// Set by the options page's help button; the menu draws nothing of its own for it.
constexpr int MENU_GAME_HELP = 3070;

// Tap results; the continue page also leaves the first and the third as its page.
constexpr int MENU_RESULT_CONTINUE = 3060;
constexpr int MENU_RESULT_NEW_PLAYER = 3061;
constexpr int MENU_RESULT_RESUME = 3062;
constexpr int MENU_RESULT_FREE_GAME = 3071;

// Button ids, in the order of the button table.
constexpr int BUTTON_NEW_GAME = 3010;
constexpr int BUTTON_CONTINUE = 3011;
constexpr int BUTTON_OPTIONS = 3012;
constexpr int BUTTON_HALL_OF_FAME = 3013;
constexpr int BUTTON_EXIT = 3014;
constexpr int BUTTON_STEPPING_STONES = 3020;
constexpr int BUTTON_FREE_GAME = 3021;
constexpr int BUTTON_MODE_BACK = 3022;
constexpr int BUTTON_GAME_HELP = 3023;
constexpr int BUTTON_MUSIC = 3024;
constexpr int BUTTON_SOUND = 3025;
constexpr int BUTTON_SHADOWS = 3028;
constexpr int BUTTON_SPECIAL_EFFECTS = 3029;
constexpr int BUTTON_OPTIONS_BACK = 3027;
constexpr int BUTTON_HALL_BACK = 3031;
constexpr int BUTTON_CONTINUE_BACK = 3035;
constexpr int BUTTON_PLAYERS_UP = 3033;
constexpr int BUTTON_PLAYERS_DOWN = 3034;
constexpr int BUTTON_NAME_BACK = 3051;
constexpr int BUTTON_EXISTING_PLAYER = 3052;

// Button kinds.
constexpr int BUTTON_TWO_TAP = 3100;    // the first tap arms it, a tap on the armed button acts
constexpr int BUTTON_ONE_TAP = 3101;    // acts on the first tap
constexpr int BUTTON_TOGGLE = 3102;     // tick box, value 0 or 1
constexpr int BUTTON_SLIDER = 3103;     // volume slider, value = volume + 15
constexpr int BUTTON_LIST_UP = 3107;    // scrolls the player rows up
constexpr int BUTTON_LIST_DOWN = 3108;  // scrolls the player rows down

// Hit shapes, both measured on image A.
constexpr int SHAPE_RECT = 4100;
constexpr int SHAPE_CIRCLE = 4101;

// Button states.
constexpr int BUTTON_HIDDEN = 6000;
constexpr int BUTTON_SHOWN = 6001;
constexpr int BUTTON_TIMED = 6002;  // drawn while its countdown runs
