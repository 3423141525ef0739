/*
 * Keeps the players' records in memory and mirrors them to a text file. Load decodes each line
 * into a record; StorePlayer and RemovePlayer change the list and then have Save encode all of it
 * again. Because Save writes from the list alone, Load has to run before the first change, or the
 * players already in the file are lost. Load also sets the flag that stops Save from replacing a
 * file it could not read.
 */
#include "store/PlayerList.h"

#include "os/Random.h"
#include "os/WideTextFile.h"
#include "store/CopyName.h"
#include "store/FileNames.h"

#include <cwchar>

namespace {

constexpr int LEVEL_CODE_COUNT = 67;
// The index is the level, 0 to 66. Reordering entries would change the meaning of files already
// written.
constexpr uint32_t LEVEL_CODES[LEVEL_CODE_COUNT] = {
    0xFF19BB80u, 0x03DCC654u, 0xB77AC378u, 0x54DE348Fu, 0xAD4A56A0u, 0xC623290Au, 0x34D7D622u, 0x8DE54E77u, 0x61C969CFu,
    0x69C2097Cu, 0x621FADF5u, 0x8EB08A7Fu, 0xD8E165B9u, 0x52D85E7Au, 0x1602F18Fu, 0xFC4B23F1u, 0x230B6658u, 0xE856004Du,
    0xCD74DFDAu, 0x1F99690Eu, 0x3B3157A0u, 0x52157BA6u, 0x307936D1u, 0x50922F1Bu, 0x84CAD439u, 0x3386791Cu, 0xA41BD9FCu,
    0xC922A763u, 0xB793A3ECu, 0x5303FD19u, 0x19BEA580u, 0xD9557068u, 0x87B7629Eu, 0xB79FC5F0u, 0xDC7ED371u, 0x266E55A3u,
    0x507B8120u, 0x46BB29C2u, 0x4A810AA1u, 0x5F48112Au, 0x43753478u, 0x9C784A11u, 0xEF823A33u, 0x3932CD2Du, 0xF6796713u,
    0xB6741C4Du, 0x0D2D8DCEu, 0xCE760A23u, 0x3F570DFEu, 0x1A700CB6u, 0xD7497C58u, 0x110BCDA9u, 0x3ED97D88u, 0x243F1B2Fu,
    0x2158A482u, 0xC7FDF3BEu, 0xEF492F27u, 0x53B367E7u, 0xC5ECEFFCu, 0x8417FAE3u, 0x4B0B5217u, 0xFB36647Eu, 0x4D133FF5u,
    0xE71D7FF9u, 0x428E236Bu, 0x8EEA1963u, 0x598BF0E7u,
};

constexpr int LIVES_COUNTS = 4;
constexpr int CODES_PER_COUNT = 10;
// The row is the lives count, 0 to 3, and any code in a row stands for that count.
constexpr uint32_t LIVES_CODES[LIVES_COUNTS][CODES_PER_COUNT] = {
    {0xEECEC3E7u, 0x731A1605u, 0xAFA029D2u, 0xFF118501u, 0x38570C55u, 0x34DB24ACu, 0xE4ADDF68u, 0x9D544AFAu,
     0xA3645949u, 0xFF47EEA3u},
    {0xDD387C14u, 0x31DC3626u, 0xE544B7D4u, 0xD36D1863u, 0x23339DCBu, 0x8E0E31D8u, 0xC1284A42u, 0x29156362u,
     0x7D361BA8u, 0x036C2801u},
    {0xE4047412u, 0xB1049A92u, 0x66293950u, 0xB9E17927u, 0x9C54E342u, 0x6907413Cu, 0x7FAEFD3Eu, 0xF5316F36u,
     0x9E5FE71Du, 0x5420B0FBu},
    {0x7D935A48u, 0xDD8967C7u, 0x52CCFA04u, 0xBC1D481Du, 0x5EA91590u, 0xCD93163Cu, 0xC8939292u, 0x5B61C218u,
     0x6D6B0FA1u, 0xBC595035u},
};

bool IsEmptyName(const WCHAR* name) { return name == nullptr || name[0] == L'\0'; }

// Score, level code, lives code and gems.
constexpr int NUMBER_FIELDS = 4;

// The numbers after a name: all four on the name's line, and nothing after them there. A line
// that is not whole costs only itself.
bool ReadNumberFields(WideTextFile& file, uint32_t (&numbers)[NUMBER_FIELDS])
{
    for (uint32_t& number : numbers) {
        // Checking the line first keeps a short line from taking its missing number from the next
        // player's line.
        if (!file.TokenFollowsOnLine() || !file.ReadHex(number))
            return false;
    }
    return !file.TokenFollowsOnLine();
}

}  // namespace

