/*
 * Fills, copies, stretches, turns and blends 5-6-5 pixels between surfaces, and loads surfaces
 * from PNG data. A drawing call first settles its rectangles, stops at a bad one or an empty
 * visible part, and then picks a loop: whole rows for equal sizes, index maps for stretches,
 * fixed-point steps for turns. Blit folds opacity and colour key into a small pixel writer, chosen
 * once per call and handed to the loop. The loaders form a chain from archive path to member to
 * memory, and the last link installs the new pixels.
 */
#include "platform/kit/KitSurface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#include "archive/ArchiveMemberStream.h"
#include "archive/ResourceArchive.h"
#include "os/KitStatus.h"
#include "platform/kit/PngImage.h"

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that do not meet give a result with right <= left or bottom <= top, which IsEmpty
// recognises.
RECT Intersect(const RECT& a, const RECT& b)
{
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

RECT Bounds(const KitSurface& surface)
{
    return RECT{0, 0, static_cast<int>(surface.GetWidth()), static_cast<int>(surface.GetHeight())};
}

// The clip rectangle that follows the surface's size.
constexpr RECT WholeSurface{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
bool SameSize(const RECT& a, const RECT& b) { return Width(a) == Width(b) && Height(a) == Height(b); }

// The destination rectangle (null: the whole surface) and the part of it to draw. An empty
// visible part with S_OK means the clip rectangle left nothing.
HRESULT DestinationPart(const KitSurface& dest, const RECT* rect, RECT* whole, RECT* visible)
{
    *whole = rect ? *rect : Bounds(dest);
    *visible = RECT{0, 0, 0, 0};
    if (IsEmpty(*whole))
        return KIT_E_BAD_RECT;
    // With a clip rectangle set, the destination may hang over the edges, because GetClipRect
    // keeps the clip inside the surface; without one, a rectangle that reaches outside is refused
    // whole.
    if (dest.HasClipRect()) {
        const RECT part = Intersect(*whole, dest.GetClipRect());
        if (!IsEmpty(part))
            *visible = part;
        return S_OK;
    }
    if (!Contains(Bounds(dest), *whole))
        return KIT_E_BAD_RECT;
    *visible = *whole;
    return S_OK;
}

// A source rectangle (null: the whole surface) must be non-empty and lie inside its surface.
HRESULT SourcePart(const KitSurface& source, const RECT* rect, RECT* part)
{
    *part = rect ? *rect : Bounds(source);
    if (IsEmpty(*part) || !Contains(Bounds(source), *part))
        return KIT_E_BAD_RECT;
    return S_OK;
}

// For each visible destination column or row, the source column or row whose centre it samples
// when the whole destination span shows the whole source span.
std::vector<int> StretchMap(int visibleStart, int visibleEnd, int destStart, int destLength, int sourceStart,
                            int sourceLength)
{
    std::vector<int> map(static_cast<size_t>(visibleEnd - visibleStart));
    // Centres are counted in half pixels to stay in whole numbers. Two source pixels stretched
    // over four give 1*2/8, 3*2/8, 5*2/8 and 7*2/8, which round down to columns 0, 0, 1, 1.
    const int64_t twiceDest = 2 * int64_t{destLength};
    for (int i = visibleStart; i < visibleEnd; ++i) {
        const int64_t centre = 2 * int64_t{i - destStart} + 1;
        // The visible part lies inside the destination span, so centre runs from 1 to twiceDest -
        // 1 at most and the index stays below sourceStart + sourceLength.
        map[static_cast<size_t>(i - visibleStart)] = sourceStart + static_cast<int>(centre * sourceLength / twiceDest);
    }
    return map;
}

// Pixel writers: each takes the destination pixel and a pointer to the source pixel.
struct Copy {
    void operator()(Pixel& d, const Pixel* s) const { d = *s; }
};
struct Blend {
    unsigned fraction;
    void operator()(Pixel& d, const Pixel* s) const { d = BlendPixel(d, *s, fraction); }
};
// Leaves the destination alone where the source's colour key marks a transparent pixel.
template <class Put>
struct Keyed {
    Put put;
    const Pixel* first;
    const uint8_t* transparent;
    // s - first is the pixel's index in the whole surface, so transparent needs one entry per
    // pixel and the rows must follow one another without gaps from Row(0).
    void operator()(Pixel& d, const Pixel* s) const
    {
        if (!transparent[s - first])
            put(d, s);
    }
};

// Runs draw with the pixel writer for an opacity fraction (0..32) and the source's colour key.
template <class Draw>
void WithWriter(const KitSurface& source, unsigned fraction, Draw draw)
{
    const uint8_t* transparent = source.TransparentPixels();
    const Pixel* first = source.Row(0);
    // Each case hands draw a different writer type, so the compiler builds a separate loop for
    // each and the opacity is not tested again per pixel.
    if (fraction >= BlendSteps) {
        if (transparent)
            draw(Keyed<Copy>{Copy{}, first, transparent});
        else
            draw(Copy{});
    } else if (transparent) {
        draw(Keyed<Blend>{Blend{fraction}, first, transparent});
    } else {
        draw(Blend{fraction});
    }
}

// The maps are indexed from the visible area's corner but hold absolute source positions, so no
// source offset is added here.
template <class Put>
void StretchRows(KitSurface& dest, const RECT& visible, const std::vector<int>& columns, const std::vector<int>& rows,
                 const KitSurface& source, Put put)
{
    const int count = Width(visible);
    for (int y = visible.top; y < visible.bottom; ++y) {
        Pixel* d = dest.Row(y) + visible.left;
        const Pixel* s = source.Row(rows[static_cast<size_t>(y - visible.top)]);
        const int* column = columns.data();
        for (int i = 0; i < count; ++i)
            put(d[i], s + column[i]);
    }
}

// Same-size copies and opacity blends: whole rows at once unless the source has a colour key.
void CopyRows(KitSurface& dest, const RECT& visible, const KitSurface& source, int sourceLeft, int sourceTop,
              unsigned fraction)
{
    // sourceLeft and sourceTop belong to the visible area's corner; the caller has already moved
    // them past whatever the clip cut off.
    const int count = Width(visible);
    if (source.HasColourKey()) {
        WithWriter(source, fraction, [&](auto put) {
            for (int y = visible.top; y < visible.bottom; ++y) {
                Pixel* d = dest.Row(y) + visible.left;
                const Pixel* s = source.Row(sourceTop + y - visible.top) + sourceLeft;
                for (int i = 0; i < count; ++i)
                    put(d[i], s + i);
            }
        });
        return;
    }
    for (int y = visible.top; y < visible.bottom; ++y) {
        Pixel* d = dest.Row(y) + visible.left;
        const Pixel* s = source.Row(sourceTop + y - visible.top) + sourceLeft;
        // memmove lets a row overlap its own source when a surface is blitted onto itself.
        // BlendRow is left with fractions 1 to 31, since Blit has already returned at 0.
        if (fraction == BlendSteps)
            std::memmove(d, s, sizeof(Pixel) * static_cast<size_t>(count));
        else
            BlendRow(d, s, count, fraction);
    }
}

// Alpha blends whose colour or alpha rectangle is stretched onto the destination.
void BlendStretched(KitSurface& dest, const RECT& whole, const RECT& visible, const KitSurface& colour,
                    const RECT& colourPart, const KitSurface& alpha, const RECT& alphaPart, unsigned scale)
{
    // There are only 32 weights, so each one's fraction is worked out once. At full opacity the
    // scale is 1057: weight 16 gives (16912 + 512) >> 10 = 17, and weight 31 gives exactly 32.
    uint8_t fractions[FullWeight + 1];
    for (unsigned w = 0; w <= FullWeight; ++w)
        fractions[w] = static_cast<uint8_t>(ScaledFraction(w, scale));
    // Colour and alpha get maps of their own because their rectangles may differ in size. Both are
    // measured against the whole destination, not the visible part, so a clip cuts the picture
    // without squeezing it.
    const std::vector<int> colourColumns =
        StretchMap(visible.left, visible.right, whole.left, Width(whole), colourPart.left, Width(colourPart));
    const std::vector<int> colourRows =
        StretchMap(visible.top, visible.bottom, whole.top, Height(whole), colourPart.top, Height(colourPart));
    const std::vector<int> alphaColumns =
        StretchMap(visible.left, visible.right, whole.left, Width(whole), alphaPart.left, Width(alphaPart));
    const std::vector<int> alphaRows =
        StretchMap(visible.top, visible.bottom, whole.top, Height(whole), alphaPart.top, Height(alphaPart));
    const int count = Width(visible);
    for (int y = visible.top; y < visible.bottom; ++y) {
        const size_t r = static_cast<size_t>(y - visible.top);
        Pixel* d = dest.Row(y) + visible.left;
        const Pixel* c = colour.Row(colourRows[r]);
        const Pixel* a = alpha.Row(alphaRows[r]);
        for (int i = 0; i < count; ++i) {
            const unsigned f = fractions[PixelWeight(a[alphaColumns[static_cast<size_t>(i)]])];
            const Pixel p = c[colourColumns[static_cast<size_t>(i)]];
            if (f == BlendSteps)
                d[i] = p;
            else if (f != 0)
                d[i] = BlendPixel(d[i], p, f);
        }
    }
}

// Where each destination pixel's centre lands in the source when the source, stretched onto the
// whole destination rectangle, is turned clockwise and zoomed about that rectangle's centre.
// Coordinates are 16.16 fixed point.
struct TurnMapping {
    int64_t rowX, rowY;      // source point of the visible area's top-left pixel
    int64_t stepXx, stepXy;  // change per destination column
    int64_t stepYx, stepYy;  // change per destination row
};

constexpr double FixedOne = 65536.0;

// Cosine and sine of an angle in hundredths of a degree, exact at every quarter turn.
void QuarterExactTurn(int hundredths, double* c, double* s)
{
    // The remainder keeps the sign of the angle, so a negative one is brought up into 0 to 35999:
    // -9000 becomes 27000.
    int reduced = hundredths % 36000;
    if (reduced < 0)
        reduced += 36000;
    // Worked out through M_PI, the cosine of 90 degrees comes out near 6e-17 instead of 0; the
    // fixed values keep quarter turns free of that.
    switch (reduced) {
    case 0:
        *c = 1;
        *s = 0;
        return;
    case 9000:
        *c = 0;
        *s = 1;
        return;
    case 18000:
        *c = -1;
        *s = 0;
        return;
    case 27000:
        *c = 0;
        *s = -1;
        return;
    default: break;
    }
    const double radians = reduced * (M_PI / 18000.0);
    *c = std::cos(radians);
    *s = std::sin(radians);
}

// The mapping runs backwards, from destination to source, so that each destination pixel takes one
// sample and a zoom leaves no gaps. An offset (u, v) from the centre is turned back by the angle
// and then scaled. At 9000, c = 0 and s = 1, so (u, v) lands at (v * kx, -u * ky) from the
// source's centre: what lies right of the centre shows the source's top, a clockwise turn.
TurnMapping MapTurn(const RECT& whole, const RECT& visible, const RECT& source, int hundredths, int zoomPercent)
{
    double c, s;
    QuarterExactTurn(hundredths, &c, &s);
    // kx and ky are source pixels per destination pixel, so a zoom of 200 halves them and the
    // picture doubles. zoomPercent must be above zero; Blit returns before this call otherwise.
    const double kx = double(Width(source)) / Width(whole) * 100.0 / zoomPercent;
    const double ky = double(Height(source)) / Height(whole) * 100.0 / zoomPercent;
    // Twice the offset of the first pixel centre from the rectangle's centre, in whole numbers.
    const double u = (2.0 * (visible.left - whole.left) + 1 - Width(whole)) / 2.0;
    // With a height of 4 and nothing clipped, v = (1 - 4) / 2 = -1.5; the four row centres at
    // -1.5, -0.5, 0.5 and 1.5 balance about the middle.
    const double v = (2.0 * (visible.top - whole.top) + 1 - Height(whole)) / 2.0;
    const double centreX = source.left + Width(source) / 2.0;
    const double centreY = source.top + Height(source) / 2.0;
    auto fixed = [](double value) { return static_cast<int64_t>(std::llround(value * FixedOne)); };
    TurnMapping m;
    m.rowX = fixed(centreX + (u * c + v * s) * kx);
    m.rowY = fixed(centreY + (v * c - u * s) * ky);
    m.stepXx = fixed(c * kx);
    m.stepXy = fixed(-s * ky);
    m.stepYx = fixed(s * kx);
    m.stepYy = fixed(c * ky);
    return m;
}

template <class Put>
void TurnRows(KitSurface& dest, const RECT& visible, const TurnMapping& m, const KitSurface& source, const RECT& part,
              Put put)
{
    const int count = Width(visible);
    const uint64_t spanX = static_cast<uint64_t>(Width(part));
    const uint64_t spanY = static_cast<uint64_t>(Height(part));
    // Measuring from the part's corner instead of the surface's lets the loop check each axis
    // against its span alone.
    int64_t rowX = m.rowX - (int64_t{part.left} << 16);
    int64_t rowY = m.rowY - (int64_t{part.top} << 16);
    for (int y = visible.top; y < visible.bottom; ++y) {
        Pixel* d = dest.Row(y) + visible.left;
        int64_t sx = rowX;
        int64_t sy = rowY;
        for (int i = 0; i < count; ++i) {
            // The shift rounds down, also below zero, and the cast turns a negative position into
            // a huge number, so one comparison per axis rejects both sides: -0.5 becomes -1 and
            // then 2^64 - 1. Destination pixels whose sample falls outside the part keep their
            // value.
            const uint64_t column = static_cast<uint64_t>(sx >> 16);
            const uint64_t row = static_cast<uint64_t>(sy >> 16);
            if (column < spanX && row < spanY)
                put(d[i], source.Row(part.top + static_cast<int>(row)) + part.left + column);
            sx += m.stepXx;
            sy += m.stepXy;
        }
        // Each row starts from its own stepped origin, so rounding in the column steps does not
        // carry over into the next row.
        rowX += m.stepYx;
        rowY += m.stepYy;
    }
}

}  // namespace

// Counts surface objects, whether or not they hold pixels.
long KitSurface::live = 0;

KitSurface::KitSurface(KitContext* context) : context(context) { ++live; }

KitSurface::~KitSurface() { --live; }

HRESULT KitSurface::Create(unsigned flags, int newWidth, int newHeight)
{
    if (newWidth < 0 || newHeight < 0)
        return E_INVALIDARG;
    // The old pixels go before the new ones are asked for, so when memory runs out the surface is
    // left empty at 0 by 0. A negative size is refused earlier and leaves it untouched. The clip
    // rectangle survives either way.
    FreePixels();
    try {
        pixels.assign(static_cast<size_t>(newWidth) * newHeight, 0);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    width = newWidth;
    height = newHeight;
    ++revision;
    (void)flags;  // new pixels are always black, which also serves KIT_CREATE_CLEAR
    return S_OK;
}

void KitSurface::FreePixels()
{
    pixels.clear();
    // clear alone would keep the capacity; shrink_to_fit asks for the memory to be given back.
    pixels.shrink_to_fit();
    width = 0;
    height = 0;
    transparent.clear();
    transparent.shrink_to_fit();
    ++revision;
}

HRESULT KitSurface::SetClipRect(const RECT* rect)
{
    // A null rectangle turns clipping on too, so from then on drawing is cut at the edges instead
    // of refused. WholeSurface is stored in place of the current size, and GetClipRect cuts it
    // down on each call, so it still fits after Create or a load changes the size.
    hasClip = true;
    clip = rect ? *rect : WholeSurface;
    return S_OK;
}

RECT KitSurface::GetClipRect() const { return Intersect(clip, Bounds(*this)); }

HRESULT KitSurface::FillRect(const RECT* rect, uint32_t colour, unsigned /*flags*/, const KitBlitFx* /*fx*/)
{
    RECT whole, visible;
    const HRESULT hr = DestinationPart(*this, rect, &whole, &visible);
    if (FAILED(hr) || IsEmpty(visible))
        return hr;
    // Filling even a part drops the transparency map of the whole surface. A call that is refused
    // or clipped away has returned by now and leaves the map in place.
    transparent.clear();
    const Pixel value = PixelFromColour(colour);
    for (int y = visible.top; y < visible.bottom; ++y)
        std::fill_n(Row(y) + visible.left, Width(visible), value);
    return S_OK;
}

HRESULT KitSurface::Blit(const RECT* destRect, KitSurface* source, const RECT* sourceRect, unsigned flags,
                         const KitBlitFx* fx)
{
    if (!source)
        return E_INVALIDARG;
    // fx->value holds the opacity at index 1, the angle in hundredths of a degree at 2 and the
    // zoom percentage at 3. Each is read only under its own flag, and fx may be null when none of
    // the three is set.
    const bool turned = flags & (KIT_FX_ROTATE | KIT_FX_ZOOM);
    if ((turned || (flags & KIT_FX_ALPHA)) && !fx)
        return E_INVALIDARG;
    RECT whole, visible, part;
    HRESULT hr = SourcePart(*source, sourceRect, &part);
    if (SUCCEEDED(hr))
        hr = DestinationPart(*this, destRect, &whole, &visible);
    if (FAILED(hr) || IsEmpty(visible))
        return hr;

    unsigned fraction = BlendSteps;
    if (flags & KIT_FX_ALPHA) {
        const int opacity = fx->value[1];
        // An opacity outside 1 to 255 draws nothing but still succeeds. So do the faintest ones,
        // whose fraction rounds to zero: opacity 3 has scale 12, and (31 * 12 + 512) >> 10 = 0,
        // while opacity 4 has scale 17 and reaches 1.
        if (opacity <= 0 || opacity > 255)
            return S_OK;
        fraction = BlendFraction(FullWeight, static_cast<unsigned>(opacity));
        if (fraction == 0)
            return S_OK;
    }
    const int angle = (flags & KIT_FX_ROTATE) ? fx->value[2] : 0;
    const int zoom = (flags & KIT_FX_ZOOM) ? fx->value[3] : 100;
    if (zoom <= 0)
        return S_OK;
    // A blit from the surface onto itself keeps the map, because the writer still reads it as the
    // source's colour key while drawing.
    if (source != this)
        transparent.clear();

    // Full turns at zoom 100 change nothing, so an angle of 36000 takes the simpler paths below.
    if (angle % 36000 != 0 || zoom != 100) {
        const TurnMapping mapping = MapTurn(whole, visible, part, angle, zoom);
        WithWriter(*source, fraction, [&](auto put) { TurnRows(*this, visible, mapping, *source, part, put); });
    } else if (SameSize(whole, part)) {
        // The source corner moves by as much as the clip removed: with part.left 10, whole.left -5
        // and visible.left 0, copying starts at source column 15.
        CopyRows(*this, visible, *source, part.left + visible.left - whole.left, part.top + visible.top - whole.top,
                 fraction);
    } else {
        const std::vector<int> columns =
            StretchMap(visible.left, visible.right, whole.left, Width(whole), part.left, Width(part));
        const std::vector<int> rows =
            StretchMap(visible.top, visible.bottom, whole.top, Height(whole), part.top, Height(part));
        WithWriter(*source, fraction, [&](auto put) { StretchRows(*this, visible, columns, rows, *source, put); });
    }
    return S_OK;
}

HRESULT KitSurface::BlitAlpha(const RECT* destRect, KitSurface* colour, const RECT* colourRect, KitSurface* alpha,
                              const RECT* alphaRect, unsigned flags, const KitBlitFx* fx)
{
    if (!colour || !alpha)
        return E_INVALIDARG;
    // The opacity comes from fx->value[0] here, not from index 1 as in Blit, and is full when the
    // flag is absent.
    unsigned opacity = 255;
    if (flags & KIT_FX_OPACITY) {
        if (!fx)
            return E_INVALIDARG;
        if (fx->value[0] <= 0 || fx->value[0] > 255)
            return S_OK;
        opacity = static_cast<unsigned>(fx->value[0]);
    }
    RECT whole, visible, colourPart, alphaPart;
    HRESULT hr = SourcePart(*colour, colourRect, &colourPart);
    if (SUCCEEDED(hr))
        hr = SourcePart(*alpha, alphaRect, &alphaPart);
    if (SUCCEEDED(hr))
        hr = DestinationPart(*this, destRect, &whole, &visible);
    if (FAILED(hr) || IsEmpty(visible))
        return hr;

    // The map goes even when colour or alpha is this very surface, since no colour key is
    // consulted in this call; the alpha weights alone decide what shows.
    transparent.clear();
    const unsigned scale = OpacityScale(opacity);
    // The row path walks colour and alpha in step with the destination, so both must match its
    // size; a mismatch in either sends both through the stretch maps.
    if (SameSize(whole, colourPart) && SameSize(whole, alphaPart)) {
        const int dx = visible.left - whole.left;
        const int dy = visible.top - whole.top;
        for (int y = visible.top; y < visible.bottom; ++y) {
            const int row = dy + y - visible.top;
            BlendRowThroughAlpha(Row(y) + visible.left, colour->Row(colourPart.top + row) + colourPart.left + dx,
                                 alpha->Row(alphaPart.top + row) + alphaPart.left + dx, Width(visible), scale);
        }
    } else {
        BlendStretched(*this, whole, visible, *colour, colourPart, *alpha, alphaPart, scale);
    }
    return S_OK;
}

bool KitSurface::DisplayReady() const { return context && context->IsDisplayOpen(); }

HRESULT KitSurface::LoadFromArchive(unsigned flags, ResourceArchive* archive, const WCHAR* path)
{
    ArchiveMemberStream member;
    HRESULT hr = member.Open(archive, path);
    if (SUCCEEDED(hr))
        hr = LoadFromMember(flags, &member);
    member.Close();
    // A failure at any stage, even a member that does not open, empties the surface. The two
    // loaders below leave the old pixels alone when they fail.
    if (FAILED(hr))
        FreePixels();
    return hr;
}

HRESULT KitSurface::LoadFromMember(unsigned flags, ArchiveMemberStream* member)
{
    if (!member)
        return E_INVALIDARG;
    if (!DisplayReady())
        return KIT_E_DISPLAY_NOT_READY;
    MemberInfo info;
    HRESULT hr = member->GetInfo(&info);
    if (FAILED(hr))
        return hr;
    // An uncompressed member is decoded straight from the archive's view without a copy; a
    // compressed one is first read out into bytes.
    if (!info.compressed)
        return LoadFromMemory(flags, member->archive->view + member->offset, info.size);
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(info.size);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // The caller may already have read part of the member, and decoding needs it from the start.
    hr = member->Rewind();
    uint32_t length = info.size;
    if (SUCCEEDED(hr))
        hr = member->Read(bytes.data(), &length);
    if (FAILED(hr))
        return hr;
    return LoadFromMemory(flags, bytes.data(), length);
}

HRESULT KitSurface::LoadFromMemory(unsigned flags, const uint8_t* data, size_t size)
{
    if (!DisplayReady())
        return KIT_E_DISPLAY_NOT_READY;
    PngImage image;
    if (!DecodePng(data, size, &image))
        return KIT_E_BAD_IMAGE;
    const size_t count = static_cast<size_t>(image.width) * image.height;
    std::vector<Pixel> decoded(count);
    std::vector<uint8_t> clear;
    // The alpha channel is stored as grey, the form BlitAlpha takes its weights from: alpha 128
    // gives a green field of 32 and so a weight of 16.
    if (flags & KIT_LOAD_ALPHA) {
        for (size_t i = 0; i < count; ++i)
            decoded[i] = GreyPixel(image.rgba[i * 4 + 3]);
    } else {
        bool anyClear = false;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = &image.rgba[i * 4];
            decoded[i] = PackPixel(p[0], p[1], p[2]);
            // Only an alpha of exactly 0 makes a pixel transparent; 1 to 255 are all kept as solid
            // colour. Without a clear pixel no map is built.
            anyClear = anyClear || p[3] == 0;
        }
        if (anyClear) {
            clear.resize(count);
            for (size_t i = 0; i < count; ++i)
                clear[i] = image.rgba[i * 4 + 3] == 0;
        }
    }
    // The members change only after decoding and conversion are done, so a refused image leaves
    // the surface as it was. Swapping in an empty clear also removes the map of an earlier image.
    pixels.swap(decoded);
    transparent.swap(clear);
    width = image.width;
    height = image.height;
    ++revision;
    return S_OK;
}
