/*
 * Checks reading members of a resource archive in two ways: a stream member, which inflates as it
 * is read, and a buffer member, which holds the whole content once opened. The fixture packs a
 * small archive into a temporary folder and opens it, and tests of damage replace it with a
 * hand-built archive holding the one member "/m". Read takes the wanted count in its length
 * argument and returns the delivered count there, so the tests set it anew before each call. The
 * archive's count of open members is followed throughout, to show that failed opens and closes
 * leave nothing behind.
 */
#include "archive/ArchiveMemberBuffer.h"
#include "archive/ArchiveMemberStream.h"
#include "archive/ArchiveStatus.h"
#include "archive/ResourceArchive.h"
#include "os/ModuleFile.h"
#include "tests/archive/ArchiveTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <zlib.h>

namespace {

// Stands above the other constants because the damaged streams further down are built from it, and
// constants in one source file are initialised in the order they are written.
const std::vector<uint8_t> MAP_TEXT = MixedBytes(5000, 7);

// An archive of a stored and a compressed member, opened from a folder of the test's own.
class ArchiveMemberTest : public ::testing::Test {
protected:
    // A fatal failure while opening also keeps the test's body from running, so the tests can rely
    // on an open archive.
    void SetUp() override { OpenArchive(PackArchive(Members())); }

    // Covers a member kept as it is, a compressed one, and a compressed one without content, which
    // still has a stream of its own.
    static std::vector<TestMember> Members()
    {
        return {{"/stored.txt", Bytes("stored"), false}, {"/maps/00.map", MAP_TEXT, true}, {"/empty", {}, true}};
    }
    // Replaces the fixture's archive with the given image. Callers hold no open member at that
    // moment, as members read from the archive they were opened on.
    void OpenArchive(const std::vector<uint8_t>& image)
    {
        // Closed first, because the new image is written under the same file name. On the first
        // call nothing is open yet, and the result is not looked at.
        archive.Close();
        ASSERT_EQ(archive.Open(folder.Write("test.vfs", image).c_str()), S_OK);
    }

    // Reads from the member's current position to its end. With 5000 bytes left, chunks of 4999
    // take two reads, of 4999 bytes and of 1, and a chunk of 9000 takes one read that delivers
    // 5000.
    std::vector<uint8_t> ReadInChunks(ArchiveMemberStream& member, uint32_t chunk)
    {
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> piece(chunk);
        while (!member.AtEnd()) {
            uint32_t length = chunk;
            EXPECT_EQ(member.Read(piece.data(), &length), S_OK);
            // A read that delivers nothing before the end is a failure, and the loop is left
            // there, since it would otherwise go round for ever.
            EXPECT_GT(length, 0u);
            if (length == 0)
                break;
            bytes.insert(bytes.end(), piece.begin(), piece.begin() + length);
        }
        return bytes;
    }

    // Declared before the archive, so it is destroyed after it: the archive goes before the folder
    // that holds its file.
    TempFolder folder;
    ResourceArchive archive;
};

// A compressed member whose stream is replaced by damaged bytes of the given count.
std::vector<uint8_t> ArchiveWithStream(const std::vector<uint8_t>& stream, uint32_t size)
{
    // Built by hand because the recorded size has to be free to disagree with what the stream
    // inflates to. The stored count is the stream's true length.
    RawArchive raw;
    raw.Directory(1, "").File("m", size, static_cast<uint32_t>(stream.size()), 32).EndDirectory().Data(stream);
    return raw.bytes;
}

// Makes a complete zlib stream: a two-byte header, the deflated data and a four-byte checksum at
// the end. The damage done in the tests below counts on this layout.
std::vector<uint8_t> Deflated(const std::vector<uint8_t>& bytes)
{
    // The buffer starts at zlib's worst case. compress2 then puts the real length into the same
    // variable, and the stream is cut down to it.
    uLongf length = compressBound(bytes.size());
    std::vector<uint8_t> stream(length);
    compress2(stream.data(), &length, bytes.data(), bytes.size(), 9);
    stream.resize(length);
    return stream;
}

}  // namespace

