// The PNG decoder on any bytes, and the kit's two ways of loading an image member: straight from
// the mapped archive for a stored member, and read whole from a compressed one, each as colours and
// as the alpha channel. A decoded image is never larger than the kit allows, and both ways agree.

#include "archive/ArchiveMemberStream.h"
#include "archive/ArchiveWriter.h"
#include "archive/ResourceArchive.h"
#include "platform/kit/KitSurface.h"
#include "platform/kit/PngImage.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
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
    const bool decoded = DecodePng(data, size, &image);
    if (decoded) {
        Require(image.width >= 1 && image.width <= LARGEST_PNG_SIDE);
        Require(image.height >= 1 && image.height <= LARGEST_PNG_SIDE);
        Require(image.rgba.size() == static_cast<size_t>(image.width) * image.height * 4);
    }

    const std::vector<uint8_t> bytes(data, data + size);
    ArchiveWriter writer;
    std::string error;
    Require(writer.AddMember("/stored.png", bytes, false, &error) && writer.AddMember("/packed.png", bytes, true, &error) &&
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
        Require(SUCCEEDED(colours[way].LoadFromMember(0x101, &member)) == decoded);
        Require(SUCCEEDED(alphas[way].LoadFromMember(0x102, &member)) == decoded);
        Require(colours[way].GetWidth() == (decoded ? static_cast<unsigned>(image.width) : 0u));
    }
    Require(SamePicture(colours[0], colours[1]) && SamePicture(alphas[0], alphas[1]));

    KitSurface loaded(&context);
    Require(SUCCEEDED(loaded.LoadFromArchive(0x100, &archive, L"/packed.png")) == decoded);
    return 0;
}
