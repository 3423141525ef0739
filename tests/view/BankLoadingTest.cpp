// The graphics bank's eight loading stages from the built image archive: every picture they name
// loads, the tables come out in their order, the lookups find what their tables hold, and a member
// that is missing or damaged leaves just its own picture empty while the game draws on.

#include "archive/ArchiveMemberBuffer.h"
#include "harness/HeadlessLevel.h"
#include "harness/png/TestPngWriter.h"
#include "tests/view/BankImages.h"
#include "tests/view/RepackedArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Checks a GraphicsBank through a fixture. MakeBank puts a program folder on an archive, creates
// the bank on a headless screen and runs its loading stages in order. EmptyPictures then walks the
// bank's pictures and returns the names of those that did not load. For the damage tests, Repacked
// first writes a changed copy of the built archive and returns its path for use in place of the
// built one, and TearDown drops the bank and the folder before it deletes that copy.
const std::string BUILT_ARCHIVE = QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs";

class BankLoading : public ::testing::Test {
protected:
    // A bank as the level controller makes it, on an open display, with its stages run.
    void MakeBank(const std::string& archive, int stages = 8)
    {
        folder = std::make_unique<ProgramFolder>(archive);
        bank = std::make_unique<GraphicsBank>(screen.Context());
        GraphicsBank& loading = *bank;
        const std::function<void()> loaders[] = {[&] { loading.LoadStage1(); }, [&] { loading.LoadStage2(); },
                                                 [&] { loading.LoadStage3(); }, [&] { loading.LoadStage4(); },
                                                 [&] { loading.LoadStage5(); }, [&] { loading.LoadStage6(); },
                                                 [&] { loading.LoadStage7(); }, [&] { loading.LoadStage8(); }};
        // Runs the stages from the first up to the given count, so 5 means LoadStage1 to
        // LoadStage5. The count indexes loaders and must not exceed 8.
        for (int stage = 0; stage < stages; ++stage) {
            loaders[stage]();
            // Each stage has to let go of its archive before the next one starts. The check does
            // not stop the test, so one run reports every stage that fails it.
            EXPECT_EQ(bank->stageArchive, nullptr) << "stage " << stage + 1 << " left its archive open";
        }
        canvas.Create(KIT_CREATE_SYSMEM, 1000, 1000);
        canvas.SetClipRect(nullptr);
    }

    // The pictures that did not load.
    std::set<std::string> EmptyPictures()
    {
        std::set<std::string> empty;
        ForEachBankImage(*bank, canvas, [&](const std::string& name, bool loaded) {
            // Counts loaded and empty pictures alike. The counter belongs to the fixture and is
            // not reset here, so it equals the bank's total only after a single call.
            ++pictures;
            if (!loaded)
                empty.insert(name);
        });
        return empty;
    }

    // A copy of the built archive, changed as asked, in a file of this test's own.
    std::string Repacked(const Repacking& repacking)
    {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name and the process id keep copies of tests running side by side apart. The
        // path is kept in the fixture so that TearDown can delete the file; a second call in one
        // test reuses the same path.
        repackedArchive =
            std::filesystem::temp_directory_path() / ("quoralith-" + name + "-" + std::to_string(getpid()) + ".vfs");
        std::string error;
        EXPECT_TRUE(RepackArchive(BUILT_ARCHIVE, repackedArchive.string(), repacking, &error)) << error;
        return repackedArchive.string();
    }

    // Reads one member of the built archive and returns a copy of its bytes, or an empty vector if
    // any step fails, so callers check the size. Paths are widened character by character, which
    // suits plain ASCII only.
    std::vector<uint8_t> BuiltMember(const std::string& path)
    {
        ResourceArchive archive;
        const std::wstring wideArchive(BUILT_ARCHIVE.begin(), BUILT_ARCHIVE.end());
        const std::wstring widePath(path.begin(), path.end());
        ArchiveMemberBuffer member;
        MemberData data{};
        if (FAILED(archive.Open(wideArchive.c_str())) || FAILED(member.Open(&archive, widePath.c_str())) ||
            FAILED(member.GetData(&data)))
            return {};
        // The bytes are copied while the member is still open, so the result does not depend on
        // the buffer after Close.
        std::vector<uint8_t> bytes(data.data, data.data + data.size);
        member.Close();
        return bytes;
    }

    void TearDown() override
    {
        // The bank goes first and the folder after it, the reverse of MakeBank, and the archive
        // copy is deleted only when both are gone.
        bank.reset();
        folder.reset();
        if (!repackedArchive.empty())
            std::filesystem::remove(repackedArchive);
    }

