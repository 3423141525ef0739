/*
 * Exercises a score table that is kept best first and saved to hall_of_fame.dat when a score is
 * entered. The insert tests fill a table in memory and the load tests write the file's text before
 * calling Load; both then compare what the table lists. The member last is the index of the lowest
 * listed entry, so an empty table has -1 and entries 0 to last are the valid ones. Two limits run
 * through the cases: Load takes up to eight entries, while Insert gives a new score one of the
 * first seven places and does not grow a table beyond seven.
 */
#include "store/HallOfFame.h"

#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Scores = std::vector<int>;
using HallOfFameTest = DataFolder;

// Lists the given scores (best first) under the names p0, p1, ...
void Fill(HallOfFame& table, const Scores& scores)
{
    // The entries are set directly and not through Insert, so no file is written and a table of
    // eight, which Insert would not build, can be set up.
    for (size_t i = 0; i < scores.size(); ++i) {
        table.entries[i].score = scores[i];
        // The count given to swprintf includes the terminating null, hence NAME_LENGTH + 1.
        std::swprintf(table.entries[i].name, HallOfFameEntry::NAME_LENGTH + 1, L"p%zu", i);
    }
    // The cast comes before the subtraction, so that an empty list gives -1 and not a wrapped
    // unsigned value.
    table.last = static_cast<int>(scores.size()) - 1;
}

// Reads entries 0 to last, so whatever lies beyond last does not affect a comparison; with last at
// -1 the result is empty.
Scores Listed(const HallOfFame& table)
{
    Scores scores;
    for (int i = 0; i <= table.last; ++i)
        scores.push_back(table.entries[i].score);
    return scores;
}

// Searches the whole array and not just the listed part, so a flag set beyond last is found too.
// Returns the first flagged place, or -1 when there is none.
int NewPlace(const HallOfFame& table)
{
    for (int i = 0; i < HallOfFame::ENTRY_COUNT; ++i) {
        if (table.entries[i].isNew)
            return i;
    }
    return -1;
}

// The field entered stands both for what Insert returns and for whether the file exists
// afterwards; newPlace is -1 when the score is refused.
struct InsertCase {
    const char* description;
    Scores before;
    int score;
    bool entered;
    Scores after;
    int newPlace;
};