void PlayerList::Load()
{
    records.clear();
    WideTextFile file;
    fileUnreadable = false;
    if (!file.OpenForReading(ProgramFilePath(PLAYERS_FILE))) {
        // A missing file leaves the flag false, so Save may create it; any other failure blocks
        // Save.
        fileUnreadable = !file.NoSuchFile();
        return;
    }
    PlayerRecord record{};
    while (file.ReadToken(record.name, PlayerRecord::NAME_LENGTH + 1)) {
        uint32_t numbers[NUMBER_FIELDS] = {};
        const bool whole = ReadNumberFields(file, numbers);
        // Runs for rejected lines too, so that the next token read is a name and not a leftover
        // field.
        file.SkipRestOfLine();
        if (!whole)
            continue;
        // Save writes the number as unsigned, so a score of -1 goes out as ffffffff and this cast
        // brings back -1.
        record.score = static_cast<int>(numbers[0]);
        record.level = DecodeLevel(numbers[1]);
        record.lives = DecodeLives(numbers[2]);
        record.gems = static_cast<int>(numbers[3]);
        // An unknown lives code decodes to 0, so its record is dropped here as well.
        if (record.lives > 0)
            records.push_back(record);
    }
    file.Close();
}

PlayerRecord PlayerList::FindPlayer(const WCHAR* name) const
{
    for (const PlayerRecord& record : records) {
        if (SameName(record.name, name))
            return record;
    }
    return PlayerRecord{};
}

void PlayerList::StorePlayer(const WCHAR* name, int score, int level, int lives, int gems)
{
    if (IsEmptyName(name))
        return;
    PlayerRecord stored{};
    CopyName(stored.name, name);
    stored.score = score;
    stored.level = level;
    stored.lives = lives;
    stored.gems = gems;
    bool found = false;
    for (PlayerRecord& record : records) {
        // Compares with the name as cut to the field, so an overlong name still finds its earlier
        // record. The loop runs on after a match because Load does not filter out repeated names.
        if (SameName(record.name, stored.name)) {
            record = stored;
            found = true;
        }
    }
    if (!found)
        records.push_back(stored);
    Save();
}

void PlayerList::RemovePlayer(const WCHAR* name)
{
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (SameName(it->name, name)) {
            // Erasing invalidates the iterator, so the loop must end here.
            records.erase(it);
            Save();
            return;
        }
    }
}

void PlayerList::Save()
{
    if (fileUnreadable)
        return;
    WideTextFile file;
    if (!file.OpenForWriting(ProgramFilePath(PLAYERS_FILE)))
        return;
    for (const PlayerRecord& record : records) {
        // Skipped records stay in the list but are gone after the next Load.
        if (record.lives <= 0 || IsEmptyName(record.name))
            continue;
        file.Print(L"%ls %x %x %x %x\n", record.name, static_cast<unsigned int>(record.score),
                   EncodeLevel(record.level), EncodeLives(record.lives), static_cast<unsigned int>(record.gems));
    }
    file.Close();
}

bool PlayerList::SameName(const WCHAR* a, const WCHAR* b)
{
    // Null equals nothing, not even another null.
    return a != nullptr && b != nullptr && std::wcscmp(a, b) == 0;
}

// A level outside the table is written as 0, which is no entry of it and so decodes to level 0.
uint32_t PlayerList::EncodeLevel(int level) { return level >= 0 && level < LEVEL_CODE_COUNT ? LEVEL_CODES[level] : 0; }

int PlayerList::DecodeLevel(uint32_t code)
{
    for (int level = 0; level < LEVEL_CODE_COUNT; ++level) {
        if (LEVEL_CODES[level] == code)
            return level;
    }
    return 0;
}

uint32_t PlayerList::EncodeLives(int count)
{
    // Counts outside 1 to 3 use row 0, which reads back as no lives.
    int table = count >= 1 && count <= 3 ? count : 0;
    return LIVES_CODES[table][sys::rand() % CODES_PER_COUNT];
}

int PlayerList::DecodeLives(uint32_t code)
{
    for (int count = 0; count < LIVES_COUNTS; ++count) {
        for (uint32_t entry : LIVES_CODES[count]) {
            if (entry == code)
                return count;
        }
    }
    return 0;
}
