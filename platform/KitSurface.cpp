/*
 * Keeps 16-bit pictures in memory, draws them onto each other and loads them from PNG data. Each
 * drawing call settles its rectangles first and keeps the whole destination beside its visible
 * part, so clipping does not change the scale. Blit then chooses a turned, same-size or stretched
 * row loop and hands it a pixel writer that copies or blends and tests the colour key; BlitAlpha
 * takes its weights from a second surface instead. Loads pass from archive to member to memory and
 * need an open display, which drawing does not ask for.
 */
#include "platform/KitSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "archive/ArchiveMemberStream.h"
#include "archive/ResourceArchive.h"
#include "platform/KitStatus.h"
#include "platform/PngImage.h"

namespace {

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Rectangles that do not meet give an inverted result, which callers must catch with IsEmpty: 0 to
// 10 and 20 to 30 give left 20, right 10.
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

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The destination rectangle (null: the whole surface) and the part of it to draw. An empty
// visible part with S_OK means the clip rectangle left nothing.
HRESULT DestinationPart(const KitSurface& dest, const RECT* rect, RECT* whole, RECT* visible)
{
    *whole = rect ? *rect : Bounds(dest);
    *visible = RECT{0, 0, 0, 0};
    // An empty request is an error, but one that the clip hides completely is a success. Callers
    // therefore test both FAILED and IsEmpty before they touch a row.
    if (IsEmpty(*whole))
        return KIT_E_BAD_RECT;
    // With a clip rectangle the request may hang over the surface's edges. SetClipRect stores its
    // rectangle unchecked and the surface may have changed size since, so the clip is cut to the
    // present bounds as well; otherwise the loops would run outside the pixels.
    if (dest.HasClipRect()) {
        const RECT part = Intersect(*whole, Intersect(dest.GetClipRect(), Bounds(dest)));
        if (!IsEmpty(part))
            *visible = part;
        return S_OK;
    }
    // Without a clip nothing is trimmed: a rectangle one pixel over the edge is refused as a
    // whole.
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
std::vector<int> StretchMap(int visibleStart, int visibleEnd, int destStart, int destLength,
                            int sourceStart, int sourceLength)
{
    std::vector<int> map(static_cast<size_t>(visibleEnd - visibleStart));
    const int64_t twiceDest = 2 * int64_t{destLength};
    for (int i = visibleStart; i < visibleEnd; ++i) {
        // Centres are counted in half pixels so that the sum stays in whole numbers. Four columns
        // showing two source pixels have centres 1, 3, 5, 7 and sample 0, 0, 1, 1; two columns
        // showing four sample 1 and 3. The last centre is 2 * destLength - 1, so the result stays
        // below sourceLength.
        const int64_t centre = 2 * int64_t{i - destStart} + 1;
        map[static_cast<size_t>(i - visibleStart)] =
            sourceStart + static_cast<int>(centre * sourceLength / twiceDest);
    }
    return map;
}

struct Copy {
    void operator()(Pixel& d, Pixel s) const { d = s; }
};
struct CopyKeyed {
    void operator()(Pixel& d, Pixel s) const
    {
        if (s != ColourKey)
            d = s;
    }
};
struct Blend {
    unsigned fraction;
    void operator()(Pixel& d, Pixel s) const { d = BlendPixel(d, s, fraction); }
};
struct BlendKeyed {
    unsigned fraction;
    void operator()(Pixel& d, Pixel s) const
    {
        // The key has to be compared with the untouched source pixel, because after blending it
        // could no longer be recognised.
        if (s != ColourKey)
            d = BlendPixel(d, s, fraction);
    }
};

// Runs draw with the pixel writer for an opacity fraction (0..32) and a keyed or plain source.
template <class Draw> void WithWriter(bool keyed, unsigned fraction, Draw draw)
{
    // The writer is chosen once per call, and its type gives each row loop its own instantiation.
    // At 32/32 a blend would yield the source pixel itself, so the copying writers give the same
    // result without reading the destination.
    if (fraction >= BlendSteps) {
        if (keyed)
            draw(CopyKeyed{});
        else
            draw(Copy{});
    } else if (keyed) {
        draw(BlendKeyed{fraction});
    } else {
        draw(Blend{fraction});
    }
}

// Entry 0 of each map belongs to the visible area's left column or top row, and the entries are
// absolute source positions, so no source offset is added here. Source pixels are taken whole, not
// averaged, which keeps the colour key exact in a stretched picture.
template <class Put>
void StretchRows(KitSurface& dest, const RECT& visible, const std::vector<int>& columns,
                 const std::vector<int>& rows, const KitSurface& source, Put put)
{
    const int count = Width(visible);
    for (int y = visible.top; y < visible.bottom; ++y) {
        Pixel* d = dest.Row(y) + visible.left;
        const Pixel* s = source.Row(rows[static_cast<size_t>(y - visible.top)]);
        const int* column = columns.data();
        for (int i = 0; i < count; ++i)
            put(d[i], s[column[i]]);
    }
}

// sourceLeft and sourceTop name the source pixel under the visible area's top-left corner, already
// moved by whatever the clip cut away.
template <class Put>
void CopyRows(KitSurface& dest, const RECT& visible, const KitSurface& source, int sourceLeft,
              int sourceTop, Put put)
{
    const int count = Width(visible);
    for (int y = visible.top; y < visible.bottom; ++y) {
        Pixel* d = dest.Row(y) + visible.left;
        const Pixel* s = source.Row(sourceTop + y - visible.top) + sourceLeft;
        for (int i = 0; i < count; ++i)
            put(d[i], s[i]);
    }
}

// Where each destination pixel's centre lands in the source when the source, stretched onto the
// whole destination rectangle, is turned clockwise and zoomed about that rectangle's centre.
// Coordinates are 16.16 fixed point.
struct TurnMapping {
    int64_t rowX, rowY;     // source point of the visible area's top-left pixel
    int64_t stepXx, stepXy; // change per destination column
    int64_t stepYx, stepYy; // change per destination row
};

constexpr double FixedOne = 65536.0;

// Cosine and sine of an angle in hundredths of a degree, exact at every quarter turn.
void QuarterExactTurn(int hundredths, double* c, double* s)
{
    // The remainder keeps the sign of the angle, so -9000 is still negative here and becomes
    // 27000, which the switch then recognises as a quarter turn.
    int reduced = hundredths % 36000;
    if (reduced < 0)
        reduced += 36000;
    switch (reduced) {
    case 0: *c = 1; *s = 0; return;
    case 9000: *c = 0; *s = 1; return;
    case 18000: *c = -1; *s = 0; return;
    case 27000: *c = 0; *s = -1; return;
    default: break;
    }
    const double radians = reduced * (M_PI / 18000.0);
    *c = std::cos(radians);
    *s = std::sin(radians);
}

TurnMapping MapTurn(const RECT& whole, const RECT& visible, const RECT& source, int hundredths,
                    int zoomPercent)
{
    double c, s;
    QuarterExactTurn(hundredths, &c, &s);
    // Source pixels per destination pixel. A source 64 wide on a rectangle 32 wide gives 2, and a
    // zoom of 200 halves that to 1. The caller must have ruled out a zoom of 0 and an empty
    // rectangle.
    const double kx = double(Width(source)) / Width(whole) * 100.0 / zoomPercent;
    const double ky = double(Height(source)) / Height(whole) * 100.0 / zoomPercent;
    // Twice the offset of the first pixel centre from the rectangle's centre, in whole numbers.
    const double u = (2.0 * (visible.left - whole.left) + 1 - Width(whole)) / 2.0;
    const double v = (2.0 * (visible.top - whole.top) + 1 - Height(whole)) / 2.0;
    const double centreX = source.left + Width(source) / 2.0;
    const double centreY = source.top + Height(source) / 2.0;
    // Rounding keeps each step within half of 1/65536 of its true value, so even 640 steps drift
    // by less than a hundredth of a pixel.
    auto fixed = [](double value) { return static_cast<int64_t>(std::llround(value * FixedOne)); };
    TurnMapping m;
    // Example: 4 columns showing 4 source columns, all visible, have u = -1.5 and centreX = 2.
    // Unturned, rowX is 0.5, the middle of the first source pixel; turned by 18000 it is 3.5, the
    // middle of the last, and stepXx is -1.
    m.rowX = fixed(centreX + (u * c + v * s) * kx);
    m.rowY = fixed(centreY + (v * c - u * s) * ky);
    m.stepXx = fixed(c * kx);
    // At 9000, c is 0 and s is 1: one column to the right climbs ky up the source, and one row
    // down moves kx to the right, which shows the picture turned clockwise.
    m.stepXy = fixed(-s * ky);
    m.stepYx = fixed(s * kx);
    m.stepYy = fixed(c * ky);
    return m;
}

template <class Put>
void TurnRows(KitSurface& dest, const RECT& visible, const TurnMapping& m, const KitSurface& source,
              const RECT& part, Put put)
{
    const int count = Width(visible);
    const uint64_t spanX = static_cast<uint64_t>(Width(part));
    const uint64_t spanY = static_cast<uint64_t>(Height(part));
    // Coordinates are made relative to the part's corner, so that the test below needs only an
    // upper limit for each axis.
    int64_t rowX = m.rowX - (int64_t{part.left} << 16);
    int64_t rowY = m.rowY - (int64_t{part.top} << 16);
    for (int y = visible.top; y < visible.bottom; ++y) {
        Pixel* d = dest.Row(y) + visible.left;
        // Each row starts afresh from rowX and rowY, so rounding errors from the column steps do
        // not add up from row to row.
        int64_t sx = rowX;
        int64_t sy = rowY;
        for (int i = 0; i < count; ++i) {
            // The shift rounds down, so a point just left of the part gives -1, which as an
            // unsigned number is huge and fails the test against spanX. Destination pixels that
            // the turned picture does not reach keep their old value.
            const uint64_t column = static_cast<uint64_t>(sx >> 16);
            const uint64_t row = static_cast<uint64_t>(sy >> 16);
            if (column < spanX && row < spanY)
                put(d[i], source.Row(part.top + static_cast<int>(row))[part.left + column]);
            sx += m.stepXx;
            sy += m.stepXy;
        }
        rowX += m.stepYx;
        rowY += m.stepYy;
    }
}

} // namespace

KitSurface::KitSurface(KitContext* context) : context(context) {}

KitSurface::~KitSurface() = default;

// A size of zero is accepted and gives an empty surface, on which drawing with a null rectangle
// and no clip fails with KIT_E_BAD_RECT. Freeing first also drops the colour key of an earlier
// load; the clip rectangle stays as it was.
HRESULT KitSurface::Create(unsigned flags, int newWidth, int newHeight)
{
    if (newWidth < 0 || newHeight < 0)
        return E_INVALIDARG;
    FreePixels();
    width = newWidth;
    height = newHeight;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    (void)flags; // new pixels are always black, which also serves KIT_CREATE_CLEAR
    return S_OK;
}

void KitSurface::FreePixels()
{
    // Clearing alone would keep the vector's capacity, so the memory is asked back separately.
    pixels.clear();
    pixels.shrink_to_fit();
    width = 0;
    height = 0;
    hasColourKey = false;
}

HRESULT KitSurface::SetClipRect(const RECT* rect)
{
    hasClip = true;
    // Null takes the bounds as they are now; the clip does not follow a later Create or load that
    // changes the size.
    clip = rect ? *rect : Bounds(*this);
    return S_OK;
}

HRESULT KitSurface::FillRect(const RECT* rect, uint32_t colour, unsigned /*flags*/,
                             const KitBlitFx* /*fx*/)
{
    RECT whole, visible;
    const HRESULT hr = DestinationPart(*this, rect, &whole, &visible);
    if (FAILED(hr) || IsEmpty(visible))
        return hr;
    // Red sits in the low byte of the colour, so 0x000000FF is stored as 0xF800.
    const Pixel value = PixelFromColour(colour);
    for (int y = visible.top; y < visible.bottom; ++y)
        std::fill_n(Row(y) + visible.left, Width(visible), value);
    return S_OK;
}

HRESULT KitSurface::Blit(const RECT* destRect, KitSurface* source, const RECT* sourceRect,
                         unsigned flags, const KitBlitFx* fx)
{
    if (!source)
        return E_INVALIDARG;
    const bool turned = flags & (KIT_FX_ROTATE | KIT_FX_ZOOM);
    // The opacity, angle and zoom are read from fx only under their flags, so null is refused only
    // when one of those flags is set.
    if ((turned || (flags & KIT_FX_ALPHA)) && !fx)
        return E_INVALIDARG;
    RECT whole, visible, part;
    // Rectangles are checked before opacity and zoom, so a bad one is reported even when nothing
    // would have been drawn.
    HRESULT hr = SourcePart(*source, sourceRect, &part);
    if (SUCCEEDED(hr))
        hr = DestinationPart(*this, destRect, &whole, &visible);
    if (FAILED(hr) || IsEmpty(visible))
        return hr;

    unsigned fraction = BlendSteps;
    if (flags & KIT_FX_ALPHA) {
        const int opacity = fx->value[1];
        if (opacity <= 0 || opacity > 255)
            return S_OK;
        // An opacity of 128 becomes 16 and 255 becomes 32, a plain copy. Opacities 1 to 3 round to
        // 0 and draw nothing.
        fraction = BlendFraction(FullWeight, static_cast<unsigned>(opacity));
        if (fraction == 0)
            return S_OK;
    }
    const int angle = (flags & KIT_FX_ROTATE) ? fx->value[2] : 0;
    const int zoom = (flags & KIT_FX_ZOOM) ? fx->value[3] : 100;
    if (zoom <= 0)
        return S_OK;
    const bool keyed = source->hasColourKey;

    // Full turns in either direction count as no turn and leave the work to the simpler paths
    // below.
    if (angle % 36000 != 0 || zoom != 100) {
        const TurnMapping mapping = MapTurn(whole, visible, part, angle, zoom);
        WithWriter(keyed, fraction,
                   [&](auto put) { TurnRows(*this, visible, mapping, *source, part, put); });
        return S_OK;
    }
    if (Width(whole) == Width(part) && Height(whole) == Height(part)) {
        // What the clip removed on the left or top is skipped in the source too: a destination
        // from -10 clipped at 0, with part.left 5, starts at source column 15.
        const int left = part.left + visible.left - whole.left;
        const int top = part.top + visible.top - whole.top;
        // Without key or blend whole rows can be moved at once. The source may be this very
        // surface, so the two spans of a row may overlap, which memmove allows and memcpy does
        // not.
        if (!keyed && fraction == BlendSteps) {
            const size_t bytes = sizeof(Pixel) * static_cast<size_t>(Width(visible));
            for (int y = visible.top; y < visible.bottom; ++y)
                std::memmove(Row(y) + visible.left, source->Row(top + y - visible.top) + left, bytes);
            return S_OK;
        }
        WithWriter(keyed, fraction,
                   [&](auto put) { CopyRows(*this, visible, *source, left, top, put); });
        return S_OK;
    }
    const std::vector<int> columns =
        StretchMap(visible.left, visible.right, whole.left, Width(whole), part.left, Width(part));
    const std::vector<int> rows =
        StretchMap(visible.top, visible.bottom, whole.top, Height(whole), part.top, Height(part));
    WithWriter(keyed, fraction,
               [&](auto put) { StretchRows(*this, visible, columns, rows, *source, put); });
    return S_OK;
}

// The weights come from alpha alone; a colour key on the colour surface is not consulted. The two
// source parts may differ in size, since each is stretched onto the destination by its own maps.
HRESULT KitSurface::BlitAlpha(const RECT* destRect, KitSurface* colour, const RECT* colourRect,
                              KitSurface* alpha, const RECT* alphaRect, unsigned flags,
                              const KitBlitFx* fx)
{
    if (!colour || !alpha)
        return E_INVALIDARG;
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

    // There are only 32 weights, so the rounded division is done once for each instead of for
    // every pixel. Weight 16 gives 17 at opacity 255 and 8 at opacity 128.
    uint8_t fractions[FullWeight + 1];
    for (unsigned w = 0; w <= FullWeight; ++w)
        fractions[w] = static_cast<uint8_t>(BlendFraction(w, opacity));

    const std::vector<int> colourColumns = StretchMap(visible.left, visible.right, whole.left,
                                                      Width(whole), colourPart.left, Width(colourPart));
    const std::vector<int> colourRows = StretchMap(visible.top, visible.bottom, whole.top,
                                                   Height(whole), colourPart.top, Height(colourPart));
    const std::vector<int> alphaColumns = StretchMap(visible.left, visible.right, whole.left,
                                                     Width(whole), alphaPart.left, Width(alphaPart));
    const std::vector<int> alphaRows = StretchMap(visible.top, visible.bottom, whole.top,
                                                  Height(whole), alphaPart.top, Height(alphaPart));
    // At equal sizes a map rises by one per column, so its first entry is enough and the inner
    // loop can do without lookups. Both parts must match, because the loop steps through them
    // together.
    const bool unstretched = Width(colourPart) == Width(whole) && Height(colourPart) == Height(whole) &&
                             Width(alphaPart) == Width(whole) && Height(alphaPart) == Height(whole);
    const int count = Width(visible);
    for (int y = visible.top; y < visible.bottom; ++y) {
        const size_t r = static_cast<size_t>(y - visible.top);
        Pixel* d = Row(y) + visible.left;
        const Pixel* c = colour->Row(colourRows[r]);
        const Pixel* a = alpha->Row(alphaRows[r]);
        if (unstretched) {
            c += colourColumns[0];
            a += alphaColumns[0];
            for (int i = 0; i < count; ++i) {
                const unsigned f = fractions[PixelWeight(a[i])];
                if (f == BlendSteps)
                    d[i] = c[i];
                else if (f != 0)
                    d[i] = BlendPixel(d[i], c[i], f);
            }
        } else {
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
    return S_OK;
}

bool KitSurface::DisplayReady() const { return context && context->IsDisplayOpen(); }

// Any failure, even in opening the member, leaves the surface empty, whereas the two loaders below
// keep the old picture when they fail.
HRESULT KitSurface::LoadFromArchive(unsigned flags, ResourceArchive* archive, const WCHAR* path)
{
    ArchiveMemberStream member;
    HRESULT hr = member.Open(archive, path);
    if (SUCCEEDED(hr))
        hr = LoadFromMember(flags, &member);
    member.Close();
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
    // An uncompressed member is decoded straight from the archive's view, which has to stay valid
    // only during this call because the pixels are built as a copy.
    if (!info.compressed)
        return LoadFromMemory(flags, member->archive->view + member->offset, info.size);
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(info.size);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    hr = member->Rewind();
    // length goes in as the room in the buffer, and the value Read leaves there is what the
    // decoder gets.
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
    // The picture is built aside and swapped in at the end, so a failed decode leaves the old
    // pixels, size and key untouched.
    std::vector<Pixel> decoded(static_cast<size_t>(image.width) * image.height);
    bool keyed = false;
    if (flags & KIT_LOAD_ALPHA) {
        // Only the opacity is kept, as a grey whose green field PixelWeight reads back: 128 gives
        // weight 16, 255 gives 31.
        for (size_t i = 0; i < decoded.size(); ++i)
            decoded[i] = GreyPixel(image.rgba[i * 4 + 3]);
    } else {
        // One fully transparent pixel is enough to key the image. Without any, a real 0xF81F pixel
        // is kept as it is. Partly transparent pixels are stored in their full colour either way.
        for (size_t i = 0; i < decoded.size() && !keyed; ++i)
            keyed = image.rgba[i * 4 + 3] == 0;
        for (size_t i = 0; i < decoded.size(); ++i) {
            const uint8_t* p = &image.rgba[i * 4];
            Pixel value = PackPixel(p[0], p[1], p[2]);
            if (keyed && value == ColourKey)
                value = ColourKeyStandIn;
            if (keyed && p[3] == 0)
                value = ColourKey;
            decoded[i] = value;
        }
    }
    pixels.swap(decoded);
    width = image.width;
    height = image.height;
    hasColourKey = keyed;
    return S_OK;
}