    // Members are destroyed in reverse order, so the screen, declared first, outlives the bank and
    // the canvas that were made from its context.
    HeadlessScreen screen;
    std::unique_ptr<ProgramFolder> folder;
    std::unique_ptr<GraphicsBank> bank;
    KitSurface canvas{screen.Context()};
    std::filesystem::path repackedArchive;
    int pictures = 0;
};

TEST_F(BankLoading, EveryPictureTheEightStagesNameLoadsFromTheBuiltArchive)
{
    MakeBank(BUILT_ARCHIVE);
    // Comparing with an empty set, and not just testing for emptiness, makes a failure print the
    // names of the pictures that are missing.
    EXPECT_EQ(EmptyPictures(), std::set<std::string>{});
    // 7 discs, 17 extras, 5 rail and shadow images, 41 stage-2 pictures, 10 of stage 3, 66 stones,
    // 75 blocks, 16 + 120 gem frames, 1400 marble frames at their four angles, 175 of stage 8.
    EXPECT_EQ(pictures, 7 + 17 + 5 + 41 + 10 + 66 + 75 + 136 + 1400 + 175);
}

TEST_F(BankLoading, TheTablesComeOutInTheirOrder)
{
    MakeBank(BUILT_ARCHIVE);
    std::vector<int> discColours;
    for (const DiscSpriteEntry& disc : bank->discSprites)
        discColours.push_back(disc.colour);
    EXPECT_EQ(discColours, (std::vector<int>{C_RED, C_GREEN, C_BLUE, C_YELLOW, C_PINK, C_SILVER, C_GOLD}));
    ASSERT_EQ(bank->extras.size(), 17u);
    ASSERT_EQ(bank->stones.size(), 66u);
    EXPECT_EQ(Narrow(bank->stones.front().path), "/elements/stone/ko_red1.png");
    EXPECT_EQ(Narrow(bank->stones.back().path), "/elements/stone/ko_silver11.png");
    ASSERT_EQ(bank->obstacleBlocks.size(), 75u);
    // Keyed by code because the checks below ask for single codes. Looking up an absent code with
    // brackets yields an empty path, which fails the comparison.
    std::map<int, std::string> blocks;
    for (const ObstacleBlockImage& block : bank->obstacleBlocks)
        blocks[block.code] = Narrow(block.path);
    EXPECT_EQ(blocks[801], "/elements/ph/PH_1x1_01.png");
    EXPECT_EQ(blocks[844], "/elements/ph/PH_1x2_04.png");
    EXPECT_EQ(blocks[871], "/elements/ph/PH_2x3_01.png");
    EXPECT_EQ(blocks[898], "/elements/ph/PH_3x2_08.png");
    EXPECT_EQ(blocks[900], "/elements/ph/PH_3x2_09.png");
    EXPECT_EQ(blocks[901], "/elements/ph/PH_4x4_01.png");
    // The codes skip 899: PH_3x2_08 has 898 and PH_3x2_09 has 900. The test uses count because
    // brackets would insert the code it asks about.
    EXPECT_EQ(blocks.count(899), 0u);
}

TEST_F(BankLoading, TheMarblesGemsAndLateEffectsWaitForTheirStages)
{
    MakeBank(BUILT_ARCHIVE, 5);
    EXPECT_EQ(bank->Marble(C_RED, SPRITES_SIDE), nullptr);
    EXPECT_EQ(bank->gems[0], nullptr);
    EXPECT_EQ(bank->explosion, nullptr);
    EXPECT_GT(bank->timeBar->GetWidth(), 0u);
    EXPECT_EQ(bank->obstacleBlocks.size(), 75u);
}

// One question to FindExtraImage; row is the index in bank->extras of the entry whose image must
// come back.
struct ExtraLookup {
    int kind;
    int colour;
    int row;  // -1: none
};