// Asking for more than is left is no error: of 10 bytes asked for, 6 come with S_OK, and the next
// read gives 0 with S_OK.
TEST_F(ArchiveMemberTest, StoredMemberReadPastItsEndDeliversWhatIsLeft)
{
    ArchiveMemberStream member;
    ASSERT_EQ(member.Open(&archive, L"/stored.txt"), S_OK);
    char buffer[10] = {};
    uint32_t length = 10;
    EXPECT_EQ(member.Read(buffer, &length), S_OK);
    EXPECT_EQ(length, 6u);
    EXPECT_EQ(std::string(buffer, 6), "stored");
    EXPECT_TRUE(member.AtEnd());
    length = 10;
    EXPECT_EQ(member.Read(buffer, &length), S_OK);
    EXPECT_EQ(length, 0u);
}

// A stored member needs no inflating, so its content can be found directly in the archive's view.
TEST_F(ArchiveMemberTest, StoredMemberBytesLieAtTheViewPlusOffset)
{
    ArchiveMemberStream member;
    ASSERT_EQ(member.Open(&archive, L"/stored.txt"), S_OK);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(archive.view + member.offset), member.size), "stored");
}

TEST_F(ArchiveMemberTest, CompressedMemberReadsAlikeInAnyChunks)
{
    // 3, 7 and 64 do not divide 5000, so the last read comes up short; 4999 leaves a single byte,
    // 5000 fits exactly, and 9000 asks beyond the end.
    for (uint32_t chunk : {1u, 3u, 7u, 64u, 4999u, 5000u, 9000u}) {
        ArchiveMemberStream member;
        ASSERT_EQ(member.Open(&archive, L"/maps/00.map"), S_OK);
        EXPECT_EQ(ReadInChunks(member, chunk), MAP_TEXT) << "chunks of " << chunk;
        uint8_t byte = 0;
        uint32_t length = 1;
        EXPECT_EQ(member.Read(&byte, &length), S_OK);
        EXPECT_EQ(length, 0u);
        EXPECT_TRUE(member.AtEnd());
    }
}

TEST_F(ArchiveMemberTest, GetInfoTellsSizeAndCompression)
{
    ArchiveMemberStream stored, compressed;
    MemberInfo info{};
    // Asked before the first open, when there is nothing to tell yet.
    EXPECT_EQ(stored.GetInfo(&info), ARCHIVE_E_MEMBER_NOT_OPEN);
    ASSERT_EQ(stored.Open(&archive, L"/stored.txt"), S_OK);
    ASSERT_EQ(compressed.Open(&archive, L"/maps/00.map"), S_OK);
    EXPECT_EQ(stored.GetInfo(nullptr), E_INVALIDARG);
    ASSERT_EQ(stored.GetInfo(&info), S_OK);
    EXPECT_EQ(info.size, 6u);
    EXPECT_EQ(info.compressed, 0);
    ASSERT_EQ(compressed.GetInfo(&info), S_OK);
    // The size told is the inflated one, not the count of stored bytes.
    EXPECT_EQ(info.size, MAP_TEXT.size());
    EXPECT_EQ(info.compressed, 1);
}

// Runs over both kinds of member, since a compressed one must also start inflating afresh and not
// merely set its position back.
TEST_F(ArchiveMemberTest, RewindStartsAgainAtTheFirstByte)
{
    for (const wchar_t* path : {L"/stored.txt", L"/maps/00.map"}) {
        ArchiveMemberStream member;
        ASSERT_EQ(member.Open(&archive, path), S_OK);
        EXPECT_EQ(member.Rewind(), S_OK);  // nothing read yet: nothing to do
        uint8_t first[4];
        uint32_t length = 4;
        ASSERT_EQ(member.Read(first, &length), S_OK);
        EXPECT_EQ(member.position, 4u);
        EXPECT_EQ(member.Rewind(), S_OK);
        EXPECT_EQ(member.position, 0u);
        std::vector<uint8_t> whole(member.size);
        length = member.size;
        ASSERT_EQ(member.Read(whole.data(), &length), S_OK);
        EXPECT_EQ(length, member.size);
        EXPECT_TRUE(std::equal(first, first + 4, whole.begin()));
        // Now rewound from the very end, after the earlier rewind from the middle.
        EXPECT_EQ(member.Rewind(), S_OK);
        EXPECT_EQ(ReadInChunks(member, 5), whole);
    }
}

