#pragma once
// A 16-bit 5-6-5 pixel buffer of the graphics kit, with its blits, fills and image loaders.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "os/WinTypes.h"
#include "platform/kit/KitContext.h"
#include "platform/kit/KitPixel.h"
#include "platform/kit/KitTypes.h"

class ArchiveMemberStream;
class ResourceArchive;

class KitSurface {
public:
    explicit KitSurface(KitContext* context);
    ~KitSurface();
    KitSurface(const KitSurface&) = delete;
    KitSurface& operator=(const KitSurface&) = delete;

    // The surfaces that exist now: each counts from its making until it is destroyed.
    static long Live() { return live; }

    // A surface of exactly that size; KIT_CREATE_CLEAR makes every pixel 0.
    HRESULT Create(unsigned flags, int width, int height);
    // Back to an empty 0 x 0 surface.
    void FreePixels();

    unsigned GetWidth() const { return static_cast<unsigned>(width); }
    unsigned GetHeight() const { return static_cast<unsigned>(height); }

    // Clipping to a rectangle (null: the whole surface). Blits into a surface without one draw
    // nothing when their rectangle reaches outside it.
    HRESULT SetClipRect(const RECT* rect);
    bool HasClipRect() const { return hasClip; }
    // The clip rectangle within the surface.
    RECT GetClipRect() const;

    HRESULT Blit(const RECT* destRect, KitSurface* source, const RECT* sourceRect, unsigned flags, const KitBlitFx* fx);
    HRESULT BlitAlpha(const RECT* destRect, KitSurface* colour, const RECT* colourRect, KitSurface* alpha,
                      const RECT* alphaRect, unsigned flags, const KitBlitFx* fx);
    // colour is 0x00BBGGRR.
    HRESULT FillRect(const RECT* rect, uint32_t colour, unsigned flags, const KitBlitFx* fx);

    // Decode a whole PNG into the surface, which takes the image's size: its colours, or with
    // KIT_LOAD_ALPHA its alpha channel as grey. The display must be open. A failed decode leaves
    // the surface as it was; a failed LoadFromArchive leaves it empty.
    HRESULT LoadFromMember(unsigned flags, ArchiveMemberStream* member);
    HRESULT LoadFromArchive(unsigned flags, ResourceArchive* archive, const WCHAR* path);
    HRESULT LoadFromMemory(unsigned flags, const uint8_t* data, size_t size);

    // Scanline access; Pitch counts pixels. Writing goes through the first, which counts as a
    // change of the pixels.
    Pixel* Row(int y)
    {
        ++revision;
        return pixels.data() + static_cast<size_t>(y) * width;
    }
    const Pixel* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    int Pitch() const { return width; }
    // Rises with every change of the pixels: equal revisions, equal pixels.
    uint64_t Revision() const { return revision; }

    // The kit's own colour key: a colour load marks the image's fully transparent pixels, which
    // Blit then leaves alone in the destination. Drawing into the surface drops the marks.
    bool HasColourKey() const { return !transparent.empty(); }
    // One byte per pixel, non-zero where transparent; null without a colour key.
    const uint8_t* TransparentPixels() const { return transparent.empty() ? nullptr : transparent.data(); }

private:
    bool DisplayReady() const;

    static long live;

    KitContext* context;
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    bool hasClip = false;
    RECT clip{0, 0, 0, 0};
    std::vector<uint8_t> transparent;
    uint64_t revision = 0;
};