TEST_F(BankLoading, AnExtraIsFoundByKindAndColourAndAStoneByPieceAndColour)
{
    MakeBank(BUILT_ARCHIVE, 4);
    const ExtraLookup extras[] = {
        {E_ALLOW, C_YELLOW, 6}, {E_ALLOW, C_BLUE, 7},    {E_ALLOW, C_JOKER, -1},
        {E_PAINT, C_GOLD, -1},  {E_PAINT, C_SILVER, 15}, {E_BOMB, C_PINK, 1},
        {E_GRAVITRON, 0, 16},   {E_SPRING, C_RED, 0},    {1060, 0, -1},
    };
    for (const ExtraLookup& lookup : extras) {
        // Compares pointers, so the lookup must return the table's own image, and a null pointer
        // where row is -1.
        KitSurface* expected = lookup.row < 0 ? nullptr : bank->extras[static_cast<size_t>(lookup.row)].image.get();
        EXPECT_EQ(bank->FindExtraImage(lookup.kind, lookup.colour), expected) << lookup.kind << " " << lookup.colour;
    }
    KitSurface* blue6 = bank->FindStoneImage(ST_UP_RIGHT_LEFT, C_BLUE);
    ASSERT_NE(blue6, nullptr);
    // Goes back from the found image to its table entry, since the path is what shows that the
    // right piece and colour were picked.
    for (const BankImage& stone : bank->stones) {
        if (stone.image.get() == blue6) {
            EXPECT_EQ(Narrow(stone.path), "/elements/stone/ko_blue6.png");
        }
    }
    EXPECT_EQ(bank->FindStoneImage(ST_UP_RIGHT_LEFT, C_JOKER), nullptr);
    EXPECT_EQ(bank->FindStoneImage(ST_UP_RIGHT_LEFT, 0), nullptr);
    EXPECT_EQ(bank->FindStoneImage(111, C_RED), nullptr);
}

TEST_F(BankLoading, AMissingOrDamagedMemberLeavesJustItsPictureEmpty)
{
    std::vector<uint8_t> block = BuiltMember("/elements/ph/PH_3x2_09.png");
    // BuiltMember returns nothing on failure; without this stop the test would go on with an empty
    // block, not a cut-off picture.
    ASSERT_GT(block.size(), 100u);
    block.resize(block.size() / 2);
    Repacking repacking;
    // An entry ending in a slash drops a whole folder: the joker folder alone accounts for the 100
    // marble pictures expected below.
    repacking.dropped = {"/balls/joker le/", "/particle/timeout/expl_0007.png",
                         "/particle/explosion/expl64_01_0017.png", "/particle/pete/pete_17.png",
                         "/elements/stone/ko_blue6.png"};
    repacking.replaced["/message/levelUp.png"] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    repacking.replaced["/elements/ph/PH_3x2_09.png"] = block;
    MakeBank(Repacked(repacking));

    // File numbers and frame numbers do not always agree: expl_0007 is frame 7, but pete_17 is
    // frame 16.
    std::set<std::string> expected = {"rail explosion frame 7", "explosion frame 17",
                                      "egg frame 16",           "/elements/stone/ko_blue6.png",
                                      "message 5001",           "/elements/ph/PH_3x2_09.png"};
    // Four angles of 25 frames give 100 names, which with the six above makes 106 empty pictures.
    for (int angle : {0, 90, 180, 270})
        for (int frame = 0; frame < 25; ++frame)
            expected.insert("marble 406 down at " + std::to_string(angle) + " frame " + std::to_string(frame));
    EXPECT_EQ(EmptyPictures(), expected);
}

TEST_F(BankLoading, AGameDrawsOnOverMissingPictures)
{
    Repacking repacking;
    repacking.dropped = {"/balls/", "/elements/stone/", "/particle/"};
    const std::string archive = Repacked(repacking);
    LevelOptions options;
    options.level = 0;
    HeadlessLevel level(archive, options);
    level.Play(200);
    level.Draw();
    // The rail strips and the blocks are there; marbles, stones and effects are not.
    EXPECT_NE(level.Screen().Row(10)[300], 0);
    EXPECT_NE(level.Screen().Row(300)[600], 0);
}

TEST_F(BankLoading, AMessageWiderThanTheScreenIsCentredAcrossIt)
{
    TestPng wide;
    wide.width = 700;
    wide.height = 20;
    wide.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    // Four samples for each pixel, all 255, make the picture opaque white, so every column it
    // covers shows on the black target.
    wide.samples.assign(static_cast<size_t>(700) * 20 * 4, 255);
    Repacking repacking;
    repacking.replaced["/message/levelUp.png"] = WritePng(wide);
    MakeBank(Repacked(repacking), 3);

    HeadlessScreen target;
    bank->DrawWavyMessage(&target.Surface(), MSG_LEVEL_UP, 0, 20.0f, 255);
    for (int x = 0; x < 640; ++x) {
        bool drawn = false;
        // The picture is 700 wide on a 640 screen, so centring starts it at -30 and every column
        // must be hit. The 50 rows searched leave a 20-row picture room to wave.
        for (int y = 85; y < 135 && !drawn; ++y)
            drawn = target.Surface().Row(y)[x] != 0;
        ASSERT_TRUE(drawn) << "column " << x;
    }
}

}  // namespace