TEST_F(ArchiveMemberTest, ReopeningAMemberObjectStartsItOver)
{
    ArchiveMemberStream member;
    ASSERT_EQ(member.Open(&archive, L"/maps/00.map"), S_OK);
    uint8_t part[100];
    uint32_t length = 100;
    ASSERT_EQ(member.Read(part, &length), S_OK);

    ASSERT_EQ(member.Open(&archive, L"/maps/00.map"), S_OK);  // still open: closed first
    // One and not two: the first opening was given back before the second was counted.
    EXPECT_EQ(archive.openMembers, 1u);
    EXPECT_EQ(member.position, 0u);
    // The whole content from its first byte shows that the inflating started over too, and did not
    // go on from byte 100.
    EXPECT_EQ(ReadInChunks(member, 333), MAP_TEXT);

    member.Close();
    ASSERT_EQ(member.Open(&archive, L"/stored.txt"), S_OK);  // closed, then opened on another member
    EXPECT_EQ(ReadInChunks(member, 2), Bytes("stored"));
}

TEST_F(ArchiveMemberTest, MemberObjectThatFailsToOpenAgainIsAtItsEnd)
{
    // A map reader reads until AtEnd: a member that did not open must end its loop at once.
    for (const wchar_t* path : {L"/stored.txt", L"/maps/00.map"}) {
        ArchiveMemberStream member;
        ASSERT_EQ(member.Open(&archive, path), S_OK);
        // A few bytes are read first, so that the failed open finds a position in the middle. Were
        // that state kept, AtEnd would stay false.
        uint8_t part[3];
        uint32_t length = 3;
        ASSERT_EQ(member.Read(part, &length), S_OK);
        // The former member is closed before the new one is looked up, so a path that is not found
        // leaves the object closed.
        EXPECT_EQ(member.Open(&archive, L"/maps/99.map"), ARCHIVE_E_MEMBER_NOT_FOUND);
        EXPECT_EQ(member.isOpen, 0);
        EXPECT_TRUE(member.AtEnd()) << NativePath(path);
        EXPECT_EQ(archive.openMembers, 0u);
    }
}

// Null arguments are refused before the open member is touched, unlike a path that is not found,
// which costs the caller the member it had.
TEST_F(ArchiveMemberTest, OpenWithANullArgumentLeavesAnOpenMemberReadingOn)
{
    for (const wchar_t* path : {L"/stored.txt", L"/maps/00.map"}) {
        ArchiveMemberStream whole;
        ASSERT_EQ(whole.Open(&archive, path), S_OK);
        const std::vector<uint8_t> expected = ReadInChunks(whole, 1);

        ArchiveMemberStream member;
        ASSERT_EQ(member.Open(&archive, path), S_OK);
        std::vector<uint8_t> bytes(3);
        uint32_t length = 3;
        ASSERT_EQ(member.Read(bytes.data(), &length), S_OK);
        EXPECT_EQ(member.Open(&archive, nullptr), E_INVALIDARG);
        EXPECT_EQ(member.Open(nullptr, path), E_INVALIDARG);
        EXPECT_EQ(member.isOpen, 1);
        EXPECT_EQ(member.position, 3u);
        // The rest is joined to the 3 bytes read before the refused calls. A byte lost or repeated
        // by them would show in the comparison.
        std::vector<uint8_t> rest = ReadInChunks(member, 7);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        EXPECT_EQ(bytes, expected) << NativePath(path);
    }
}

