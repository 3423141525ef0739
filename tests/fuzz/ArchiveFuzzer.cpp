// The archive reader on any bytes: the archive opens or fails cleanly, and then every file member
// goes through both member kinds and every loader of the game: the buffer member read whole, the
// stream member in pieces and rewound, images into the kit both ways, maps into the level map
// loader, and sounds as the game plays them, the same bytes standing as its effects and its music
// archive, into SDL's mixer (on its dummy driver) and its decoders.
// Then the same bytes packed into an archive as its members, compressed, and damaged where the
// input's last bytes say: a member that reads to its size whole is what was packed, or is refused.

#include "archive/ArchiveMemberBuffer.h"
#include "archive/ArchiveMemberStream.h"
#include "archive/ArchiveNode.h"
#include "archive/ArchiveWriter.h"
#include "archive/ResourceArchive.h"
#include "model/BallPhysics.h"
#include "model/LevelMap.h"
#include "os/SystemClock.h"
#include "platform/kit/KitSurface.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/FuzzGame.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Enough members to reach every kind of damage, few enough to keep each case quick.
constexpr size_t MEMBERS_PER_CASE = 48;
// The most bytes of the input that are packed, and the most bits flipped in what was packed.
constexpr size_t PACKED_BYTES = 16384;
constexpr int MOST_FLIPS = 3;

// The member paths of the tree, depth first; each name byte becomes one character, so that the
// names the game uses (plain ASCII) are found and others take the not-found path.
void CollectFiles(const ArchiveNode& node, const std::wstring& folder, std::vector<std::wstring>* files)
{
    if (node.IsFile())
        return;  // a root that is a file holds nothing
    for (uint32_t i = 0; i < node.count && files->size() < MEMBERS_PER_CASE; ++i) {
        const ArchiveNode& child = node.children[i];
        std::wstring path = folder + L"/";
        path.append(child.NameBytes(), child.NameBytes() + child.NameLength());
        if (child.IsFile())
            files->push_back(path);
        else
            CollectFiles(child, path, files);
    }
}

// Reads the member to its end in pieces of the given length; false when a read fails.
bool ReadWhole(ArchiveMemberStream& member, uint32_t piece, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    std::vector<uint8_t> buffer(piece);
    while (!member.AtEnd()) {
        uint32_t length = piece;
        if (FAILED(member.Read(buffer.data(), &length)))
            return false;
        if (length == 0 || length > piece)
            std::abort();  // a read short of the end must fail instead
        bytes->insert(bytes->end(), buffer.begin(), buffer.begin() + length);
    }
    return true;
}

void LoadMember(ResourceArchive& archive, const std::wstring& path, KitContext& context, FuzzGame& game)
{
    std::vector<uint8_t> whole;
    bool haveWhole = false;
    {
        ArchiveMemberBuffer buffer;
        MemberData data{};
        if (SUCCEEDED(buffer.Open(&archive, path.c_str())) && SUCCEEDED(buffer.GetData(&data))) {
            if (data.size != buffer.size)
                std::abort();
            whole.assign(data.data, data.data + data.size);
            haveWhole = true;
        }
    }
    game.PlayEffect(path.c_str());
    game.PlayMusic(path.c_str());
    game.Silence();
    {
        ArchiveMemberStream member;
        if (SUCCEEDED(member.Open(&archive, path.c_str()))) {
            std::vector<uint8_t> pieces;
            std::vector<uint8_t> again;
            const bool first = ReadWhole(member, 7, &pieces);
            if (SUCCEEDED(member.Rewind()) && ReadWhole(member, 4096, &again) && first && again != pieces)
                std::abort();  // the same member read twice must give the same bytes
            if (first && haveWhole && pieces != whole)
                std::abort();  // and the same bytes as the buffer member
            // The sprites' way: one member, the colours and then the alpha channel.
            KitSurface colour(&context);
            KitSurface alpha(&context);
            colour.LoadFromMember(0x101, &member);
            alpha.LoadFromMember(0x102, &member);
        }
    }
    KitSurface image(&context);
    image.LoadFromArchive(0x100, &archive, path.c_str());
}

// The members packed from the input: the input, its first half, and the input three times over
// (long matches far back).
std::vector<std::pair<std::string, std::vector<uint8_t>>> PackedMembers(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> input(data, data + std::min(size, PACKED_BYTES));
    std::vector<uint8_t> thrice;
    for (int i = 0; i < 3; ++i)
        thrice.insert(thrice.end(), input.begin(), input.end());
    return {{"/maps/00.map", input},
            {"/half", std::vector<uint8_t>(input.begin(), input.begin() + static_cast<long>(input.size() / 2))},
            {"/thrice", thrice}};
}

