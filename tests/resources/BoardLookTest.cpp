// The board as an artist would have it, measured on the built archive: quiet blocks of one
// material per level, neutral track that suggests no colour rule, a disc base of the track's own
// stone, trapdoors that stand out from the track, gems that are not round, and pictures whose ink
// keeps clear of their edges where a cut edge would show.

#include "tests/resources/ArchivePictures.h"
#include "tests/resources/ShippedMaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const STONE_WORDS[] = {"red", "green", "blue", "yellow", "pink", "silver"};

class BoardLook : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(pictures.Opened()); }

    Lab Mean(const std::string& member, int x0 = 0, int y0 = 0, int x1 = 1 << 20, int y1 = 1 << 20)
    {
        const Picture picture = pictures.Load(member);
        EXPECT_GT(picture.width, 0) << member;
        return MeanLab({picture}, {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, x0, y0, x1, y1);
    }

    // Whether any ink lies within `border` pixels of the picture's edge.
    bool InkOnTheEdge(const std::string& member, int border, bool sides = true, bool top = true, bool bottom = true)
    {
        const Picture picture = pictures.Load(member);
        EXPECT_GT(picture.width, 0) << member;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                const bool edge = (sides && (x < border || x >= picture.width - border)) || (top && y < border) ||
                                  (bottom && y >= picture.height - border);
                if (edge && picture.At(x, y).alpha > 0.1)
                    return true;
            }
        }
        return false;
    }

    ArchivePictures pictures;
};

// The number of a block's picture, from its code: "PH_2X2_05" is 855, number 5.
int BlockNumber(int code)
{
    if (code == 900)
        return 9;
    if (code == 901)
        return 1;
    for (int base : {890, 870, 850, 840, 800})
        if (code > base)
            return code - base;
    return 0;
}

TEST_F(BoardLook, EveryLevelBuildsItsBlocksFromOneMaterial)
{
    UseBuiltResources();
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const ShippedMap map(level);
        ASSERT_TRUE(map.loaded) << level;
        std::set<int> materials;
        for (const auto& cells : map.board)
            for (const CellRecord& cell : cells)
                if (IsObstacleBlock(cell.ground))
                    materials.insert((BlockNumber(cell.ground) - 1) % 4);
        EXPECT_LE(materials.size(), 1u) << "level " << level;
    }
    SetModuleFileNameForTests(nullptr);
}

// Blocks stand back: darker than the track's slab and hardly coloured.
TEST_F(BoardLook, BlocksAreDarkerAndGreyerThanTheTrack)
{
    const Lab slab = Mean("/elements/stone/ko_red1.png", 0, 0, 20, 20);
    const struct {
        int wide, high, count;
    } groups[] = {{1, 1, 32}, {1, 2, 4}, {2, 2, 13}, {2, 3, 16}, {3, 2, 9}, {4, 4, 1}};
    for (const auto& group : groups) {
        for (int n = 1; n <= group.count; ++n) {
            char member[64];
            std::snprintf(member, sizeof member, "/elements/ph/PH_%dx%d_%02d.png", group.wide, group.high, n);
            const Lab block = Mean(member);
            EXPECT_LT(block.l, slab.l - 10) << member;
            EXPECT_LT(block.Chroma(), 12.0) << member;
        }
    }
}

// The six stone colours of the maps are materials, not marble colours: the rim of the groove is as
// grey as the slab, whatever the map names.
TEST_F(BoardLook, TheTrackIsNeutralWhateverColourTheMapNames)
{
    for (const char* word : STONE_WORDS) {
        for (int piece = 1; piece <= 11; ++piece) {
            const std::string member = std::string("/elements/stone/ko_") + word + std::to_string(piece) + ".png";
            EXPECT_LT(Mean(member).Chroma(), 8.0) << member;
        }
    }
}