TEST_F(ArchiveMemberTest, ClosedOrMissingMembersRefuseToRead)
{
    ArchiveMemberStream member;
    // An object that was never opened counts as being at its end, so a loop reading until AtEnd
    // does not start.
    EXPECT_TRUE(member.AtEnd());
    uint8_t byte;
    uint32_t length = 1;
    EXPECT_EQ(member.Read(&byte, &length), ARCHIVE_E_MEMBER_NOT_OPEN);
    // A failed read sets the count to 0, so a caller that looks at the count alone takes no bytes
    // from it.
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(member.Rewind(), ARCHIVE_E_MEMBER_NOT_OPEN);

    EXPECT_EQ(member.Open(&archive, L"/maps/99.map"), ARCHIVE_E_MEMBER_NOT_FOUND);
    EXPECT_EQ(member.isOpen, 0);
    EXPECT_TRUE(member.AtEnd());  // a map that failed to open is empty at once
    EXPECT_EQ(archive.openMembers, 0u);

    length = 1;
    // The member is closed here as well, yet the result names the bad argument: arguments are
    // checked before the open state.
    EXPECT_EQ(member.Read(nullptr, &length), E_INVALIDARG);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(member.Read(&byte, nullptr), E_INVALIDARG);
    EXPECT_EQ(member.Open(nullptr, L"/stored.txt"), E_INVALIDARG);
    EXPECT_EQ(member.Open(&archive, nullptr), E_INVALIDARG);

    // The path exists in the fixture's archive, so the refusal comes from this archive not being
    // open.
    ResourceArchive closed;
    EXPECT_EQ(member.Open(&closed, L"/stored.txt"), ARCHIVE_E_NOT_OPEN);
}

// Each successful open counts one, for both kinds of member. Close, the destructor, and a delete
// through the base class give it back.
TEST_F(ArchiveMemberTest, OpenMemberCountFollowsOpensAndCloses)
{
    {
        ArchiveMemberStream a;
        ArchiveMemberBuffer b;
        ASSERT_EQ(a.Open(&archive, L"/stored.txt"), S_OK);
        ASSERT_EQ(b.Open(&archive, L"/maps/00.map"), S_OK);
        EXPECT_EQ(archive.openMembers, 2u);
        ArchiveMember* member = new ArchiveMemberStream;
        ASSERT_EQ(member->Open(&archive, L"/stored.txt"), S_OK);
        EXPECT_EQ(archive.openMembers, 3u);
        delete member;  // through the base: the stream's own close runs
        EXPECT_EQ(archive.openMembers, 2u);
    }
    // Leaving the block destroyed both members without an explicit Close.
    EXPECT_EQ(archive.openMembers, 0u);
    EXPECT_EQ(archive.Close(), S_OK);
}

