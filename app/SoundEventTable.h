#pragma once
// What each sound-event key of the game plays: a WAV effect of the effects archive (some of them
// with priority), or a level-end jingle of the music archive. Keys in neither table play nothing.
// The keys are the cues of model/SoundCues.h.

#include "os/WinTypes.h"

#include <cstddef>

struct EffectEvent {
    const WCHAR* key;
    const WCHAR* file;  // member of the effects archive
    bool priority;      // once it starts, further effects are dropped until no effect plays
};

struct JingleEvent {
    const WCHAR* key;
    const WCHAR* module;  // member of the music archive
};

// The music of the game, started again whenever no music plays.
const WCHAR* const IN_GAME_MUSIC = L"/Quoralith_ingame.MOD";

// Null for a key that is not in the table; keys are compared whole.
const EffectEvent* FindEffectEvent(const WCHAR* key);
const JingleEvent* FindJingleEvent(const WCHAR* key);

// The rows of one table, in order.
template <typename Event>
struct SoundEventRows {
    const Event* first;
    size_t count;

    const Event* begin() const { return first; }
    const Event* end() const { return first + count; }
};

// Every row, for what makes the sounds and what checks that they are there.
SoundEventRows<EffectEvent> EffectEvents();
SoundEventRows<JingleEvent> JingleEvents();
