#include "app/SoundEventTable.h"

#include <cwchar>

namespace {

constexpr EffectEvent EFFECTS[] = {
    {L"IRANYITO_FORGATAS", L"/rotate_arrows.wav", false},
    {L"GEM_UTKOZES", L"/gem_collected.wav", true},
    {L"TELEPORT_IN", L"/extra_teleport_IN.wav", false},
    {L"TELEPORT_OUT", L"/extra_teleport_OUT.wav", false},
    {L"PAINTING", L"/extra_ColorBarrier.wav", true},
    {L"RUGO", L"/extra_bouncer.wav", false},
    {L"BOMBA", L"/extra_bomb.wav", true},
    {L"COLORGATE", L"/ColorGate.wav", true},
    {L"QUORALITH_ON", L"/quoralith_female.wav", true},
    {L"QUORALITH_OK", L"/quoralith_female.wav", true},
    {L"QUORALITH_ON2OK", L"/golden_female.wav", true},
    {L"BALLK_UTKOZESE", L"/ball_collosion.wav", false},
    {L"BALLS_OUTSHOOT_DISC", L"/ball_shootOut.wav", false},
    {L"TARCSA_FORGATAS3", L"/disc_rotating3.wav", false},
    {L"TARCSA_FORGATAS4", L"/disc_rotating4.wav", false},
    {L"GRAVITRON", L"/extra_gravitron.wav", true},
    {L"TRAPDOOR", L"/extra_trapdoor.wav", true},
};

constexpr JingleEvent JINGLES[] = {
    {L"LEVELEND_OK", L"/QL_LEVEL-COMPLETE.MOD"},
    {L"LEVELEND_FAILED", L"/QL_GAMEOVER.MOD"},
};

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

const EffectEvent* FindEffectEvent(const WCHAR* key) { return Find(EFFECTS, key); }

const JingleEvent* FindJingleEvent(const WCHAR* key) { return Find(JINGLES, key); }
