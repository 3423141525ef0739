#include "store/HallOfFame.h"

#include "os/WideTextFile.h"
#include "store/CopyName.h"
#include "store/FileNames.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr size_t NAME_TOKEN_LENGTH = 63;

}  // namespace

HallOfFame::HallOfFame() : entries{}, last(-1), dirty(false) {}

void HallOfFame::Load()
{
    WideTextFile file;
    fileUnreadable = false;
    if (!file.OpenForReading(ProgramFilePath(HALL_OF_FAME_FILE))) {
        fileUnreadable = !file.NoSuchFile();
        return;
    }
    int index = -1;
    WCHAR name[NAME_TOKEN_LENGTH + 1];
    while (index < ENTRY_COUNT - 1 && file.ReadToken(name, NAME_TOKEN_LENGTH + 1)) {
        // A score that does not parse costs its name, and on the name's own line the rest of that
        // line; one on a later line is read as the next name.
        const bool scoreOnNameLine = file.TokenFollowsOnLine();
        int score = 0;
        if (!file.ReadInt(score)) {
            if (scoreOnNameLine)
                file.SkipRestOfLine();
            continue;
        }
        ++index;
        CopyName(entries[index].name, name);
        entries[index].score = score;
    }
    last = index;
    file.Close();
    // Insert finds a score's place by walking down the table, so a file out of order is put in
    // order; ties keep the order they came in.
    std::stable_sort(entries, entries + (last + 1),
                     [](const HallOfFameEntry& a, const HallOfFameEntry& b) { return a.score > b.score; });
}

bool HallOfFame::Insert(const WCHAR* name, int score)
{
    if (name == nullptr || name[0] == L'\0')
        return false;
    int place = 0;
    while (place <= last && entries[place].score >= score)
        ++place;
    if (place > LAST_NEW_PLACE)
        return false;
    // The flags stay with their places; only scores and names move down.
    for (int j = std::min(last, LAST_NEW_PLACE); j >= place; --j) {
        entries[j + 1].score = entries[j].score;
        std::wcscpy(entries[j + 1].name, entries[j].name);
    }
    entries[place].score = score;
    CopyName(entries[place].name, name);
    entries[place].isNew = true;
    // A full table keeps its length: its last entry drops out.
    if (last < LAST_NEW_PLACE || place > last)
        ++last;
    dirty = true;
    Save();
    return true;
}

void HallOfFame::Save()
{
    if (!dirty || fileUnreadable)
        return;
    WideTextFile file;
    if (!file.OpenForWriting(ProgramFilePath(HALL_OF_FAME_FILE)))
        return;
    for (int i = 0; i <= last; ++i) {
        if (entries[i].name[0] != L'\0')
            file.Print(L"%ls\t%i\n", entries[i].name, entries[i].score);
    }
    if (file.Close())
        dirty = false;
}
