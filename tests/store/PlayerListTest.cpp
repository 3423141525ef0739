/*
 * Checks how the player list keeps its records in memory and in players.dat, and how the codes for
 * levels and lives behave. Most file tests either store players or write the file by hand, then
 * read it into a second list through Loaded, so that they see what is on disk and not what the
 * first list remembers. Line builds well-formed lines for the handwritten files, and ExpectRecord
 * compares a whole record. The code tests need no file: they encode and decode directly, with a
 * seed set first where the lives codes are drawn at random.
 */
#include "store/PlayerList.h"

#include "os/Random.h"
#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

class PlayerListTest : public DataFolder {
protected:
    // One line of the players file as the game writes it.
    static std::string Line(const std::string& name, unsigned score, int level, int lives, unsigned gems)
    {
        // Four numbers of at most 8 hex digits, four spaces, the line feed and the closing null
        // need 37 + 1 = 38 characters, so 64 leaves room.
        char numbers[64];
        // The level always gets the same code, but the lives code is drawn anew, so two calls with
        // equal arguments may give different text.
        std::snprintf(numbers, sizeof numbers, " %x %x %x %x\n", score, PlayerList::EncodeLevel(level),
                      PlayerList::EncodeLives(lives), gems);
        return name + numbers;
    }

    static PlayerList Loaded()
    {
        PlayerList list;
        list.Load();
        return list;
    }
};

void ExpectRecord(const PlayerRecord& record, const WCHAR* name, int score, int level, int lives, int gems)
{
    EXPECT_STREQ(record.name, name);
    EXPECT_EQ(record.score, score);
    EXPECT_EQ(record.level, level);
    EXPECT_EQ(record.lives, lives);
    EXPECT_EQ(record.gems, gems);
}

TEST_F(PlayerListTest, StoredPlayersReadBack)
{
    PlayerList list;
    list.StorePlayer(L"ann", 1234, 5, 3, 7);
    // The score is written as unsigned hex, so -20 goes out as ffffffec and has to come back
    // negative. Level 66 is the highest one with a code.
    list.StorePlayer(L"caf\u00e9", -20, 66, 1, 0);
    list.StorePlayer(L"bob", 0, 0, 2, 12);
    PlayerList loaded = Loaded();
    ASSERT_EQ(loaded.records.size(), 3u);
    ExpectRecord(loaded.records[0], L"ann", 1234, 5, 3, 7);
    ExpectRecord(loaded.records[1], L"caf\u00e9", -20, 66, 1, 0);
    ExpectRecord(loaded.records[2], L"bob", 0, 0, 2, 12);
}

TEST_F(PlayerListTest, FileHoldsOneLineOfFiveFieldsPerPlayer)
{
    PlayerList list;
    list.StorePlayer(L"ann", 255, 5, 3, 16);
    std::string file = ReadResource("players.dat");
    ASSERT_EQ(file.substr(0, 7), "ann ff ");
    ASSERT_EQ(file.substr(file.size() - 4), " 10\n");
    // Cuts the 7 characters of "ann ff " from the front and the 4 of " 10\n" from the end, which
    // leaves the level code, one space and the lives code.
    std::string codes = file.substr(7, file.size() - 11);
    size_t space = codes.find(' ');
    ASSERT_NE(space, std::string::npos) << file;
    EXPECT_EQ(codes.find_first_not_of("0123456789abcdef "), std::string::npos) << file;
    EXPECT_EQ(codes.find(' ', space + 1), std::string::npos) << file;
    EXPECT_EQ(std::stoul(codes.substr(0, space), nullptr, 16), PlayerList::EncodeLevel(5));
    // A lives count has several codes, so the test decodes this one; the level code just above is
    // fixed and can be compared as it stands.
    EXPECT_EQ(PlayerList::DecodeLives(std::stoul(codes.substr(space + 1), nullptr, 16)), 3);
}

TEST_F(PlayerListTest, StoringAnExistingNameUpdatesItInPlace)
{
    PlayerList list;
    list.StorePlayer(L"ann", 1, 1, 3, 1);
    list.StorePlayer(L"bob", 2, 2, 3, 2);
    list.StorePlayer(L"ann", 9, 4, 2, 8);
    ASSERT_EQ(list.records.size(), 2u);
    ExpectRecord(list.records[0], L"ann", 9, 4, 2, 8);
    PlayerList loaded = Loaded();
    ASSERT_EQ(loaded.records.size(), 2u);
    ExpectRecord(loaded.records[0], L"ann", 9, 4, 2, 8);
    ExpectRecord(loaded.records[1], L"bob", 2, 2, 3, 2);
}

