// The three data files on any bytes: the same bytes are read as the settings, the players and the
// hall-of-fame file, each loader keeps to its bounds, and what it read survives a save and a load.

#include "os/Random.h"
#include "store/HallOfFame.h"
#include "store/PlayerList.h"
#include "store/Settings.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstdlib>
#include <cwchar>

namespace {

// Unlike assert, this still stops the run when NDEBUG is defined, and a fuzzer records the abort
// as a crash.
void Require(bool holds)
{
    if (!holds)
        std::abort();
}

void SettingsRoundTrip()
{
    Settings read;
    read.Load();
    Require(read.musicVolume >= 0 && read.soundVolume >= 0 && std::wcslen(read.actualName) <= Settings::NAME_LENGTH);
    // Saves exactly what was loaded, so any difference in the second load comes from the save or
    // the load itself.
    read.Save(read.musicVolume, read.soundVolume, read.showInstructions, read.shadows, read.specialEffects,
              read.actualName);
    Settings again;
    again.Load();
    Require(again.musicVolume == read.musicVolume && again.soundVolume == read.soundVolume &&
            again.showInstructions == read.showInstructions && again.shadows == read.shadows &&
            again.specialEffects == read.specialEffects);
    // No name is written as "EMPTY", which reads back as that name.
    Require(std::wcscmp(again.actualName, read.actualName[0] != L'\0' ? read.actualName : L"EMPTY") == 0);
}

void PlayersRoundTrip()
{
    PlayerList read;
    read.Load();
    // Holds for whatever the file contained: a record with an empty name, a level outside 0 to 66
    // or lives outside 1 to 3 must not come out of Load.
    for (const PlayerRecord& record : read.records) {
        Require(record.name[0] != L'\0' && std::wcslen(record.name) <= PlayerRecord::NAME_LENGTH);
        Require(record.level >= 0 && record.level <= 66 && record.lives >= 1 && record.lives <= 3);
    }
    read.Save();
    PlayerList again;
    again.Load();
    // Must come before the loop, which indexes the second list by the size of the first.
    Require(again.records.size() == read.records.size());
    for (size_t i = 0; i < read.records.size(); ++i) {
        const PlayerRecord& a = read.records[i];
        const PlayerRecord& b = again.records[i];
        Require(std::wcscmp(a.name, b.name) == 0 && a.score == b.score && a.level == b.level && a.lives == b.lives &&
                a.gems == b.gems);
    }
}

void HallOfFameRoundTrip()
{
    HallOfFame read;
    read.Load();
    // last is the index of the last entry in use, with -1 for an empty list, for which the loop
    // below runs no pass. The upper bound keeps that loop inside entries.
    Require(read.last >= -1 && read.last < HallOfFame::ENTRY_COUNT);
    // Nothing was added since the load, so the flag is set by hand before saving.
    read.dirty = true;
    read.Save();
    HallOfFame again;
    again.Load();
    Require(again.last == read.last);
    for (int i = 0; i <= read.last; ++i) {
        Require(std::wcscmp(again.entries[i].name, read.entries[i].name) == 0);
        Require(again.entries[i].score == read.entries[i].score);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFolder& folder = FuzzFolder::Get();
    // A fixed seed makes each input run the same way every time, so that a crash can be repeated
    // from its bytes alone.
    sys::srand(1);
    for (const char* name : {"config.dat", "players.dat", "hall_of_fame.dat"}) {
        // A ".new" file left over from an earlier input would make the outcome depend on more than
        // the present bytes.
        folder.RemoveResource(std::string(name) + ".new");
        folder.WriteResource(name, data, size);
    }
    SettingsRoundTrip();
    PlayersRoundTrip();
    HallOfFameRoundTrip();
    return 0;
}
