// Every shipped map with one bit of its compressed bytes flipped, loaded as the game loads a level:
// the loader refuses it, or it reads to the same board, marble supply and gems as the map whole.

#include "archive/ArchiveNode.h"
#include "archive/ArchivePaths.h"
#include "archive/ResourceArchive.h"
#include "tests/archive/ArchiveTestFiles.h"
#include "tests/resources/ShippedMaps.h"
#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

// A map member as the built image archive stores it: its zlib stream and its size when read.
struct StoredMap {
    std::vector<uint8_t> stream;
    uint32_t size = 0;
};

StoredMap ReadStoredMap(const std::string& member)
{
    UseBuiltResources();
    StoredMap stored;
    ResourceArchive archive;
    HRESULT hr = archive.Open(IMAGE_ARCHIVE);
    const ArchiveNode* node = SUCCEEDED(hr) ? FindArchiveNode(member.c_str(), archive.root, &hr) : nullptr;
    if (node != nullptr && node->storedSize != 0) {
        const uint8_t* bytes = archive.view + node->offset;
        stored.stream.assign(bytes, bytes + node->storedSize);
        stored.size = node->size;
    }
    archive.Close();
    SetModuleFileNameForTests(nullptr);
    return stored;
}

// What a map writes into a cell, and what the analysis after it marks.
auto MapFields(const CellRecord& c)
{
    return std::tie(c.x, c.y, c.ground, c.stoneColour, c.discColour, c.mapDiscColour, c.extraKind, c.extraColour,
                    c.extraDirection, c.extraPlace, c.exitX, c.exitY, c.gemKind, c.gemPlace, c.trapdoorKind,
                    c.trapdoorOpening, c.trapdoorMotion, c.trapdoorPlace, c.reachMark, c.reachMask);
}

bool SameMap(const ShippedMap& whole, const Board& board, const BallSupply& supply, const GemCountList& gemCounts)
{
    for (int column = 0; column < BOARD_COLUMNS; ++column)
        for (int row = 0; row < BOARD_ROWS; ++row)
            if (MapFields(whole.board[column][row]) != MapFields(board[column][row]))
                return false;
    auto sameColour = [](const ColourCount& a, const ColourCount& b) {
        return a.colour == b.colour && a.count == b.count;
    };
    auto sameGem = [](const GemCount& a, const GemCount& b) { return a.kind == b.kind && a.count == b.count; };
    return std::equal(supply.begin(), supply.end(), whole.supply.begin(), whole.supply.end(), sameColour) &&
           std::equal(gemCounts.begin(), gemCounts.end(), whole.gemCounts.begin(), whole.gemCounts.end(), sameGem);
}

// An image archive holding the one map under its own name; *streamAt is where its stream starts.
std::vector<uint8_t> OneMapArchive(const std::string& fileName, const StoredMap& stored, uint32_t* streamAt)
{
    const uint32_t storedSize = static_cast<uint32_t>(stored.stream.size());
    auto layOut = [&](uint32_t offset) {
        RawArchive raw;
        raw.Directory(1, "").Directory(1, "maps").File(fileName, stored.size, storedSize, offset).EndDirectory();
        return raw;
    };
    *streamAt = layOut(0).Size();
    return layOut(*streamAt).Data(stored.stream).bytes;
}

class DamagedMap : public DataFolder, public ::testing::WithParamInterface<int> {};

TEST_P(DamagedMap, WithAnyBitOfItsStreamFlippedIsRefusedOrReadsAsTheWholeMap)
{
    char fileName[8];
    std::snprintf(fileName, sizeof fileName, "%02d.map", GetParam());
    const std::string member = std::string("/maps/") + fileName;
    const StoredMap stored = ReadStoredMap(member);
    ASSERT_FALSE(stored.stream.empty()) << member;
    UseBuiltResources();
    const ShippedMap whole(GetParam());
    ASSERT_TRUE(whole.loaded) << member;
    const std::string program = (folder_ / "quoralith").string();
    SetModuleFileNameForTests(std::wstring(program.begin(), program.end()).c_str());

    // The map alone in the folder's image archive; its stream is damaged in the file one bit at a
    // time, and each load opens the archive afresh.
    uint32_t streamAt = 0;
    const std::vector<uint8_t> image = OneMapArchive(fileName, stored, &streamAt);
    WriteResource("demo640x480.vfs", std::string(image.begin(), image.end()));
    const int file = ::open(Resource("demo640x480.vfs").c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(file, 0);
    const std::wstring wideMember(member.begin(), member.end());
    {
        Board board;
        BallSupply supply;
        GemCountList gemCounts;
        ASSERT_TRUE(LoadIntoResetBoard(wideMember.c_str(), board, supply, gemCounts)) << member;
        ASSERT_TRUE(SameMap(whole, board, supply, gemCounts)) << member;
    }
    for (size_t at = 0; at < stored.stream.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            const uint8_t flipped = stored.stream[at] ^ static_cast<uint8_t>(1 << bit);
            ASSERT_EQ(::pwrite(file, &flipped, 1, streamAt + at), 1);
            Board board;
            BallSupply supply;
            GemCountList gemCounts;
            if (LoadIntoResetBoard(wideMember.c_str(), board, supply, gemCounts)) {
                EXPECT_TRUE(SameMap(whole, board, supply, gemCounts))
                    << member << " read with bit " << bit << " of stream byte " << at << " flipped";
            }
        }
        ASSERT_EQ(::pwrite(file, &stored.stream[at], 1, streamAt + at), 1);
    }
    ::close(file);
}

// The map's stream whole, but its member's size in the directory wrong: nothing, a byte short or a
// byte over. The stream then does not end where the member does, and the loader refuses it.
class MisSizedMap : public DataFolder, public ::testing::WithParamInterface<int> {};

TEST_P(MisSizedMap, WhoseStreamDoesNotEndAtItsSizeIsRefused)
{
    const std::string member = "/maps/00.map";
    StoredMap stored = ReadStoredMap(member);
    ASSERT_FALSE(stored.stream.empty()) << member;
    stored.size = GetParam() == 0 ? 0 : stored.size + GetParam();
    const std::string program = (folder_ / "quoralith").string();
    SetModuleFileNameForTests(std::wstring(program.begin(), program.end()).c_str());
    uint32_t streamAt = 0;
    const std::vector<uint8_t> image = OneMapArchive("00.map", stored, &streamAt);
    WriteResource("demo640x480.vfs", std::string(image.begin(), image.end()));

    Board board;
    BallSupply supply;
    GemCountList gemCounts;
    EXPECT_FALSE(LoadIntoResetBoard(L"/maps/00.map", board, supply, gemCounts)) << "size " << stored.size;
}

// 0 stands for a size of nothing; the others are added to the map's own size.
INSTANTIATE_TEST_SUITE_P(Sizes, MisSizedMap, ::testing::Values(0, -1, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0  ? std::string("Empty")
                                    : info.param < 0 ? std::string("OneShort")
                                                     : std::string("OneOver");
                         });

INSTANTIATE_TEST_SUITE_P(Shipped, DamagedMap, ::testing::Range(0, LEVEL_COUNT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