TEST_F(PlayerListTest, FindPlayerGivesACopyOrAnEmptyRecord)
{
    PlayerList list;
    list.StorePlayer(L"ann", 100, 3, 2, 1);
    ExpectRecord(list.FindPlayer(L"ann"), L"ann", 100, 3, 2, 1);
    // Names are matched by case, and a name that is not found gives the same blank record as an
    // empty or null one.
    ExpectRecord(list.FindPlayer(L"Ann"), L"", 0, 0, 0, 0);
    ExpectRecord(list.FindPlayer(L""), L"", 0, 0, 0, 0);
    ExpectRecord(list.FindPlayer(nullptr), L"", 0, 0, 0, 0);
}

TEST_F(PlayerListTest, RemovePlayerSavesOnlyWhenTheNameIsListed)
{
    PlayerList list;
    list.StorePlayer(L"ann", 1, 1, 3, 1);
    list.StorePlayer(L"bob", 2, 2, 3, 2);
    // This marker shows whether a save happened: removing cid must leave it alone, while removing
    // ann writes the list in memory, which still holds bob, over it.
    WriteResource("players.dat", "untouched");
    list.RemovePlayer(L"cid");
    EXPECT_EQ(ReadResource("players.dat"), "untouched");
    list.RemovePlayer(L"ann");
    PlayerList loaded = Loaded();
    ASSERT_EQ(loaded.records.size(), 1u);
    EXPECT_STREQ(loaded.records[0].name, L"bob");
}

TEST_F(PlayerListTest, PlayerWithoutLivesIsNeitherWrittenNorLoaded)
{
    PlayerList list;
    list.StorePlayer(L"ann", 1, 1, 0, 1);
    // The record stays in the list; it is the save that leaves it out, so the file ends up with no
    // lines.
    EXPECT_EQ(list.records.size(), 1u);
    EXPECT_EQ(ReadResource("players.dat"), "");
    WriteResource("players.dat", Line("ann", 1, 1, 0, 1) + Line("bob", 2, 2, 1, 2));
    PlayerList loaded = Loaded();
    ASSERT_EQ(loaded.records.size(), 1u);
    EXPECT_STREQ(loaded.records[0].name, L"bob");
}

TEST_F(PlayerListTest, EmptyNamesAreNeverStored)
{
    PlayerList list;
    list.StorePlayer(L"", 1, 1, 3, 1);
    list.StorePlayer(nullptr, 1, 1, 3, 1);
    EXPECT_TRUE(list.records.empty());
    // A refused name must not lead to a save either, or an empty file would be there now.
    EXPECT_FALSE(ResourceExists("players.dat"));

    // Goes around StorePlayer to put a nameless record in the list. It gets 3 lives so that only
    // its missing name can keep it out of the file.
    list.records.push_back(PlayerRecord{});
    list.records.back().lives = 3;
    list.StorePlayer(L"bob", 2, 2, 3, 2);
    PlayerList loaded = Loaded();
    ASSERT_EQ(loaded.records.size(), 1u);
    ExpectRecord(loaded.records[0], L"bob", 2, 2, 3, 2);
}

TEST_F(PlayerListTest, LineWhoseNumbersDoNotParseIsDropped)
{
    char livesCode[16];
    std::snprintf(livesCode, sizeof livesCode, "%x", PlayerList::EncodeLives(3));
    // Each bad line fails in its own way: zz is not hex, bob has three numbers where four are
    // needed, and 123456789 has nine hex digits and so exceeds 32 bits. The good lines after them
    // must still load.
    WriteResource("players.dat", "ann 10 zz " + std::string(livesCode) + " 0\n" + "bob 10 1 2\n" +
                                     Line("cid", 5, 6, 2, 7) + "dan 123456789 1 " + livesCode + " 0\n" +
                                     Line("eve", 1, 2, 3, 4));
    PlayerList loaded = Loaded();
    ASSERT_EQ(loaded.records.size(), 2u);
    ExpectRecord(loaded.records[0], L"cid", 5, 6, 2, 7);
    ExpectRecord(loaded.records[1], L"eve", 1, 2, 3, 4);
}

struct Player {
    const char* name;
    unsigned score;
    int level;
    int lives;
    unsigned gems;
};