// Around the disc's pit the base shows the same slab as the track it joins.
TEST_F(BoardLook, TheDiscBaseIsCutFromTheTracksStone)
{
    const Lab base = Mean("/elements/tarcsa_alap.png", 0, 0, 14, 14);
    for (const char* word : STONE_WORDS) {
        const std::string member = std::string("/elements/stone/ko_") + word + "5.png";
        EXPECT_LT(Apart(base, Mean(member, 0, 0, 14, 14)), 6.0) << member;
    }
}

// A closed trapdoor against the groove it lies in.
TEST_F(BoardLook, ATrapdoorStandsOutFromTheTrack)
{
    const Lab hatch = Mean("/trapdoor/csapoA_fekvo_01.png");
    // The rim that stays in sight when the leaves open: the top of its ring.
    const Lab rim = Mean("/trapdoor/csapoA_alap.png", 9, 0, 17, 2);
    for (const char* word : STONE_WORDS) {
        const std::string member = std::string("/elements/stone/ko_") + word + "5.png";
        const Lab groove = Mean(member, 27, 27, 53, 53);
        EXPECT_GE(Apart(hatch, groove), 30.0) << member;
        EXPECT_GE(Apart(rim, groove), 30.0) << member;
    }
}

// A round gem would read as a marble: each fills well under its bounding circle.
TEST_F(BoardLook, NoGemIsRound)
{
    for (const char* gem : {"/dragakovek/1/ko1_01.png", "/dragakovek/2/ko2v1_01.png", "/dragakovek/3/ko2v2_01.png",
                            "/dragakovek/4/ko2v3_01.png", "/dragakovek/5/ko2v4_01.png", "/dragakovek/6/ko3v1_01.png",
                            "/dragakovek/7/ko3v2_01.png", "/dragakovek/8/ko3v3_01.png"}) {
        const Picture picture = pictures.Load(gem);
        ASSERT_GT(picture.width, 0) << gem;
        double area = 0, cx = 0, cy = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.At(x, y).alpha > 0.5)
                    area += 1, cx += x + 0.5, cy += y + 0.5;
        ASSERT_GT(area, 0) << gem;
        cx /= area;
        cy /= area;
        double reach = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (picture.At(x, y).alpha > 0.5)
                    reach = std::max(reach, std::hypot(x + 0.5 - cx, y + 0.5 - cy));
        EXPECT_LT(area / (M_PI * reach * reach), 0.8) << gem;
    }
}

TEST_F(BoardLook, PicturesWhoseEdgesShowKeepTheirInkClearOfThem)
{
    // The rail's time-out burst is drawn over the board's top row: a cut foot shows as a flat line.
    for (int frame = 0; frame <= 7; ++frame) {
        char member[48];
        std::snprintf(member, sizeof member, "/particle/timeout/expl_%04d.png", frame);
        EXPECT_FALSE(InkOnTheEdge(member, 1, false, true, true)) << member;
    }
    // The title waves column by column: ink at its edges would show cut.
    EXPECT_FALSE(InkOnTheEdge("/menu/quoralithlogo.png", 2));
    EXPECT_FALSE(InkOnTheEdge("/elements/clickme_direction.png", 1));
    EXPECT_FALSE(InkOnTheEdge("/message/SelectLevelToPlay.png", 1));
}

// The score table's lettering: an L in a six-pixel column keeps a foot as wide as its stem is tall.
TEST_F(BoardLook, TheNarrowLetterLOfTheBrownFontKeepsItsFoot)
{
    const Picture font = pictures.Load("/font/Brown18.png");
    ASSERT_GT(font.width, 0);
    constexpr int L_FROM = 506, L_TO = 512;
    int lowest = -1;
    for (int y = 0; y < font.height; ++y)
        for (int x = L_FROM; x < L_TO; ++x)
            if (font.At(x, y).alpha > 0.5)
                lowest = y;
    ASSERT_GE(lowest, 0);
    // The foot: the ink across the lowest rows.
    int foot = 0;
    for (int x = L_FROM; x < L_TO; ++x)
        if (font.At(x, lowest).alpha > 0.5 || font.At(x, lowest - 1).alpha > 0.5)
            ++foot;
    EXPECT_GE(foot, 4);
}

}  // namespace