TEST_F(ArchiveMemberTest, BufferMemberHoldsTheWholeMember)
{
    struct Case {
        const wchar_t* path;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {{L"/stored.txt", Bytes("stored")}, {L"/maps/00.map", MAP_TEXT}, {L"/empty", {}}};
    for (const Case& c : cases) {
        ArchiveMemberBuffer member;
        ASSERT_EQ(member.Open(&archive, c.path), S_OK);
        MemberData data{};
        ASSERT_EQ(member.GetData(&data), S_OK);
        // Copied while the member is open, since the data belongs to it. For the empty member the
        // range has no length and gives an empty vector.
        EXPECT_EQ(std::vector<uint8_t>(data.data, data.data + data.size), c.bytes);
        EXPECT_EQ(member.GetData(nullptr), E_INVALIDARG);
        member.Close();
        EXPECT_EQ(member.GetData(&data), ARCHIVE_E_MEMBER_NOT_OPEN);
    }
}

// The two kinds of member find the same damage at different moments: the buffer inflates
// everything in Open and fails there, while the stream opens and fails at its first read.
TEST_F(ArchiveMemberTest, DamagedCompressedDataIsBadData)
{
    // The damage begins at byte 2, behind the zlib header, so the stream still starts like a valid
    // one and breaks in its data.
    std::vector<uint8_t> stream = Deflated(MAP_TEXT);
    for (size_t i = 2; i < 40; ++i)
        stream[i] ^= 0x5A;
    OpenArchive(ArchiveWithStream(stream, static_cast<uint32_t>(MAP_TEXT.size())));

    ArchiveMemberBuffer buffer;
    EXPECT_EQ(buffer.Open(&archive, L"/m"), ARCHIVE_E_BAD_DATA);
    EXPECT_EQ(buffer.isOpen, 1);  // open with its buffer until the caller closes it
    buffer.Close();

    ArchiveMemberStream member;
    ASSERT_EQ(member.Open(&archive, L"/m"), S_OK);
    std::vector<uint8_t> out(MAP_TEXT.size());
    uint32_t length = static_cast<uint32_t>(out.size());
    EXPECT_EQ(member.Read(out.data(), &length), ARCHIVE_E_BAD_DATA);
    // A failed read delivers nothing and does not move the position.
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(member.position, 0u);
}

TEST_F(ArchiveMemberTest, TruncatedStreamIsBadData)
{
    std::vector<uint8_t> stream = Deflated(MAP_TEXT);
    stream.resize(stream.size() / 2);
    OpenArchive(ArchiveWithStream(stream, static_cast<uint32_t>(MAP_TEXT.size())));

    ArchiveMemberBuffer buffer;
    EXPECT_EQ(buffer.Open(&archive, L"/m"), ARCHIVE_E_BAD_DATA);  // zlib calls a cut stream a data error
    buffer.Close();

    // Byte by byte, the stream member delivers what the half holds, then fails, never reaching the end.
    ArchiveMemberStream member;
    ASSERT_EQ(member.Open(&archive, L"/m"), S_OK);
    HRESULT hr = S_OK;
    std::vector<uint8_t> delivered;
    // The count of reads is bounded by the size, so the loop ends even if the failure does not
    // come.
    for (size_t reads = 0; reads < MAP_TEXT.size() && SUCCEEDED(hr); ++reads) {
        uint8_t byte;
        uint32_t length = 1;
        hr = member.Read(&byte, &length);
        // The count is 0 or 1, so a failed read adds nothing here.
        delivered.insert(delivered.end(), &byte, &byte + length);
    }
    EXPECT_EQ(hr, ARCHIVE_E_BAD_DATA);
    EXPECT_FALSE(member.AtEnd());
    EXPECT_LT(delivered.size(), MAP_TEXT.size());
    // Compares as many bytes as were delivered; the check above makes sure that the original is
    // the longer of the two.
    EXPECT_TRUE(std::equal(delivered.begin(), delivered.end(), MAP_TEXT.begin()));
}

TEST_F(ArchiveMemberTest, CutStreamNeverReadsAsSuccessWithoutItsBytes)
{
    // Wherever the stream is cut, a read either delivers every byte asked for up to the member's
    // end or fails; a reader looping until AtEnd always stops. A cut too short to inflate to the
    // member's size at all fails already at open.
    const std::vector<uint8_t> whole = Deflated(MAP_TEXT);
    // The cuts lie close together at the start and spread out later: 1, 2, 3, 5, 7, 10, 14, 19 and
    // so on.
    for (size_t cut = 1; cut < whole.size(); cut += 1 + cut / 3) {
        std::vector<uint8_t> stream(whole.begin(), whole.begin() + static_cast<long>(cut));
        OpenArchive(ArchiveWithStream(stream, static_cast<uint32_t>(MAP_TEXT.size())));
        for (uint32_t chunk : {1u, 64u}) {
            ArchiveMemberStream member;
            HRESULT hr = member.Open(&archive, L"/m");
            // The bound the open applies. For 5000 bytes a cut at 3 gives 4 * 1032 = 4128 and is
            // refused at once, while a cut at 5 gives 6192, so it opens and has to fail in a read.
            if ((cut + 1) * 1032 < MAP_TEXT.size()) {
                EXPECT_EQ(hr, ARCHIVE_E_BAD_DATA) << "cut at " << cut;
                EXPECT_TRUE(member.AtEnd());
                continue;
            }
            ASSERT_EQ(hr, S_OK) << "cut at " << cut;
            std::vector<uint8_t> piece(chunk);
            for (size_t reads = 0; reads <= MAP_TEXT.size() && SUCCEEDED(hr) && !member.AtEnd(); ++reads) {
                // Worked out before the read, which moves the position. In chunks of 64 the last
                // read of 5000 bytes may ask for just 8.
                const uint32_t asked = std::min<uint32_t>(chunk, member.size - member.position);
                uint32_t length = chunk;
                hr = member.Read(piece.data(), &length);
                if (SUCCEEDED(hr)) {
                    // A short count together with success would look to the caller like the
                    // member's end.
                    ASSERT_EQ(length, asked) << "cut at " << cut << ", chunks of " << chunk;
                }
            }
            EXPECT_TRUE(member.AtEnd() || hr == ARCHIVE_E_BAD_DATA) << "cut at " << cut;
        }
    }
}

TEST_F(ArchiveMemberTest, StreamEndingBeforeItsSizeIsBadData)
{
    // A whole, valid stream that inflates to fewer bytes than the record's size.
    std::vector<uint8_t> shorter(MAP_TEXT.begin(), MAP_TEXT.begin() + 1000);
    // One byte short: read singly, 1000 bytes come and the next read fails; asked for all 1001 at
    // once, the first read fails.
    OpenArchive(ArchiveWithStream(Deflated(shorter), 1001));

    ArchiveMemberBuffer buffer;
    EXPECT_EQ(buffer.Open(&archive, L"/m"), ARCHIVE_E_BAD_DATA);
    buffer.Close();

    for (uint32_t chunk : {1u, 1001u}) {
        ArchiveMemberStream member;
        ASSERT_EQ(member.Open(&archive, L"/m"), S_OK);
        HRESULT hr = S_OK;
        for (int reads = 0; reads < 2000 && SUCCEEDED(hr) && !member.AtEnd(); ++reads) {
            std::vector<uint8_t> piece(chunk);
            uint32_t length = chunk;
            hr = member.Read(piece.data(), &length);
        }
        EXPECT_EQ(hr, ARCHIVE_E_BAD_DATA) << "chunks of " << chunk;
        EXPECT_FALSE(member.AtEnd());
    }
}

namespace {

// A compressed member whose bytes are whole up to its size while its stream is not: each is
// refused by the buffer member, and by the stream member's read that reaches the size, however it
// is read.
struct StreamDamage {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    std::vector<uint8_t> stream;
    // The size the archive records, which need not be what the stream inflates to.
    uint32_t size;
};

// Found by the test framework through the type's namespace, and used to print a case by its name.
void PrintTo(const StreamDamage& damage, std::ostream* out) { *out << damage.name; }

// The last byte belongs to the checksum, so the content still inflates correctly and the checksum
// alone is wrong.
std::vector<uint8_t> WithLastByteFlipped(std::vector<uint8_t> stream)
{
    stream.back() ^= 0x01;
    return stream;
}

// Four bytes are the whole checksum, two are half of it. The deflated data in front stays
// complete.
std::vector<uint8_t> WithoutLastBytes(std::vector<uint8_t> stream, size_t count)
{
    stream.resize(stream.size() - count);
    return stream;
}

// The added bytes count as stored bytes of the member, though the stream has ended before them.
std::vector<uint8_t> WithBytesAfter(std::vector<uint8_t> stream)
{
    stream.insert(stream.end(), {0, 0, 0});
    return stream;
}

const uint32_t MAP_SIZE = static_cast<uint32_t>(MAP_TEXT.size());

// The damage falls into three kinds: a checksum that is wrong or cut, a stream that inflates to
// more than the recorded size, and stored bytes left over after the stream's end. The cases of
// size 0 show that a member without content has its stream checked too.
const StreamDamage kStreamDamages[] = {
    {"WrongChecksum", WithLastByteFlipped(Deflated(MAP_TEXT)), MAP_SIZE},
    {"NoChecksum", WithoutLastBytes(Deflated(MAP_TEXT), 4), MAP_SIZE},
    {"HalfAChecksum", WithoutLastBytes(Deflated(MAP_TEXT), 2), MAP_SIZE},
    {"LongerThanItsSize", Deflated(MAP_TEXT), MAP_SIZE - 1},
    {"OneByteLongerThanItsSize", Deflated(std::vector<uint8_t>(MAP_TEXT.begin(), MAP_TEXT.begin() + 101)), 100},
    {"StoredBytesAfterItsEnd", WithBytesAfter(Deflated(MAP_TEXT)), MAP_SIZE},
    {"EmptyWithAWrongChecksum", WithLastByteFlipped(Deflated({})), 0},
    {"EmptyButNotItsStream", Deflated(Bytes("x")), 0},
};

class DamagedStreamMember : public ArchiveMemberTest, public ::testing::WithParamInterface<StreamDamage> {
protected:
    // Replaces the fixture's own SetUp, so the damaged archive is the first and only one opened
    // for the case.
    void SetUp() override { OpenArchive(ArchiveWithStream(GetParam().stream, GetParam().size)); }

    // Reads in pieces until a read fails or the member is at its end, at least once.
    static HRESULT ReadUntilFailure(ArchiveMemberStream& member, uint32_t chunk)
    {
        std::vector<uint8_t> piece(chunk);
        HRESULT hr = S_OK;
        // Tested after the read, because a member of size 0 has no bytes to wait for: a loop
        // asking AtEnd first could leave without a read and miss the damage.
        do {
            uint32_t length = chunk;
            hr = member.Read(piece.data(), &length);
        } while (SUCCEEDED(hr) && !member.AtEnd());
        // The last read's result, so S_OK means that the member reached its end without any
        // failure.
        return hr;
    }
};

}  // namespace

TEST_P(DamagedStreamMember, IsRefusedByTheReadThatReachesItsSize)
{
    ArchiveMemberBuffer buffer;
    EXPECT_EQ(buffer.Open(&archive, L"/m"), ARCHIVE_E_BAD_DATA);
    buffer.Close();

    // The last chunk asks past the end in a single read. In chunks of 7 a member of 5000 bytes is
    // read up to 4998, and the read for the last two fails. For size 0 the position must stay 0,
    // hence the lower bound of 1 in the check below.
    for (uint32_t chunk : {1u, 7u, GetParam().size + 1}) {
        ArchiveMemberStream member;
        ASSERT_EQ(member.Open(&archive, L"/m"), S_OK);
        EXPECT_EQ(ReadUntilFailure(member, chunk), ARCHIVE_E_BAD_DATA) << "chunks of " << chunk;
        // The last bytes are not delivered, and no later read delivers any.
        EXPECT_LT(member.position, std::max(GetParam().size, 1u)) << "chunks of " << chunk;
        uint8_t byte = 0;
        uint32_t length = 1;
        // The failure lasts: a further read repeats it instead of reporting the end.
        EXPECT_EQ(member.Read(&byte, &length), ARCHIVE_E_BAD_DATA);
        EXPECT_EQ(length, 0u);
        // Read again from its start, it fails the same way.
        ASSERT_EQ(member.Rewind(), S_OK);
        // Rewinding clears the failure but not its cause, so the whole way to the size is read
        // again.
        EXPECT_EQ(ReadUntilFailure(member, chunk), ARCHIVE_E_BAD_DATA) << "rewound, chunks of " << chunk;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStreamMember, ::testing::ValuesIn(kStreamDamages),
                         [](const ::testing::TestParamInfo<StreamDamage>& info) { return info.param.name; });

// The counterpart of the damaged streams: when the checksum fits and nothing is left over, the end
// is reached with S_OK.
TEST_F(ArchiveMemberTest, SoundStreamReadToItsSizeEndsThereAndReadsOnAsNothing)
{
    for (uint32_t chunk : {1u, 5000u}) {
        ArchiveMemberStream member;
        ASSERT_EQ(member.Open(&archive, L"/maps/00.map"), S_OK);
        EXPECT_EQ(ReadInChunks(member, chunk), MAP_TEXT);
        // Twice, to show that reading at the end does not change the state.
        for (int again = 0; again < 2; ++again) {
            uint8_t byte = 0;
            uint32_t length = 1;
            EXPECT_EQ(member.Read(&byte, &length), S_OK);
            EXPECT_EQ(length, 0u);
        }
        ArchiveMemberStream empty;
        ASSERT_EQ(empty.Open(&archive, L"/empty"), S_OK);
        uint8_t byte = 0;
        uint32_t length = 1;
        // An intact empty stream reads as success with no bytes, where the damaged streams of size
        // 0 fail.
        EXPECT_EQ(empty.Read(&byte, &length), S_OK);
        EXPECT_EQ(length, 0u);
    }
}

TEST_F(ArchiveMemberTest, SizeThatTheStoredBytesCannotInflateToIsRefusedAtOpen)
{
    // A small stream recorded as 0xF0000000 bytes: the buffer member allocated all of it, and the
    // stream member opened, before the data failed. No stream inflates beyond 1032 bytes per byte.
    const std::vector<uint8_t> stream = Deflated(MAP_TEXT);
    // Deflate's best case is 258 bytes from two bits, so four times 258, or 1032, from a byte. The
    // bound allows for one byte more than is stored.
    const uint32_t most = (static_cast<uint32_t>(stream.size()) + 1) * 1032;
    struct Case {
        uint32_t size;
        HRESULT expected;
    };
    for (const Case& c :
         {Case{0xF0000000u, ARCHIVE_E_BAD_DATA}, Case{most + 1, ARCHIVE_E_BAD_DATA}, Case{most, S_OK}}) {
        OpenArchive(ArchiveWithStream(stream, c.size));
        ArchiveMemberBuffer buffer;
        // The largest size allowed is left out for the buffer: it passes the bound, but the stream
        // really inflates to 5000 bytes, so inflating it in Open would fail.
        if (c.expected != S_OK) {
            EXPECT_EQ(buffer.Open(&archive, L"/m"), c.expected) << c.size;
            // Refused before anything is allocated, so there is nothing to close, unlike damage
            // found while inflating, which leaves the buffer member open.
            EXPECT_EQ(buffer.isOpen, 0) << c.size;
            EXPECT_EQ(buffer.data, nullptr) << c.size;
        }
        ArchiveMemberStream member;
        EXPECT_EQ(member.Open(&archive, L"/m"), c.expected) << c.size;
        EXPECT_EQ(member.AtEnd(), c.expected != S_OK) << c.size;
        // The stream member is still open here when the size was allowed. A refused open by either
        // member is not counted.
        EXPECT_EQ(archive.openMembers, c.expected == S_OK ? 1u : 0u);
    }
}

TEST_F(ArchiveMemberTest, TruncatedArchiveLosesOnlyTheMembersItCuts)
{
    // The member bytes follow the directory in name order, so the cut falls inside "/c" alone.
    std::vector<uint8_t> cut =
        PackArchive({{"/a", Bytes("first"), false}, {"/b", MAP_TEXT, true}, {"/c", MAP_TEXT, true}});
    // Takes the last 10 bytes from the stored stream of the last member, while the directory still
    // records its full length.
    cut.resize(cut.size() - 10);
    OpenArchive(cut);

    ArchiveMemberBuffer first;
    ASSERT_EQ(first.Open(&archive, L"/a"), S_OK);
    MemberData data{};
    ASSERT_EQ(first.GetData(&data), S_OK);
    EXPECT_EQ(std::vector<uint8_t>(data.data, data.data + data.size), Bytes("first"));
    ArchiveMemberStream second;
    ASSERT_EQ(second.Open(&archive, L"/b"), S_OK);
    EXPECT_EQ(ReadInChunks(second, 512), MAP_TEXT);

    ArchiveMemberBuffer buffer;
    EXPECT_EQ(buffer.Open(&archive, L"/c"), ARCHIVE_E_BAD_DATA);
    ArchiveMemberStream member;
    // Here the stream member fails at open too, because the stored bytes would run past the end of
    // the file. A stream cut inside a whole archive may open and fail later.
    EXPECT_EQ(member.Open(&archive, L"/c"), ARCHIVE_E_BAD_DATA);
    EXPECT_TRUE(member.AtEnd());
    // The two readable members are still open; the failed opens of "/c" added nothing.
    EXPECT_EQ(archive.openMembers, 2u);
}