std::string LivesCode(int lives)
{
    char code[16];
    std::snprintf(code, sizeof code, "%x", PlayerList::EncodeLives(lives));
    return code;
}

std::string LevelCode(int level)
{
    char code[16];
    std::snprintf(code, sizeof code, "%x", PlayerList::EncodeLevel(level));
    return code;
}

// The damaged text may span several lines. The intact list must not be empty, because its first
// player is written before the damage and the others after it.
struct DamagedLineCase {
    const char* description;
    std::string damaged;
    std::vector<Player> intact;
};

std::ostream& operator<<(std::ostream& out, const DamagedLineCase& c) { return out << c.description; }

class DamagedPlayerLineTest : public PlayerListTest, public ::testing::WithParamInterface<DamagedLineCase> {
protected:
    static std::string Line(const Player& p) { return PlayerListTest::Line(p.name, p.score, p.level, p.lives, p.gems); }

    // The intact players' lines with the damaged one after the first.
    std::string File() const
    {
        // Each call draws the lives codes again, so the text may differ from call to call while it
        // still describes the same players.
        const DamagedLineCase& c = GetParam();
        std::string file = Line(c.intact.front()) + c.damaged;
        for (size_t i = 1; i < c.intact.size(); ++i)
            file += Line(c.intact[i]);
        return file;
    }

    void ExpectIntactPlayers(const PlayerList& list) const
    {
        const std::vector<Player>& intact = GetParam().intact;
        // A wrong count ends this helper here, before the loop could index past the end of the
        // records.
        ASSERT_EQ(list.records.size(), intact.size()) << File();
        for (size_t i = 0; i < intact.size(); ++i) {
            const Player& p = intact[i];
            const std::string name = p.name;
            // Widening byte by byte is right for ASCII names only, which all the players below
            // have.
            ExpectRecord(list.records[i], std::wstring(name.begin(), name.end()).c_str(), static_cast<int>(p.score),
                         p.level, p.lives, static_cast<int>(p.gems));
        }
    }
};

TEST_P(DamagedPlayerLineTest, DamagedLineCostsOnlyItself)
{
    // The loader picked up after a failed token, not after the line: the next player's name was
    // read as a number whenever it looked like one, and that player was lost.
    WriteResource("players.dat", File());
    ExpectIntactPlayers(Loaded());
}

TEST_P(DamagedPlayerLineTest, NextSaveKeepsEveryIntactPlayer)
{
    WriteResource("players.dat", File());
    PlayerList list = Loaded();
    // zed is new and therefore goes to the end of the list. Dropping the last loaded record
    // afterwards leaves just the players that were there before the save.
    list.StorePlayer(L"zed", 1, 1, 1, 1);
    PlayerList loaded = Loaded();
    loaded.records.pop_back();
    ExpectIntactPlayers(loaded);
}

// The names in capitals consist of hex digits only, so a reader that lost its place would accept
// them as numbers: DEB reads as 0xDEB.
const Player DEB{"DEB", 0x50, 3, 2, 1};
const Player BEE{"BEE", 0x120, 7, 3, 0};
const Player ACE{"ACE", 9, 12, 1, 4};
const Player FACE{"FACE", 0xABE, 0, 3, 2};
const Player ANN{"ann", 100, 1, 3, 2};

// In the first case ADA has three numbers, and a reader that ignored line ends would take DEB as
// the fourth. BEA with five numbers is dropped although the first four would make a record. In the
// split record neither half is complete: the first has two numbers, and the second starts with a
// lives code where the name belongs and has one number after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, DamagedPlayerLineTest,
    ::testing::Values(
        DamagedLineCase{"a field too few before a name that reads as hex",
                        "ADA 10 " + LevelCode(5) + " " + LivesCode(3) + "\n",
                        {ANN, DEB}},
        DamagedLineCase{"a field too many", "BEA 1 " + LevelCode(2) + " " + LivesCode(3) + " 4 5\n", {ANN, BEE, ACE}},
        DamagedLineCase{"a name alone", "ABE\n", {ANN, ACE, FACE}},
        DamagedLineCase{"a field that is no number", "ABE 10 zz " + LivesCode(3) + " 0\n", {ANN, FACE, DEB}},
        DamagedLineCase{
            "a record split over two lines", "BEA 1 " + LevelCode(2) + "\n" + LivesCode(3) + " 4\n", {ANN, BEE}},
        DamagedLineCase{"a blank line and a line feed with a carriage return", "\n  \t\r\n", {ANN, DEB, FACE}}));