std::ostream& operator<<(std::ostream& out, const InsertCase& c) { return out << c.description; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one DataFolder already has.
class HallOfFameInsertTest : public DataFolder, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(HallOfFameInsertTest, EntersTheScoreBelowEveryScoreAtLeastAsHigh)
{
    const InsertCase& c = GetParam();
    HallOfFame table;
    Fill(table, c.before);
    EXPECT_EQ(table.Insert(L"new", c.score), c.entered);
    EXPECT_EQ(Listed(table), c.after);
    EXPECT_EQ(table.last, static_cast<int>(c.after.size()) - 1);
    EXPECT_EQ(NewPlace(table), c.newPlace);
    // A refused score has place -1, which must not be used as an index.
    if (c.newPlace >= 0) {
        EXPECT_STREQ(table.entries[c.newPlace].name, L"new");
    }
    // Fill writes no file, so the file's existence shows that Insert saved the table, and its
    // absence that a refused score wrote nothing.
    EXPECT_EQ(ResourceExists("hall_of_fame.dat"), c.entered);
    EXPECT_FALSE(table.dirty);
}

// A tie goes below its equals: 700 passes 900 and 700 and takes place 2, before 500. With eight
// listed, 250 takes place 6, pushes 200 down to place 7 and drops 100, so the table stays at
// eight. A score of 150 beats only the eighth, would need place 7, and is refused.
INSTANTIATE_TEST_SUITE_P(
    Tables, HallOfFameInsertTest,
    ::testing::Values(InsertCase{"empty table takes the first score", {}, 100, true, {100}, 0},
                      InsertCase{"empty table takes a score of zero", {}, 0, true, {0}, 0},
                      InsertCase{"beats a listed score", {900, 700, 500}, 800, true, {900, 800, 700, 500}, 1},
                      InsertCase{
                          "room below the cap takes a low score", {900, 700, 500}, 400, true, {900, 700, 500, 400}, 3},
                      InsertCase{"a tie goes after", {900, 700, 500}, 700, true, {900, 700, 700, 500}, 2},
                      InsertCase{"six listed take the seventh place",
                                 {600, 500, 400, 300, 200, 100},
                                 50,
                                 true,
                                 {600, 500, 400, 300, 200, 100, 50},
                                 6},
                      InsertCase{"seven listed: the last drops out",
                                 {700, 600, 500, 400, 300, 200, 100},
                                 450,
                                 true,
                                 {700, 600, 500, 450, 400, 300, 200},
                                 3},
                      InsertCase{"seven listed: no eighth place",
                                 {700, 600, 500, 400, 300, 200, 100},
                                 50,
                                 false,
                                 {700, 600, 500, 400, 300, 200, 100},
                                 -1},
                      InsertCase{"seven listed: a tie with the last is not entered",
                                 {700, 600, 500, 400, 300, 200, 100},
                                 100,
                                 false,
                                 {700, 600, 500, 400, 300, 200, 100},
                                 -1},
                      InsertCase{"eight listed: between sixth and seventh",
                                 {800, 700, 600, 500, 400, 300, 200, 100},
                                 250,
                                 true,
                                 {800, 700, 600, 500, 400, 300, 250, 200},
                                 6},
                      InsertCase{"eight listed: beating only the eighth",
                                 {800, 700, 600, 500, 400, 300, 200, 100},
                                 150,
                                 false,
                                 {800, 700, 600, 500, 400, 300, 200, 100},
                                 -1},
                      InsertCase{"eight listed: a new best",
                                 {800, 700, 600, 500, 400, 300, 200, 100},
                                 900,
                                 true,
                                 {900, 800, 700, 600, 500, 400, 300, 200},
                                 0}));

TEST_F(HallOfFameTest, KeepsAtMostSevenNewScores)
{
    HallOfFame table;
    // Each score is a new best, so from the eighth insert on the lowest one drops out: 100 goes
    // when 800 comes in, and after twenty inserts 1400 to 2000 are left.
    for (int score = 100; score <= 2000; score += 100)
        table.Insert(L"ann", score);
    EXPECT_EQ(Listed(table), (Scores{2000, 1900, 1800, 1700, 1600, 1500, 1400}));
    for (int score = 50; score >= 0; score -= 10)
        EXPECT_FALSE(table.Insert(L"bob", score));
    EXPECT_EQ(table.last, 6);
}

TEST_F(HallOfFameTest, FlagsStayWithTheirPlaces)
{
    HallOfFame table;
    table.Insert(L"ann", 500);
    // The first insert flagged place 0 for ann. The second moves her down to place 1, which must
    // not be flagged, while place 0 stays flagged, now for bob.
    table.Insert(L"bob", 900);
    EXPECT_STREQ(table.entries[0].name, L"bob");
    EXPECT_TRUE(table.entries[0].isNew);
    EXPECT_STREQ(table.entries[1].name, L"ann");
    EXPECT_FALSE(table.entries[1].isNew);
}

TEST_F(HallOfFameTest, NeverEntersAnEmptyName)
{
    HallOfFame table;
    // Load splits the file at white space, so a line without a name would have its score read as a
    // name. Both the empty and the null name are therefore refused before the table or the file
    // changes.
    EXPECT_FALSE(table.Insert(L"", 100));
    EXPECT_FALSE(table.Insert(nullptr, 100));
    EXPECT_EQ(table.last, -1);
    EXPECT_FALSE(ResourceExists("hall_of_fame.dat"));
}

TEST_F(HallOfFameTest, WritesItsLinesAndReadsThemBack)
{
    HallOfFame table;
    table.Insert(L"ann", 900);
    table.Insert(L"j\u00f6rg", -5);
    table.Insert(L"bob", 700);
    EXPECT_EQ(ReadResource("hall_of_fame.dat"), "ann\t900\nbob\t700\nj\xc3\xb6rg\t-5\n");

    HallOfFame loaded;
    loaded.Load();
    EXPECT_EQ(Listed(loaded), (Scores{900, 700, -5}));
    EXPECT_STREQ(loaded.entries[2].name, L"j\u00f6rg");
    // The file holds names and scores but no flags, so nothing in a loaded table counts as new.
    EXPECT_EQ(NewPlace(loaded), -1);
    EXPECT_FALSE(loaded.dirty);
}

struct LoadCase {
    const char* description;
    const char* file;
    Scores scores;
};

std::ostream& operator<<(std::ostream& out, const LoadCase& c) { return out << c.description; }

class HallOfFameLoadTest : public DataFolder, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(HallOfFameLoadTest, ReadsNameAndScoreLines)
{
    WriteResource("hall_of_fame.dat", GetParam().file);
    HallOfFame table;
    table.Load();
    EXPECT_EQ(Listed(table), GetParam().scores);
}

// What a bad score costs depends on where it stands. On the name's own line it takes the rest of
// that line, so lots also loses cid 500. On a later line it is tried as the next name: bob has no
// score, lots becomes a name, then cid does, and cid gets 500. A number must be valid as a whole,
// so 5OOO, with letters, is not read as 5. In the skipped line case b is dropped, which leaves
// room for i as the eighth entry.
INSTANTIATE_TEST_SUITE_P(
    Files, HallOfFameLoadTest,
    ::testing::Values(
        LoadCase{"empty file", "", {}}, LoadCase{"any white space separates", "ann 900\n\nbob\n700", {900, 700}},
        LoadCase{"a name without a score costs only itself", "ann\t900\nbob\ncid\t500\n", {900, 500}},
        LoadCase{"a score that is no number costs only its line", "ann\t900\nbob\tlots\ncid\t500\n", {900, 500}},
        LoadCase{"a score with letters in it", "ANN\t9000\nBOB\t5OOO\nCAROL\t4000\nEVE\t3000\n", {9000, 4000, 3000}},
        LoadCase{"a score too large", "ann\t900\nbob\t99999999999\ncid\t500\n", {900, 500}},
        LoadCase{"a bad score on the name's line takes the rest of that line",
                 "ann 900 bob lots cid 500\ndan 400",
                 {900, 400}},
        LoadCase{"a bad score on a later line is the next name", "ann\t900\nbob\nlots\ncid\t500\n", {900, 500}},
        LoadCase{"a skipped line takes no place",
                 "a 10\nb bad\nc 9\nd 8\ne 7\nf 6\ng 5\nh 4\ni 3\nj 2\n",
                 {10, 9, 8, 7, 6, 5, 4, 3}},
        LoadCase{"ends after a name", "ann\t900\nbob", {900}},
        LoadCase{
            "at most eight lines", "a 10\nb 9\nc 8\nd 7\ne 6\nf 5\ng 4\nh 3\ni 2\nj 1\n", {10, 9, 8, 7, 6, 5, 4, 3}}));

using Names = std::vector<std::wstring>;

// Compares names where scores would not do: entries with equal scores can be told apart only by
// name.
Names ListedNames(const HallOfFame& table)
{
    Names names;
    for (int i = 0; i <= table.last; ++i)
        names.push_back(table.entries[i].name);
    return names;
}

// The field read is the order expected right after Load, and afterInsert the order once the name
// new has been entered with the given score.
struct OutOfOrderCase {
    const char* description;
    const char* file;
    Names read;
    int score;
    Names afterInsert;
};

std::ostream& operator<<(std::ostream& out, const OutOfOrderCase& c) { return out << c.description; }

class HallOfFameOrderTest : public DataFolder, public ::testing::WithParamInterface<OutOfOrderCase> {};

TEST_P(HallOfFameOrderTest, FileOutOfOrderIsSortedByScoreWhenRead)
{
    // The table stayed in file order, and a new score went in before the first lower one.
    const OutOfOrderCase& c = GetParam();
    WriteResource("hall_of_fame.dat", c.file);
    HallOfFame table;
    table.Load();
    EXPECT_EQ(ListedNames(table), c.read);
    // Sorting while loading does not count as a change that still has to be written.
    EXPECT_FALSE(table.dirty);
    // Insert finds the place by comparing scores from the top, so its result is right only if Load
    // has left the table sorted.
    table.Insert(L"new", c.score);
    EXPECT_EQ(ListedNames(table), c.afterInsert);
}

// Equal scores keep their file order, and a new tie goes after them: 7 lands behind bob and dan.
// In the last case the limit of eight applies before the sort, so i is not read although its 9 is
// the best score; then 6 goes in after f, at place 3, and a drops out.
INSTANTIATE_TEST_SUITE_P(Files, HallOfFameOrderTest,
                         ::testing::Values(OutOfOrderCase{"rising scores",
                                                          "ann 100\nbob 200\ncid 300\n",
                                                          {L"cid", L"bob", L"ann"},
                                                          150,
                                                          {L"cid", L"bob", L"new", L"ann"}},
                                           OutOfOrderCase{"one out of place",
                                                          "ann 900\nbob 100\ncid 500\ndan 300\n",
                                                          {L"ann", L"cid", L"dan", L"bob"},
                                                          400,
                                                          {L"ann", L"cid", L"new", L"dan", L"bob"}},
                                           OutOfOrderCase{"ties keep their file order",
                                                          "ann 5\nbob 7\ncid 5\ndan 7\n",
                                                          {L"bob", L"dan", L"ann", L"cid"},
                                                          7,
                                                          {L"bob", L"dan", L"new", L"ann", L"cid"}},
                                           OutOfOrderCase{"negative scores",
                                                          "ann -5\nbob 0\ncid -1\n",
                                                          {L"bob", L"cid", L"ann"},
                                                          -2,
                                                          {L"bob", L"cid", L"new", L"ann"}},
                                           OutOfOrderCase{"eight read, then sorted",
                                                          "a 1\nb 2\nc 3\nd 4\ne 5\nf 6\ng 7\nh 8\ni 9\n",
                                                          {L"h", L"g", L"f", L"e", L"d", L"c", L"b", L"a"},
                                                          6,
                                                          {L"h", L"g", L"f", L"new", L"e", L"d", L"c", L"b"}}));

TEST_F(HallOfFameTest, ScoreEnteredAfterABadLineKeepsEveryLaterEntry)
{
    // The load ended at the bad line, so the next score entered rewrote the file without them.
    WriteResource("hall_of_fame.dat", "ANN\t9000\nBOB\t5OOO\nCAROL\t4000\nEVE\t3000\n");
    HallOfFame table;
    table.Load();
    // The insert rewrites the file from the table, so whatever Load failed to keep would be gone
    // for good. Here 3500 goes between 4000 and 3000, and only BOB's unreadable line is lost.
    ASSERT_TRUE(table.Insert(L"DAN", 3500));
    EXPECT_EQ(ReadResource("hall_of_fame.dat"), "ANN\t9000\nCAROL\t4000\nDAN\t3500\nEVE\t3000\n");
}

TEST_F(HallOfFameTest, CutsOverLongNames)
{
    // The 37 letters beyond the 63 kept must be skipped as part of the same name; read as a
    // separate word, they would stand where the score belongs.
    WriteResource("hall_of_fame.dat", std::string(100, 'n') + "\t900\nbob\t800\n");
    HallOfFame table;
    table.Load();
    ASSERT_EQ(table.last, 1);
    EXPECT_EQ(std::wstring(table.entries[0].name), std::wstring(63, L'n'));
    EXPECT_STREQ(table.entries[1].name, L"bob");
}

TEST_F(HallOfFameTest, MissingFileLeavesTheTableEmpty)
{
    HallOfFame table;
    table.Load();
    EXPECT_EQ(table.last, -1);
    EXPECT_FALSE(table.dirty);
}

TEST_F(HallOfFameTest, UnwrittenChangeIsWrittenByTheNextInsert)
{
    // The table is written to this second name first, and a directory standing there makes that
    // write fail.
    std::filesystem::create_directory(Resource("hall_of_fame.dat.new"));
    HallOfFame table;
    // True means that the score is in the table, not that it is on disk; dirty records that the
    // write is still owed.
    EXPECT_TRUE(table.Insert(L"ann", 900));
    EXPECT_TRUE(table.dirty);
    EXPECT_FALSE(ResourceExists("hall_of_fame.dat"));
    std::filesystem::remove(Resource("hall_of_fame.dat.new"));
    EXPECT_TRUE(table.Insert(L"bob", 800));
    EXPECT_FALSE(table.dirty);
    // Each write covers the whole table, so the insert of bob also saves ann's entry.
    EXPECT_EQ(ReadResource("hall_of_fame.dat"), "ann\t900\nbob\t800\n");
}

}  // namespace

TEST_F(HallOfFameTest, FileThatCannotBeReadIsNeverRewritten)
{
    // A file that could be written but not read loaded as an empty table, and the first score
    // entered replaced every listed one.
    const std::string file = "QUORA\t20000\nNOVICE\t2000\n";
    WriteResource("hall_of_fame.dat", file);
    // Writing is allowed and reading is not, so trying to open the file for writing would not
    // reveal the problem.
    std::filesystem::permissions(Resource("hall_of_fame.dat"), std::filesystem::perms::owner_write);
    std::string whyNot;
    // Permission bits do not stop a privileged user, so the body runs without privileges. It
    // reports through its return value, and a negative result means that it could not be run that
    // way.
    const int result = RunUnprivileged(
        [] {
            HallOfFame table;
            table.Load();
            // The score still counts in memory, as the sole entry, even though the file must stay
            // as it is.
            return table.Insert(L"ann", 500) && table.last == 0 ? 0 : 1;
        },
        &whyNot);
    if (result < 0)
        GTEST_SKIP() << whyNot;
    EXPECT_EQ(result, 0);
    // Read permission has to be given back before the test itself can look at the contents.
    std::filesystem::permissions(Resource("hall_of_fame.dat"), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadResource("hall_of_fame.dat"), file);
}
