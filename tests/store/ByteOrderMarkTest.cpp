// A byte-order mark at the start of a data file is no part of its first name, nor written back.

#include "store/HallOfFame.h"
#include "store/PlayerList.h"
#include "store/Settings.h"

#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

namespace {

// The three bytes of the UTF-8 mark. Each case puts them ahead of otherwise ordinary text in a
// fresh folder, has one store class load and save that file, then checks the name it read and the
// bytes it left behind.
const std::string BYTE_ORDER_MARK = "\xEF\xBB\xBF";

struct MarkCase {
    const char* file;
    // Called in the test body, so the encoders in PlayerLine run only once the test is under way.
    std::function<std::string()> text;
    // Loads the file, saves it again and gives the first name it read.
    std::function<std::wstring()> loadAndSave;
};

// GoogleTest prints the parameter through this, so a failure names the data file.
std::ostream& operator<<(std::ostream& out, const MarkCase& c) { return out << c.file; }

std::string PlayerLine()
{
    // Level and lives stand in the file encoded, as hexadecimal, so the line is made with the
    // list's own encoders.
    char line[64];
    std::snprintf(line, sizeof line, "ADA 40 %x %x 0\n", PlayerList::EncodeLevel(3), PlayerList::EncodeLives(2));
    return line;
}

class ByteOrderMarkTest : public DataFolder, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ByteOrderMarkTest, MarkIsSkippedAndNotWrittenBack)
{
    // In config.dat the mark touches the key actual_name, in the other two files the name ADA
    // itself.
    WriteResource(GetParam().file, BYTE_ORDER_MARK + GetParam().text());
    EXPECT_EQ(GetParam().loadAndSave(), L"ADA");
    const std::string saved = ReadResource(GetParam().file);
    EXPECT_EQ(saved.find(BYTE_ORDER_MARK), std::string::npos) << saved;
    // An empty or missing file reads back as an empty string and would pass the check above; this
    // one catches it.
    EXPECT_NE(saved.find("ADA"), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(Files, ByteOrderMarkTest,
                         ::testing::Values(MarkCase{"config.dat", [] { return std::string("actual_name=\tADA\n"); },
                                                    [] {
                                                        Settings settings;
                                                        settings.Load();
                                                        // Passes on the name just loaded, so ADA reaches the
                                                        // file again only if Load found it.
                                                        settings.Save(50, 50, true, true, true, settings.actualName);
                                                        return std::wstring(settings.actualName);
                                                    }},
                                           MarkCase{"players.dat", PlayerLine,
                                                    [] {
                                                        PlayerList list;
                                                        list.Load();
                                                        // Adding a second player makes the list write its
                                                        // file, while ADA should stay the first record.
                                                        list.StorePlayer(L"BOB", 1, 0, 3, 0);
                                                        return std::wstring(list.records[0].name);
                                                    }},
                                           MarkCase{"hall_of_fame.dat", [] { return std::string("ADA\t900\n"); },
                                                    [] {
                                                        HallOfFame table;
                                                        table.Load();
                                                        // 100 ranks below ADA's 900, so ADA should still be
                                                        // the top entry after the insert.
                                                        table.Insert(L"BOB", 100);
                                                        return std::wstring(table.entries[0].name);
                                                    }}));

}  // namespace
