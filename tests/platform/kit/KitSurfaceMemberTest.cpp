/*
 * Loads small PNG images out of resource archives into surfaces and checks the pixels, the
 * returned status and the archive's count of open members. Before each test the fixture packs the
 * same image stored, compressed and cut in half into a temporary archive and opens it. A test then
 * either opens a member stream itself and hands it to the surface, or lets the surface open the
 * member by its path. The two ways differ when decoding fails: the first keeps the surface's
 * earlier picture, the second leaves the surface empty. The last two tests write archives by hand
 * whose recorded sizes disagree with their compressed streams.
 */
#include <gtest/gtest.h>

#include "archive/ArchiveMemberStream.h"
#include "archive/ArchiveStatus.h"
#include "archive/ResourceArchive.h"
#include "harness/png/TestPngWriter.h"
#include "os/KitStatus.h"
#include "tests/archive/ArchiveTestFiles.h"
#include "tests/platform/kit/KitTestSurfaces.h"

#include <sys/resource.h>
#include <zlib.h>

namespace {

// Three by one: red, green and a fully transparent blue.
std::vector<uint8_t> SmallPng()
{
    TestPng png;
    png.width = 3;
    png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    png.samples = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0};
    return WritePng(png);
}

// Both surfaces are built on the address of context, so context has to stay declared before them:
// members are constructed in this order and destroyed in reverse.
struct KitSurfaceMemberTest : ::testing::Test {
    TempFolder folder;
    ResourceArchive archive;
    KitContext context;
    KitSurface colour{&context};
    KitSurface alpha{&context};

    void SetUp() override
    {
        // Without this every load in the tests would be refused with KIT_E_DISPLAY_NOT_READY.
        context.SetDisplayOpen(true);
        std::vector<uint8_t> damaged = SmallPng();
        // The image is halved before it is packed, so the archive still opens and the failure
        // comes only when this member is loaded.
        damaged.resize(damaged.size() / 2);
        const std::vector<uint8_t> image = PackArchive({{"/stored.png", SmallPng(), false},
                                                        {"/packed/image.png", SmallPng(), true},
                                                        {"/damaged.png", damaged, true}});
        ASSERT_EQ(S_OK, archive.Open(folder.Write("test.vfs", image).c_str()));
    }

    // Expects the pixels as 5-6-5 colour: full red is 0xF800, full green 0x07E0. The alpha surface
    // holds 0xFFFF where the image is opaque and 0 where it is transparent.
    void ExpectColourAndAlpha()
    {
        ASSERT_EQ(3u, colour.GetWidth());
        ASSERT_EQ(1u, colour.GetHeight());
        EXPECT_EQ(0xF800, colour.Row(0)[0]);
        EXPECT_EQ(0x07E0, colour.Row(0)[1]);
        ASSERT_EQ(3u, alpha.GetWidth());
        EXPECT_EQ(0xFFFF, alpha.Row(0)[0]);
        EXPECT_EQ(0, alpha.Row(0)[2]);
    }
};

TEST_F(KitSurfaceMemberTest, OneMemberDecodesTwiceInARowAsColourThenAlpha)
{
    for (const wchar_t* path : {L"/stored.png", L"/packed/image.png"}) {
        ArchiveMemberStream member;
        ASSERT_EQ(S_OK, member.Open(&archive, path));
        ASSERT_EQ(S_OK, colour.LoadFromMember(0x101, &member));
        // The first load has already read this member, so the second succeeds only if a load
        // begins at the member's start and not at its current position.
        ASSERT_EQ(S_OK, alpha.LoadFromMember(0x102, &member));
        ExpectColourAndAlpha();
    }
}

TEST_F(KitSurfaceMemberTest, CompressedMemberDecodesWholeWhateverWasReadBefore)
{
    ArchiveMemberStream member;
    ASSERT_EQ(S_OK, member.Open(&archive, L"/packed/image.png"));
    uint8_t some[10];
    uint32_t length = sizeof some;
    ASSERT_EQ(S_OK, member.Read(some, &length));
    // Ten bytes are already consumed here, and the image must still decode from its first byte.
    // The values 0x100 and 2 give the same colour and alpha pictures as 0x101 and 0x102 do in the
    // test above.
    ASSERT_EQ(S_OK, colour.LoadFromMember(0x100, &member));
    ASSERT_EQ(S_OK, alpha.LoadFromMember(2, &member));
    ExpectColourAndAlpha();
}

TEST_F(KitSurfaceMemberTest, LoadFromArchiveOpensDecodesAndClosesItsOwnMember)
{
    ASSERT_EQ(S_OK, colour.LoadFromArchive(0x100, &archive, L"/packed/image.png"));
    ASSERT_EQ(S_OK, alpha.LoadFromArchive(0x102, &archive, L"/stored.png"));
    ExpectColourAndAlpha();
    EXPECT_EQ(0u, archive.openMembers);
}

TEST_F(KitSurfaceMemberTest, LoadFromArchiveOfAMissingOrDamagedImageLeavesTheSurfaceEmpty)
{
    for (const wchar_t* path : {L"/missing.png", L"/damaged.png"}) {
        // A good picture goes in first on each round, so a width of 0 afterwards shows that the
        // failed load emptied the surface.
        ASSERT_EQ(S_OK, colour.LoadFromArchive(0x100, &archive, L"/stored.png"));
        EXPECT_TRUE(FAILED(colour.LoadFromArchive(0x100, &archive, path)));
        EXPECT_EQ(0u, colour.GetWidth());
        EXPECT_EQ(0u, colour.GetHeight());
    }
    EXPECT_EQ(0u, archive.openMembers);
}

