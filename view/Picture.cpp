#include "view/Picture.h"

#include "os/KitStatus.h"
#include "view/SpriteSurfaces.h"

Picture::Picture(KitContext* context) : image(context) {}

void Picture::Load(ResourceArchive* archive, const WCHAR* path)
{
    // A failed load from the archive leaves the surface empty.
    image.LoadFromArchive(KIT_CREATE_SYSMEM, archive, path);
}

HRESULT Picture::Draw(KitSurface* dest)
{
    const RECT rect = PlacedRect(x, y, image);
    return dest->Blit(&rect, &image, nullptr, 0, nullptr);
}

void Picture::SetPosition(int newX, int newY)
{
    x = newX;
    y = newY;
}
