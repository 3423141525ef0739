#pragma once
// The keys of the sound events that the game queues, each written once, so that a misspelt cue
// fails to build instead of playing nothing. The sound table of the application plays them.

// Effects.
inline constexpr wchar_t CUE_ARROW_TURN[] = L"IRANYITO_FORGATAS";
inline constexpr wchar_t CUE_GEM_HIT[] = L"GEM_UTKOZES";
inline constexpr wchar_t CUE_TELEPORT_IN[] = L"TELEPORT_IN";
inline constexpr wchar_t CUE_TELEPORT_OUT[] = L"TELEPORT_OUT";
inline constexpr wchar_t CUE_PAINTING[] = L"PAINTING";
inline constexpr wchar_t CUE_SPRING[] = L"RUGO";
inline constexpr wchar_t CUE_BOMB[] = L"BOMBA";
inline constexpr wchar_t CUE_COLOUR_GATE[] = L"COLORGATE";
inline constexpr wchar_t CUE_DISC_ON[] = L"QUORALITH_ON";
inline constexpr wchar_t CUE_DISC_OK[] = L"QUORALITH_OK";
inline constexpr wchar_t CUE_DISC_ON_TO_OK[] = L"QUORALITH_ON2OK";
inline constexpr wchar_t CUE_MARBLES_COLLIDE[] = L"BALLK_UTKOZESE";
inline constexpr wchar_t CUE_SHOT_OUT[] = L"BALLS_OUTSHOOT_DISC";
inline constexpr wchar_t CUE_DISC_TURN_3[] = L"TARCSA_FORGATAS3";
inline constexpr wchar_t CUE_DISC_TURN_4[] = L"TARCSA_FORGATAS4";
inline constexpr wchar_t CUE_GRAVITRON[] = L"GRAVITRON";
inline constexpr wchar_t CUE_TRAPDOOR[] = L"TRAPDOOR";

// Jingles: the music stops and a level-end module plays.
inline constexpr wchar_t CUE_LEVEL_WON[] = L"LEVELEND_OK";
inline constexpr wchar_t CUE_LEVEL_LOST[] = L"LEVELEND_FAILED";  // the level can no longer be won

// Queued with their messages, but in neither table: they play nothing.
inline constexpr wchar_t CUE_GAME_WON[] = L"LEVEL_END_OK";
inline constexpr wchar_t CUE_LEVEL_FAILED[] = L"LEVEL_END_FAILED";
inline constexpr wchar_t CUE_GAME_OVER[] = L"GAMEOVER";
