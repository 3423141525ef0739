// Replays a fuzz target's regression corpus, as its FuzzCorpus test does, and then checks that the
// target reached the parts of the game its inputs are meant for, as a player's files reach them:
//   fuzz_<name>_reach <part>... -- <corpus file or folder>...
// Parts: "wav-decoded" and "module-decoded" (the SDL mixer decoded an effect or a module),
// "board-drawn" (the board draw pass ran), "board-tapped" (the game's board tap took a tap). The
// linker sends the game libraries' calls of these through the counters below (its --wrap option),
// so the check sees what the game itself called, not what the target says it did.

#include "tests/fuzz/FuzzCorpus.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

class BoardTap;
class KitSurface;
class LevelController;
using SoundCueList = std::vector<const wchar_t*>;

namespace {

std::map<std::string, int>& Reached()
{
    static std::map<std::string, int> counts;
    return counts;
}

}  // namespace

extern "C" {

Mix_Chunk* __real_Mix_LoadWAV_RW(SDL_RWops* source, int freeSource);
Mix_Chunk* __wrap_Mix_LoadWAV_RW(SDL_RWops* source, int freeSource)
{
    Mix_Chunk* chunk = __real_Mix_LoadWAV_RW(source, freeSource);
    if (chunk != nullptr)
        ++Reached()["wav-decoded"];
    return chunk;
}

Mix_Music* __real_Mix_LoadMUSType_RW(SDL_RWops* source, Mix_MusicType type, int freeSource);
Mix_Music* __wrap_Mix_LoadMUSType_RW(SDL_RWops* source, Mix_MusicType type, int freeSource)
{
    Mix_Music* music = __real_Mix_LoadMUSType_RW(source, type, freeSource);
    if (music != nullptr)
        ++Reached()["module-decoded"];
    return music;
}

// LevelController::Draw(KitSurface*)
void __real__ZN15LevelController4DrawEP10KitSurface(LevelController* game, KitSurface* destination);
void __wrap__ZN15LevelController4DrawEP10KitSurface(LevelController* game, KitSurface* destination)
{
    ++Reached()["board-drawn"];
    __real__ZN15LevelController4DrawEP10KitSurface(game, destination);
}

// BoardTap::Act(int, int, SoundCueList&)
void __real__ZN8BoardTap3ActEiiRSt6vectorIPKwSaIS2_EE(BoardTap* tap, int x, int y, SoundCueList& played);
void __wrap__ZN8BoardTap3ActEiiRSt6vectorIPKwSaIS2_EE(BoardTap* tap, int x, int y, SoundCueList& played)
{
    ++Reached()["board-tapped"];
    __real__ZN8BoardTap3ActEiiRSt6vectorIPKwSaIS2_EE(tap, x, y, played);
}

}  // extern "C"

int main(int argc, char** argv)
{
    std::vector<std::string> parts;
    int at = 1;
    for (; at < argc && std::strcmp(argv[at], "--") != 0; ++at)
        parts.push_back(argv[at]);
    const int replayed = FuzzCorpus::Replay(std::vector<std::string>(argv + std::min(at + 1, argc), argv + argc));
    if (replayed != 0)
        return replayed;
    int missed = 0;
    for (const std::string& part : parts) {
        const int count = Reached()[part];
        std::printf("%s: %d\n", part.c_str(), count);
        if (count == 0) {
            std::fprintf(stderr, "the corpus never reached %s\n", part.c_str());
            ++missed;
        }
    }
    return missed == 0 ? 0 : 1;
}
