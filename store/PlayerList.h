#pragma once
// The players file "Resources\players.dat": one line per player with a game under way, holding
// name, score, level code, lives code and gems in hexadecimal. Levels and lives are stored as codes
// of the game's own tables, and a lives count is written as a different code at every save.

#include "os/WinTypes.h"
#include "store/PlayerRecord.h"

#include <cstdint>
#include <vector>

class PlayerList {
public:
    PlayerList() = default;

    // Empties the list and reads the file (which may be missing), one record a line: a line whose
    // five fields do not all parse is dropped alone. A file that is there but cannot be read is
    // never rewritten until a later load reads it: its players stay in it.
    void Load();
    // A copy of the first record of that name, or a record with an empty name and all numbers 0.
    PlayerRecord FindPlayer(const WCHAR* name) const;
    // Updates every record of that name, or appends one, then saves. An empty name is never stored.
    void StorePlayer(const WCHAR* name, int score, int level, int lives, int gems);
    // Removes the first record of that name and saves; an unknown name leaves the file alone.
    void RemovePlayer(const WCHAR* name);
    // Rewrites the file with every named record that has lives left.
    void Save();

    // The one name comparison of the game: exact, letter case counts.
    static bool SameName(const WCHAR* a, const WCHAR* b);

    static uint32_t EncodeLevel(int level);
    static int DecodeLevel(uint32_t code);
    static uint32_t EncodeLives(int count);
    static int DecodeLives(uint32_t code);

    std::vector<PlayerRecord> records;  // in file order

private:
    bool fileUnreadable = false;
};