// Flips up to three bits of the members' stored streams, which follow the directory: the last
// byte of the input gives their number, the three before it each flip's place and bit.
void Damage(const uint8_t* data, size_t size, std::vector<uint8_t>* image)
{
    const uint32_t streamsAt = ReadArchiveU32(image->data() + 8);
    const size_t streamBytes = image->size() - streamsAt;
    if (size == 0 || streamBytes == 0)
        return;
    const int flips = data[size - 1] % (MOST_FLIPS + 1);
    for (int i = 0; i < flips && size >= 4 + 3 * static_cast<size_t>(i); ++i) {
        const uint8_t* flip = data + size - 4 - 3 * i;
        const size_t at = (flip[0] | flip[1] << 8) % streamBytes;
        (*image)[streamsAt + at] ^= static_cast<uint8_t>(1 << (flip[2] % 8));
    }
}

void CheckPackedMembers(const uint8_t* data, size_t size, const FuzzFolder& folder)
{
    const auto members = PackedMembers(data, size);
    ArchiveWriter writer;
    std::string error;
    for (const auto& [path, bytes] : members)
        if (!writer.AddMember(path, bytes, true, &error))
            std::abort();
    std::vector<uint8_t> image;
    if (!writer.Build(&image, &error))
        std::abort();
    const std::vector<uint8_t> whole = image;
    Damage(data, size, &image);
    folder.WriteResource("packed.vfs", image.data(), image.size());

    ResourceArchive archive;
    if (FAILED(archive.Open(folder.WideResource("packed.vfs").c_str())))
        std::abort();  // the directory is never damaged
    for (const auto& [path, packed] : members) {
        const std::wstring widePath(path.begin(), path.end());
        // Only a flip among the member's own stored bytes may make it refused.
        HRESULT found = S_OK;
        const ArchiveNode* node = FindArchiveNode(path.c_str(), archive.root, &found);
        if (node == nullptr)
            std::abort();
        const auto stored = static_cast<long>(node->offset);
        const bool damaged =
            !std::equal(image.begin() + stored, image.begin() + stored + node->storedSize, whole.begin() + stored);
        ArchiveMemberBuffer buffer;
        MemberData bytes{};
        const bool buffered = SUCCEEDED(buffer.Open(&archive, widePath.c_str())) && SUCCEEDED(buffer.GetData(&bytes));
        if (buffered && std::vector<uint8_t>(bytes.data, bytes.data + bytes.size) != packed)
            std::abort();  // a damaged member read as sound
        if (!buffered && !damaged)
            std::abort();  // a sound member refused
        buffer.Close();
        ArchiveMemberStream member;
        if (FAILED(member.Open(&archive, widePath.c_str())))
            std::abort();
        for (uint32_t piece : {1u, 7u, 4096u}) {
            std::vector<uint8_t> read;
            const bool sound = SUCCEEDED(member.Rewind()) && ReadWhole(member, piece, &read);
            if (sound ? read != packed : !damaged)
                std::abort();
        }
    }
    if (archive.openMembers != 0 || archive.Close() != S_OK)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFolder& folder = FuzzFolder::Get();
    FuzzGame& game = FuzzGame::WithMixer();
    SetTickCountForTests(4242);
    for (const char* name : {"demo640x480.vfs", "effects.vfs", "music.vfs"})
        folder.WriteResource(name, data, size);
    KitContext context;
    context.SetDisplayOpen(true);

    std::vector<std::wstring> files;
    {
        ResourceArchive archive;
        if (SUCCEEDED(archive.Open(folder.WideResource("demo640x480.vfs").c_str()))) {
            CollectFiles(*archive.root, L"", &files);
            for (const std::wstring& path : files)
                LoadMember(archive, path, context, game);
            if (archive.openMembers != 0 || archive.Close() != S_OK)
                std::abort();
        }
    }

    // The level loader opens the archive itself, by the name the game gives it.
    for (const std::wstring& path : files) {
        if (path.size() < 4 || path.compare(path.size() - 4, 4, L".map") != 0)
            continue;
        Board board{};
        BallSupply supply;
        GemCountList gemCounts;
        LoadLevelMap(path.c_str(), board, supply, gemCounts);
        LaunchQueue queue;
        BallPhysics().FillLaunchQueue(supply, queue);
        if (queue.size() > 9999)
            std::abort();
    }

    CheckPackedMembers(data, size, folder);
    return 0;
}