TEST_F(PlayerListTest, FileEndingMidLineLoadsTheWholeLinesBeforeIt)
{
    std::string last = Line("bob", 2, 3, 3, 4);
    // The four characters cut are the line feed, the 4, the space before it and the last digit of
    // the lives code. Bob's line thus has no gems field and is dropped.
    WriteResource("players.dat", Line("ann", 1, 2, 3, 4) + last.substr(0, last.size() - 4));
    PlayerList loaded = Loaded();
    ASSERT_EQ(loaded.records.size(), 1u);
    EXPECT_STREQ(loaded.records[0].name, L"ann");
}

TEST_F(PlayerListTest, LastLineWithoutLineFeedLoads)
{
    std::string line = Line("ann", 1, 2, 3, 4);
    // Only the line feed is missing here; all five fields are complete, so the record counts.
    WriteResource("players.dat", line.substr(0, line.size() - 1));
    EXPECT_EQ(Loaded().records.size(), 1u);
}

TEST_F(PlayerListTest, NameOf255CharactersRoundTripsAndLongerOnesAreCut)
{
    std::wstring longest(255, L'n');
    PlayerList list;
    list.StorePlayer(longest.c_str(), 1, 2, 3, 4);
    PlayerList loaded = Loaded();
    ASSERT_EQ(loaded.records.size(), 1u);
    EXPECT_EQ(std::wstring(loaded.records[0].name), longest);

    // Of the 300 characters 255 are kept. The other 45 must be skipped and not read as the score,
    // or this record would be lost.
    WriteResource("players.dat", Line(std::string(300, 'm'), 1, 2, 3, 4) + Line("bob", 5, 6, 1, 7));
    loaded = Loaded();
    ASSERT_EQ(loaded.records.size(), 2u);
    EXPECT_EQ(std::wstring(loaded.records[0].name), std::wstring(255, L'm'));
    ExpectRecord(loaded.records[1], L"bob", 5, 6, 1, 7);
}

TEST_F(PlayerListTest, MissingFileGivesAnEmptyList)
{
    PlayerList list;
    // Load has to clear what the list held before, even when there is no file to read.
    list.records.push_back(PlayerRecord{});
    list.Load();
    EXPECT_TRUE(list.records.empty());
}

TEST_F(PlayerListTest, FailedSaveKeepsTheOldFile)
{
    PlayerList list;
    list.StorePlayer(L"ann", 1, 2, 3, 4);
    std::string old = ReadResource("players.dat");
    // A save writes to this name first, and a folder standing there makes it fail. The old file
    // then stays whole, while the list in memory still takes the new player.
    std::filesystem::create_directory(Resource("players.dat.new"));
    list.StorePlayer(L"bob", 5, 6, 1, 7);
    EXPECT_EQ(ReadResource("players.dat"), old);
    EXPECT_EQ(list.records.size(), 2u);
}

TEST_F(PlayerListTest, SavesWriteChangingLivesCodesForTheSameCount)
{
    // A fixed seed makes the draws repeatable. One of the 20 saves has to draw a lives code
    // different from the others for the set to hold more than one text.
    sys::srand(1);
    PlayerList list;
    std::set<std::string> files;
    for (int save = 0; save < 20; ++save) {
        list.StorePlayer(L"ann", 1, 2, 3, 4);
        files.insert(ReadResource("players.dat"));
        ExpectRecord(Loaded().records.at(0), L"ann", 1, 2, 3, 4);
    }
    EXPECT_GT(files.size(), 1u);
}

TEST(PlayerCodes, EveryLevelHasItsOwnCode)
{
    std::set<uint32_t> codes;
    for (int level = 0; level <= 66; ++level) {
        uint32_t code = PlayerList::EncodeLevel(level);
        // Code 0 is what levels outside the table get, so no real level may use it.
        EXPECT_NE(code, 0u);
        EXPECT_EQ(PlayerList::DecodeLevel(code), level);
        codes.insert(code);
    }
    // Levels 0 to 66 make 67 codes; a code shared by two levels would make the set smaller.
    EXPECT_EQ(codes.size(), 67u);
}

struct CodeCase {
    int value;
    uint32_t code;
    int decoded;
};

std::ostream& operator<<(std::ostream& out, const CodeCase& c) { return out << c.value; }

class LevelCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(LevelCodeTest, LevelsOutsideTheTableAndUnknownCodes)
{
    EXPECT_EQ(PlayerList::EncodeLevel(GetParam().value), GetParam().code);
    EXPECT_EQ(PlayerList::DecodeLevel(GetParam().code), GetParam().decoded);
}

// The values lie just below the table, just above it and far above it. Each encodes to 0, which
// decodes to level 0, so such a level would be read back as 0.
INSTANTIATE_TEST_SUITE_P(Levels, LevelCodeTest,
                         ::testing::Values(CodeCase{-1, 0u, 0}, CodeCase{67, 0u, 0}, CodeCase{1000, 0u, 0}));

TEST(PlayerCodes, UnknownCodesDecodeToLevelAndLivesZero)
{
    EXPECT_EQ(PlayerList::DecodeLevel(0x12345678u), 0);
    EXPECT_EQ(PlayerList::DecodeLives(0x12345678u), 0);
    EXPECT_EQ(PlayerList::DecodeLives(0u), 0);
}

struct LivesCase {
    int count;
    int decoded;
};

std::ostream& operator<<(std::ostream& out, const LivesCase& c) { return out << c.count; }

class LivesCodeTest : public ::testing::TestWithParam<LivesCase> {};

TEST_P(LivesCodeTest, EachCountHasTenCodesOfItsOwn)
{
    sys::srand(7);
    std::set<uint32_t> codes;
    // With ten codes drawn evenly, the chance that 400 draws miss a given one is 0.9 to the power
    // 400, about 5e-19, so the set is as good as sure to be full.
    for (int draw = 0; draw < 400; ++draw) {
        uint32_t code = PlayerList::EncodeLives(GetParam().count);
        EXPECT_EQ(PlayerList::DecodeLives(code), GetParam().decoded);
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 10u);
}

// Counts 4 and -1 have no meaning of their own: their codes decode to 0 lives, yet there are ten
// of them as well.
INSTANTIATE_TEST_SUITE_P(Counts, LivesCodeTest,
                         ::testing::Values(LivesCase{0, 0}, LivesCase{1, 1}, LivesCase{2, 2}, LivesCase{3, 3},
                                           LivesCase{4, 0}, LivesCase{-1, 0}));

TEST(PlayerCodes, LivesTablesShareNoCode)
{
    sys::srand(3);
    std::set<uint32_t> all;
    for (int count = 0; count <= 3; ++count) {
        for (int draw = 0; draw < 400; ++draw)
            all.insert(PlayerList::EncodeLives(count));
    }
    // Four counts with ten codes each make 40; one code shared by two counts would give fewer. No
    // level code may be among them either.
    EXPECT_EQ(all.size(), 40u);
    for (int level = 0; level <= 66; ++level)
        EXPECT_EQ(all.count(PlayerList::EncodeLevel(level)), 0u);
}

}  // namespace

TEST_F(PlayerListTest, FileThatCannotBeReadIsNeverRewritten)
{
    // A file that could be written but not read loaded as empty, and the next store replaced it
    // with the one new player: every other player's progress was lost.
    const std::string file = Line("ann", 500, 12, 2, 3);
    WriteResource("players.dat", file);
    // Leaves the file writable but not readable, so that nothing but the list itself keeps a save
    // from replacing it.
    std::filesystem::permissions(Resource("players.dat"), std::filesystem::perms::owner_write);
    std::string whyNot;
    // The superuser passes over permission bits, so the steps run without those rights. A negative
    // result means that this could not be arranged, and the test is skipped with the reason.
    const int result = RunUnprivileged(
        [] {
            PlayerList list;
            list.Load();
            list.StorePlayer(L"bob", 0, 0, 3, 0);
            list.RemovePlayer(L"bob");
            list.StorePlayer(L"bob", 10, 1, 3, 0);
            // The outcome travels back as a number, 0 for success. The list must go on working in
            // memory: bob is stored, removed and stored again with 10 points, which leaves one
            // record.
            return list.records.size() == 1 && list.FindPlayer(L"bob").score == 10 ? 0 : 1;
        },
        &whyNot);
    if (result < 0)
        GTEST_SKIP() << whyNot;
    EXPECT_EQ(result, 0);
    // The test itself needs read permission again to compare the contents.
    std::filesystem::permissions(Resource("players.dat"), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadResource("players.dat"), file);
}
