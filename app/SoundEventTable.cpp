/*
 * Maps sound-event keys to archive members through two constant tables, one for effects and one
 * for jingles. Both lookups share one search, and the row views expose the same tables for
 * walking, so a row added to a table reaches lookup and walk alike.
 */
#include "app/SoundEventTable.h"

#include "model/SoundCues.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr EffectEvent EFFECTS[] = {
    {CUE_ARROW_TURN, L"/rotate_arrows.wav", false},
    {CUE_GEM_HIT, L"/gem_collected.wav", true},
    {CUE_TELEPORT_IN, L"/extra_teleport_IN.wav", false},
    {CUE_TELEPORT_OUT, L"/extra_teleport_OUT.wav", false},
    {CUE_PAINTING, L"/extra_ColorBarrier.wav", true},
    {CUE_SPRING, L"/extra_bouncer.wav", false},
    {CUE_BOMB, L"/extra_bomb.wav", true},
    {CUE_COLOUR_GATE, L"/ColorGate.wav", true},
    {CUE_DISC_ON, L"/quoralith_female.wav", true},
    {CUE_DISC_OK, L"/quoralith_female.wav", true},
    {CUE_DISC_ON_TO_OK, L"/golden_female.wav", true},
    {CUE_MARBLES_COLLIDE, L"/ball_collosion.wav", false},
    {CUE_SHOT_OUT, L"/ball_shootOut.wav", false},
    {CUE_DISC_TURN_3, L"/disc_rotating3.wav", false},
    {CUE_DISC_TURN_4, L"/disc_rotating4.wav", false},
    {CUE_GRAVITRON, L"/extra_gravitron.wav", true},
    {CUE_TRAPDOOR, L"/extra_trapdoor.wav", true},
};

constexpr JingleEvent JINGLES[] = {
    {CUE_LEVEL_WON, L"/QL_LEVEL-COMPLETE.MOD"},
    {CUE_LEVEL_LOST, L"/QL_GAMEOVER.MOD"},
};

// The row count is deduced from the array, so it cannot drift from the table. The search runs in
// table order, compares case-sensitively and returns the first match; were a key listed twice, the
// later row would never be found.
template <typename Event, size_t count>
const Event* Find(const Event (&events)[count], const WCHAR* key)
{
    if (key == nullptr)
        return nullptr;
    for (const Event& event : events) {
        if (std::wcscmp(event.key, key) == 0)
            return &event;
    }
    return nullptr;
}

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and the caller
// must not free it.
const EffectEvent* FindEffectEvent(const WCHAR* key) { return Find(EFFECTS, key); }

const JingleEvent* FindJingleEvent(const WCHAR* key) { return Find(JINGLES, key); }

SoundEventRows<EffectEvent> EffectEvents() { return {EFFECTS, std::size(EFFECTS)}; }

SoundEventRows<JingleEvent> JingleEvents() { return {JINGLES, std::size(JINGLES)}; }