TEST_F(KitSurfaceMemberTest, FailedMemberDecodeLeavesTheSurfaceAsItWas)
{
    ASSERT_EQ(S_OK, colour.LoadFromArchive(0x100, &archive, L"/stored.png"));
    ArchiveMemberStream member;
    ASSERT_EQ(S_OK, member.Open(&archive, L"/damaged.png"));
    // Unlike LoadFromArchive, a failed load from the caller's own member keeps the old picture, so
    // the stored image's width and red pixel must still be there.
    EXPECT_TRUE(FAILED(colour.LoadFromMember(0x100, &member)));
    EXPECT_EQ(3u, colour.GetWidth());
    EXPECT_EQ(0xF800, colour.Row(0)[0]);
}

TEST_F(KitSurfaceMemberTest, ImagesLoadOnlyWhileTheDisplayIsOpen)
{
    // Closing the display affects only the surfaces: the archive still opens its member below.
    context.SetDisplayOpen(false);
    ArchiveMemberStream member;
    ASSERT_EQ(S_OK, member.Open(&archive, L"/packed/image.png"));
    EXPECT_EQ(KIT_E_DISPLAY_NOT_READY, colour.LoadFromMember(0x100, &member));
    EXPECT_EQ(KIT_E_DISPLAY_NOT_READY, alpha.LoadFromArchive(0x102, &archive, L"/stored.png"));
    EXPECT_EQ(0u, colour.GetWidth());
    EXPECT_EQ(0u, alpha.GetWidth());
    EXPECT_EQ(0u, member.position);  // nothing was read
}

TEST_F(KitSurfaceMemberTest, CompressedImageRecordedLargerThanItsBytesCanHoldIsNotAllocated)
{
    // A whole image stream recorded as 0xF0000000 bytes: the kit once cleared 3.8 GB for it.
    const std::vector<uint8_t> png = SmallPng();
    // compress takes the buffer's room in length and puts the bytes it wrote there, so the stream
    // is cut to that length afterwards.
    uLongf length = compressBound(png.size());
    std::vector<uint8_t> stream(length);
    ASSERT_EQ(Z_OK, compress(stream.data(), &length, png.data(), png.size()));
    stream.resize(length);
    RawArchive raw;
    // The data's offset, 38, has to be written into the record before the data is added; the check
    // below confirms that the directory really ends there.
    raw.Directory(1, "").File("big.png", 0xF0000000u, static_cast<uint32_t>(length), 38).EndDirectory();
    ASSERT_EQ(38u, raw.Size());
    raw.Data(stream);
    ResourceArchive lying;
    ASSERT_EQ(S_OK, lying.Open(folder.Write("lying.vfs", raw.bytes).c_str()));

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is the process's peak in kilobytes and never falls, so the difference
    // shows growth beyond the earlier peak. Clearing 0xF0000000 bytes would add about 3.9 million,
    // far over the limit of 262144.
    const long before = usage.ru_maxrss;
    EXPECT_EQ(ARCHIVE_E_BAD_DATA, colour.LoadFromArchive(0x100, &lying, L"/big.png"));
    getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(usage.ru_maxrss - before, 256 * 1024);
    EXPECT_EQ(0u, colour.GetWidth());
    EXPECT_EQ(0u, lying.openMembers);
}

TEST_F(KitSurfaceMemberTest, CompressedImageWhoseStreamDoesNotEndAtItsSizeIsNotLoaded)
{
    // The image's bytes come whole up to its size, but its stream gives a byte more, or has stored
    // bytes after its end: the member is damaged, whatever the image decoder would make of it.
    const std::vector<uint8_t> png = SmallPng();
    // The lambda returns a value, so it checks with EXPECT_EQ: ASSERT_EQ returns without one and
    // would not compile here.
    auto deflated = [](std::vector<uint8_t> bytes) {
        uLongf length = compressBound(bytes.size());
        std::vector<uint8_t> stream(length);
        EXPECT_EQ(Z_OK, compress(stream.data(), &length, bytes.data(), bytes.size()));
        stream.resize(length);
        return stream;
    };
    std::vector<uint8_t> longer = png;
    longer.push_back(0);
    std::vector<uint8_t> followed = deflated(png);
    // These three bytes lie behind the end of a complete stream, while the other variant carries
    // its extra byte inside the compressed data.
    followed.insert(followed.end(), {0, 0, 0});
    for (const std::vector<uint8_t>& stream : {deflated(longer), followed}) {
        RawArchive raw;
        // Both variants record the plain image's size, so the first png.size() bytes that come out
        // are a valid PNG. The stored size covers the whole stream, including the three bytes
        // added behind it.
        raw.Directory(1, "").File("pic.png", static_cast<uint32_t>(png.size()), static_cast<uint32_t>(stream.size()),
                                  38);
        raw.EndDirectory();
        ASSERT_EQ(38u, raw.Size());
        raw.Data(stream);
        ResourceArchive damaged;
        ASSERT_EQ(S_OK, damaged.Open(folder.Write("damaged.vfs", raw.bytes).c_str()));
        EXPECT_EQ(ARCHIVE_E_BAD_DATA, colour.LoadFromArchive(0x100, &damaged, L"/pic.png"));
        EXPECT_EQ(0u, colour.GetWidth());
        // The member must be closed on this failure path too.
        EXPECT_EQ(0u, damaged.openMembers);
    }
}

}  // namespace
