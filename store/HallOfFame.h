#pragma once
// The best scores with their players' names, best first, kept in "Resources\hall_of_fame.dat" as
// one "name<tab>score" line per listed place. A new score enters at most the seventh place.

#include "os/WinTypes.h"
#include "store/HallOfFameEntry.h"

class HallOfFame {
public:
    static constexpr int ENTRY_COUNT = 8;
    static constexpr int LAST_NEW_PLACE = 6;

    HallOfFame();

    // Reads up to eight entries, best first; a line whose score does not parse is skipped and takes
    // no place.
    // A missing file leaves the table as it is. A file that is there but cannot be read is never
    // rewritten until a later load reads it.
    void Load();
    // Enters the score below every score at least as high, when that place is one of the first
    // seven, and saves. False when the score was not entered (or the name is empty).
    bool Insert(const WCHAR* name, int score);
    // Writes the listed entries when the table has changed since the last write.
    void Save();

    HallOfFameEntry entries[ENTRY_COUNT];
    int last;    // index of the last listed entry, -1 when empty
    bool dirty;  // changed since last written

private:
    bool fileUnreadable = false;
};
