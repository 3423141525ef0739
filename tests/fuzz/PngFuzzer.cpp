// The PNG decoder on any bytes, and the kit's two ways of loading an image member: straight from
// the mapped archive for a stored member, and read whole from a compressed one, each as colours and
// as the alpha channel. A decoded image is never larger than the kit allows, and both ways agree.
// The loads see the bytes with every chunk's CRC made to match, so that mutations get past
// libpng's checksums to the headers and rows behind them.

#include "archive/ArchiveMemberStream.h"
#include "archive/ArchiveWriter.h"
#include "archive/ResourceArchive.h"
#include "platform/kit/KitSurface.h"
#include "platform/kit/PngImage.h"
#include "tests/fuzz/FuzzFolder.h"

#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

uint32_t Big32(const uint8_t* p) { return uint32_t{p[0]} << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The bytes with the CRC of every whole chunk after the signature computed afresh.
std::vector<uint8_t> WithChunkCrcsMended(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const uint64_t length = Big32(&bytes[at]);
        if (at + 12 + length > bytes.size())
            break;
        const uLong crc = crc32(0, &bytes[at + 4], static_cast<uInt>(length + 4));
        for (int i = 0; i < 4; ++i)
            bytes[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return bytes;
}

// Decodes the bytes; an image decoded is never larger than the kit allows.
bool DecodeChecked(const uint8_t* data, size_t size, PngImage* image)
{
    if (!DecodePng(data, size, image))
        return false;
    Require(image->width >= 1 && image->width <= LARGEST_PNG_SIDE);
    Require(image->height >= 1 && image->height <= LARGEST_PNG_SIDE);
    Require(image->rgba.size() == static_cast<size_t>(image->width) * image->height * 4);
    return true;
}

bool SamePicture(const KitSurface& a, const KitSurface& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int y = 0; y < static_cast<int>(a.GetHeight()); ++y) {
        for (unsigned x = 0; x < a.GetWidth(); ++x) {
            if (a.Row(y)[x] != b.Row(y)[x])
                return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzFolder& folder = FuzzFolder::Get();
    PngImage image;
    DecodeChecked(data, size, &image);
    const std::vector<uint8_t> bytes = WithChunkCrcsMended(data, size);
    const bool mendedDecodes = DecodeChecked(bytes.data(), bytes.size(), &image);
    ArchiveWriter writer;
    std::string error;
    Require(writer.AddMember("/stored.png", bytes, false, &error) &&
            writer.AddMember("/packed.png", bytes, true, &error) &&
            writer.WriteFile(folder.Resource("images.vfs"), &error));
    ResourceArchive archive;
    Require(SUCCEEDED(archive.Open(folder.WideResource("images.vfs").c_str())));

    KitContext context;
    context.SetDisplayOpen(true);
    KitSurface colours[2] = {KitSurface(&context), KitSurface(&context)};
    KitSurface alphas[2] = {KitSurface(&context), KitSurface(&context)};
    const wchar_t* const paths[2] = {L"/stored.png", L"/packed.png"};
    for (int way = 0; way < 2; ++way) {
        ArchiveMemberStream member;
        Require(SUCCEEDED(member.Open(&archive, paths[way])));
        Require(SUCCEEDED(colours[way].LoadFromMember(0x101, &member)) == mendedDecodes);
        Require(SUCCEEDED(alphas[way].LoadFromMember(0x102, &member)) == mendedDecodes);
        Require(colours[way].GetWidth() == (mendedDecodes ? static_cast<unsigned>(image.width) : 0u));
    }
    Require(SamePicture(colours[0], colours[1]) && SamePicture(alphas[0], alphas[1]));

    KitSurface loaded(&context);
    Require(SUCCEEDED(loaded.LoadFromArchive(0x100, &archive, L"/packed.png")) == mendedDecodes);
    return 0;
}
