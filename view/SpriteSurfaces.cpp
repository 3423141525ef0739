/*
 * Fills a picture's colours and weights from a single archive member, or neither of them.
 */
#include "view/SpriteSurfaces.h"

#include "archive/ArchiveMemberStream.h"
#include "os/KitStatus.h"

void LoadImageWithOwnAlpha(ResourceArchive* archive, const WCHAR* path, KitSurface* image, KitSurface* alpha)
{
    ArchiveMemberStream member;
    HRESULT hr = member.Open(archive, path);
    if (SUCCEEDED(hr))
        hr = image->LoadFromMember(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, &member);
    if (SUCCEEDED(hr))
        hr = alpha->LoadFromMember(KIT_CREATE_SYSMEM | KIT_LOAD_ALPHA, &member);
    member.Close();
    // Colours that decoded are dropped too when the alpha pass fails, so no image is left without
    // weights.
    if (FAILED(hr)) {
        image->FreePixels();
        alpha->FreePixels();
    }
}
