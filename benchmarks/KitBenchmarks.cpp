// The kit's blits for the game's heaviest drawings, each beside memcpy of the same bytes and SDL's
// software blitter doing the same work on 5-6-5 surfaces.

#include <SDL.h>
#include <SDL2_rotozoom.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/BoardBenchmarks.h"
#include "benchmarks/RatioReporter.h"
#include "harness/png/TestPngWriter.h"
#include "os/KitStatus.h"
#include "platform/drivers/PlatformChoice.h"
#include "platform/kit/KitSurface.h"
#include "platform/seam/PlatformBackend.h"

namespace {

// The context is made before main, on the backend the drivers choose.
const bool platformChosen = (SetPlatformChooser(ChoosePlatformFromEnvironment), true);
// Must stay below platformChosen: objects in one file are initialised in the order of their
// definitions, so the chooser is installed by the time this constructor runs. All the kit surfaces
// of this file are made on this one context.
KitContext context;

// A picture with some variety: smooth colour ramps with a little noise.
void PaintPicture(KitSurface* surface, int w, int h, uint32_t seed)
{
    // Create comes first, so a surface handed in here needs no size of its own beforehand. Equal
    // size and seed give equal pixels, which lets the kit and SDL versions of a case work on the
    // same picture.
    surface->Create(KIT_CREATE_CLEAR, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A linear congruential step that wraps at 32 bits. Its top four bits, 0 to 15, are
            // mixed into red alone and disturb only the low four bits there: at x = 320 of 640 the
            // ramp gives 127 and the noise spreads it over 112 to 127.
            seed = seed * 1103515245u + 12345u;
            surface->Row(y)[x] = PackPixel((x * 255 / w) ^ (seed >> 28), (y * 255 / h), ((x + y) & 0xFF));
        }
}

// Grey weights of round sprites: 80-pixel discs, clear outside, a soft rim and opaque inside.
uint8_t DiscWeight(int x, int y)
{
    // The pattern repeats every 80 pixels, so 640x480 holds 8 x 6 discs. Pixels of a tile run from
    // 0 to 79, which puts its centre at 39.5.
    const double dx = (x % 80) - 39.5, dy = (y % 80) - 39.5;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d >= 38)
        return 0;
    if (d <= 32)
        return 255;
    // The rim falls linearly between radius 32 and 38: at d = 35 it is 3 / 6 * 255, cut to 127.
    return static_cast<uint8_t>((38 - d) / 6 * 255);
}

void PaintDiscAlpha(KitSurface* surface, int w, int h)
{
    surface->Create(KIT_CREATE_CLEAR, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            surface->Row(y)[x] = GreyPixel(DiscWeight(x, y));
}

// Gives the picture transparent corners, as the extras have, by loading it as such a PNG.
void KeyCorners(KitSurface* surface)
{
    // The pixels are read out and encoded as a PNG in full before the load at the end replaces the
    // contents of the same surface.
    TestPng png;
    png.width = static_cast<int>(surface->GetWidth());
    png.height = static_cast<int>(surface->GetHeight());
    png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x) {
            const Pixel p = surface->Row(y)[x];
            // Cuts the corners off along diagonals. For an 80-pixel square the limit is 120: (0,
            // 0) gives 160 and is clear, (10, 10) gives exactly 120 and stays opaque. The limit
            // uses the width alone, so it suits square images, as TurnKit passes.
            const bool clear = std::abs(2 * x - png.width) + std::abs(2 * y - png.height) > png.width * 3 / 2;
            png.samples.insert(png.samples.end(),
                               {static_cast<uint8_t>(PixelRed(p)), static_cast<uint8_t>(PixelGreen(p)),
                                static_cast<uint8_t>(PixelBlue(p)), static_cast<uint8_t>(clear ? 0 : 255)});
        }
    const std::vector<uint8_t> bytes = WritePng(png);
    surface->LoadFromMemory(KIT_CREATE_SYSMEM, bytes.data(), bytes.size());
}

// Owns one SDL surface and frees it at the end of its scope. Copying is deleted because two owners
// would free the same surface twice.
struct SdlSurface {
    SDL_Surface* surface;
    explicit SdlSurface(SDL_Surface* s) : surface(s) {}
    ~SdlSurface() { SDL_FreeSurface(surface); }
    SdlSurface(const SdlSurface&) = delete;
    SdlSurface& operator=(const SdlSurface&) = delete;
};

// Copies row by row because SDL may pad its rows: 27 pixels take 54 bytes, while the pitch can be
// larger. The raw copy relies on Pixel having the layout of SDL's RGB565.
std::unique_ptr<SdlSurface> Sdl565(const KitSurface& kit)
{
    const int w = static_cast<int>(kit.GetWidth()), h = static_cast<int>(kit.GetHeight());
    auto s = std::make_unique<SdlSurface>(SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565));
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->surface->pixels) + y * s->surface->pitch, kit.Row(y), sizeof(Pixel) * w);
    return s;
}

// The colour and weights of a kit sprite as one SDL surface with per-pixel alpha.
std::unique_ptr<SdlSurface> SdlWithAlpha(const KitSurface& colour, const KitSurface& alpha)
{
    // The size comes from the colour surface alone, so the alpha surface must be at least as
    // large.
    const int w = static_cast<int>(colour.GetWidth()), h = static_cast<int>(colour.GetHeight());
    auto s = std::make_unique<SdlSurface>(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->surface->pixels) + y * s->surface->pitch);
        for (int x = 0; x < w; ++x) {
            const Pixel p = colour.Row(y)[x];
            // Rescales a weight from 0..FullWeight to SDL's 0..255. Multiplying before dividing
            // keeps the integer division from cutting partial weights to 0.
            const uint32_t a = PixelWeight(alpha.Row(y)[x]) * 255 / FullWeight;
            row[x] = (a << 24) | (PixelRed(p) << 16) | (PixelGreen(p) << 8) | PixelBlue(p);
        }
    }
    SDL_SetSurfaceBlendMode(s->surface, SDL_BLENDMODE_BLEND);
    return s;
}

// The lower reference for a case: the callers pass width x height x 2 bytes, 614400 for the whole
// screen. Both buffers are filled before the loop, so first-touch page costs stay out of the
// timing. DoNotOptimize and ClobberMemory keep the compiler from dropping copies whose result is
// never read.
void MemcpyOf(benchmark::State& state, size_t bytes)
{
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// Full-screen copy: the loading screen's background.
void FullScreenCopy_kit(benchmark::State& state)
{
    // Both surfaces are filled before the loop, so the blit alone is timed. The clip rectangle is
    // set after Create, as in the other kit cases.
    KitSurface dest(&context), source(&context);
    dest.Create(KIT_CREATE_CLEAR, 640, 480);
    dest.SetClipRect(nullptr);
    PaintPicture(&source, 640, 480, 1);
    for (auto _ : state) {
        dest.Blit(nullptr, &source, nullptr, 0, nullptr);
        benchmark::DoNotOptimize(dest.Row(0));
        benchmark::ClobberMemory();
    }
}
void FullScreenCopy_memcpy(benchmark::State& state) { MemcpyOf(state, 640 * 480 * 2); }
void FullScreenCopy_sdl(benchmark::State& state)
{
    KitSurface picture(&context);
    PaintPicture(&picture, 640, 480, 1);
    auto source = Sdl565(picture);
    SdlSurface dest(SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 16, SDL_PIXELFORMAT_RGB565));
    for (auto _ : state) {
        SDL_BlitSurface(source->surface, nullptr, dest.surface, nullptr);
        benchmark::DoNotOptimize(dest.surface->pixels);
        benchmark::ClobberMemory();
    }
}

// Alpha blends of sprites: the whole screen, and one 80x80 sprite.
void AlphaBlendKit(benchmark::State& state, int w, int h)
{
    // The destination is not repainted between passes, so later passes blend over earlier results.
    // AlphaBlendSdl does likewise and uses the same seeds, 2 and 3.
    KitSurface dest(&context), colour(&context), alpha(&context);
    PaintPicture(&dest, 640, 480, 2);
    dest.SetClipRect(nullptr);
    PaintPicture(&colour, w, h, 3);
    PaintDiscAlpha(&alpha, w, h);
    RECT r;
    // The remainder keeps the sprite on the screen: a width of 640 gives 100 % 1 = 0, a width of
    // 80 gives 100 % 561 = 100. w and h must not exceed 640 and 480, since 641 would divide by
    // zero.
    SetRect(&r, 100 % (641 - w), 100 % (481 - h), 100 % (641 - w) + w, 100 % (481 - h) + h);
    KitBlitFx fx{{255, 0, 0, 0}};
    for (auto _ : state) {
        dest.BlitAlpha(&r, &colour, nullptr, &alpha, nullptr, KIT_FX_OPACITY, &fx);
        benchmark::DoNotOptimize(dest.Row(0));
        benchmark::ClobberMemory();
    }
}
void AlphaBlendSdl(benchmark::State& state, int w, int h)
{
    KitSurface picture(&context), colour(&context), alpha(&context);
    PaintPicture(&picture, 640, 480, 2);
    PaintPicture(&colour, w, h, 3);
    PaintDiscAlpha(&alpha, w, h);
    auto dest = Sdl565(picture);
    auto source = SdlWithAlpha(colour, alpha);
    SDL_Rect r{100 % (641 - w), 100 % (481 - h), w, h};
    for (auto _ : state) {
        // SDL_BlitSurface writes the clipped rectangle back into its argument, so each pass starts
        // from a fresh copy.
        SDL_Rect at = r;
        SDL_BlitSurface(source->surface, nullptr, dest->surface, &at);
        benchmark::DoNotOptimize(dest->surface->pixels);
        benchmark::ClobberMemory();
    }
}
void FullScreenAlphaBlend_kit(benchmark::State& state) { AlphaBlendKit(state, 640, 480); }
void FullScreenAlphaBlend_memcpy(benchmark::State& state) { MemcpyOf(state, 640 * 480 * 2); }
void FullScreenAlphaBlend_sdl(benchmark::State& state) { AlphaBlendSdl(state, 640, 480); }
void SpriteAlphaBlend80_kit(benchmark::State& state) { AlphaBlendKit(state, 80, 80); }
void SpriteAlphaBlend80_memcpy(benchmark::State& state) { MemcpyOf(state, 80 * 80 * 2); }
void SpriteAlphaBlend80_sdl(benchmark::State& state) { AlphaBlendSdl(state, 80, 80); }

// Turned drawings: an extra (80x80 image, transparent corners) stretched into an 85x85 cell
// rectangle and turned 45 degrees; a 27x27 marble turned 30 degrees and zoomed to 80 percent into
// its scratch surface.
void TurnKit(benchmark::State& state, int imageSize, int rectSize, unsigned flags, int angle, int zoom, bool keyed)
{
    KitSurface dest(&context), image(&context);
    PaintPicture(&dest, 640, 480, 4);
    dest.SetClipRect(nullptr);
    PaintPicture(&image, imageSize, imageSize, 5);
    if (keyed)
        KeyCorners(&image);
    RECT r;
    SetRect(&r, 200, 100, 200 + rectSize, 100 + rectSize);
    // The third value is the angle in hundredths of a degree, 45 becoming 4500, and the fourth is
    // the zoom in percent. The zoom belongs to KIT_FX_ZOOM, which only the marble case sets.
    KitBlitFx fx{{0, 0, angle * 100, zoom}};
    for (auto _ : state) {
        dest.Blit(&r, &image, nullptr, flags, &fx);
        benchmark::DoNotOptimize(dest.Row(0));
        benchmark::ClobberMemory();
    }
}
void TurnSdl(benchmark::State& state, int imageSize, int rectSize, int angle, int zoom)
{
    KitSurface picture(&context), image(&context);
    PaintPicture(&picture, 640, 480, 4);
    PaintPicture(&image, imageSize, imageSize, 5);
    auto dest = Sdl565(picture);
    auto source = Sdl565(image);
    // Joins the stretch into the rectangle and the zoom in one factor: 85 / 80 at 100 percent is
    // 1.0625, 27 / 27 at 80 percent is 0.8.
    const double scale = double(rectSize) / imageSize * zoom / 100.0;
    for (auto _ : state) {
        // rotozoom turns counter-clockwise; its result carries clear pixels outside the image.
        SDL_Surface* turned = rotozoomSurface(source->surface, -angle, scale, SMOOTHING_OFF);
        // Without blending, the clear pixels around the turned image would overwrite the
        // destination.
        SDL_SetSurfaceBlendMode(turned, SDL_BLENDMODE_BLEND);
        // The turned surface grows to hold the corners: 85 pixels at 45 degrees need roughly 120,
        // so some 17 are skipped on each side to keep the middle.
        SDL_Rect cut{(turned->w - rectSize) / 2, (turned->h - rectSize) / 2, rectSize, rectSize};
        SDL_Rect at{200, 100, rectSize, rectSize};
        SDL_BlitSurface(turned, &cut, dest->surface, &at);
        // rotozoomSurface allocates a new surface in each pass. Making and freeing it is timed
        // too, as part of what SDL needs for one turned drawing.
        SDL_FreeSurface(turned);
        benchmark::DoNotOptimize(dest->surface->pixels);
        benchmark::ClobberMemory();
    }
}
void TurnedExtra85_kit(benchmark::State& state) { TurnKit(state, 80, 85, KIT_FX_ROTATE, 45, 100, true); }
// Counts the bytes of the 85x85 destination rectangle, not of the 80x80 image.
void TurnedExtra85_memcpy(benchmark::State& state) { MemcpyOf(state, 85 * 85 * 2); }
void TurnedExtra85_sdl(benchmark::State& state) { TurnSdl(state, 80, 85, 45, 100); }
void TurnedZoomedMarble27_kit(benchmark::State& state)
{
    TurnKit(state, 27, 27, KIT_FX_ROTATE | KIT_FX_ZOOM, 30, 80, false);
}
void TurnedZoomedMarble27_memcpy(benchmark::State& state) { MemcpyOf(state, 27 * 27 * 2); }
void TurnedZoomedMarble27_sdl(benchmark::State& state) { TurnSdl(state, 27, 27, 30, 80); }

// The score table: its background stretched over the whole screen at an opacity.
void StretchedOpacity640_kit(benchmark::State& state)
{
    KitSurface dest(&context), background(&context);
    PaintPicture(&dest, 640, 480, 6);
    dest.SetClipRect(nullptr);
    PaintPicture(&background, 320, 240, 7);
    // The second value goes with KIT_FX_ALPHA; 128 matches the alpha modulation set in the SDL
    // version.
    KitBlitFx fx{{0, 128, 0, 0}};
    for (auto _ : state) {
        dest.Blit(nullptr, &background, nullptr, KIT_FX_ALPHA, &fx);
        benchmark::DoNotOptimize(dest.Row(0));
        benchmark::ClobberMemory();
    }
}
void StretchedOpacity640_memcpy(benchmark::State& state) { MemcpyOf(state, 640 * 480 * 2); }
void StretchedOpacity640_sdl(benchmark::State& state)
{
    KitSurface picture(&context), background(&context);
    PaintPicture(&picture, 640, 480, 6);
    PaintPicture(&background, 320, 240, 7);
    auto dest = Sdl565(picture);
    auto source = Sdl565(background);
    // An RGB565 surface has no alpha channel and starts without blending, so the alpha modulation
    // of 128, about half, takes effect only once this mode is set.
    SDL_SetSurfaceBlendMode(source->surface, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(source->surface, 128);
    for (auto _ : state) {
        SDL_BlitScaled(source->surface, nullptr, dest->surface, nullptr);
        benchmark::DoNotOptimize(dest->surface->pixels);
        benchmark::ClobberMemory();
    }
}

using Case = void (*)(benchmark::State&);

// The suffixes are the keys under which RatioReporter looks up the times, so they must change
// together with it. The temporary names may go after each call because the library keeps its own
// copy.
void RegisterCase(const std::string& name, Case kit, Case copy, Case sdl)
{
    benchmark::RegisterBenchmark((name + "/kit").c_str(), kit);
    benchmark::RegisterBenchmark((name + "/memcpy").c_str(), copy);
    benchmark::RegisterBenchmark((name + "/sdl").c_str(), sdl);
}

}  // namespace

int main(int argc, char** argv)
{
    // Comes before the benchmarks run, since they create their surfaces on this context.
    context.SetDisplayOpen(true);
    // RatioReporter::Finalize looks up this case by name for its "/screen copy" column; under
    // another name that column would show 0.
    RegisterCase("FullScreenCopy", FullScreenCopy_kit, FullScreenCopy_memcpy, FullScreenCopy_sdl);
    RegisterCase("FullScreenAlphaBlend", FullScreenAlphaBlend_kit, FullScreenAlphaBlend_memcpy,
                 FullScreenAlphaBlend_sdl);
    RegisterCase("SpriteAlphaBlend80", SpriteAlphaBlend80_kit, SpriteAlphaBlend80_memcpy, SpriteAlphaBlend80_sdl);
    RegisterCase("TurnedExtra85", TurnedExtra85_kit, TurnedExtra85_memcpy, TurnedExtra85_sdl);
    RegisterCase("TurnedZoomedMarble27", TurnedZoomedMarble27_kit, TurnedZoomedMarble27_memcpy,
                 TurnedZoomedMarble27_sdl);
    RegisterCase("StretchedOpacity640", StretchedOpacity640_kit, StretchedOpacity640_memcpy, StretchedOpacity640_sdl);
    // Filled with the board's goals before the run and used until the run ends, so it has to
    // outlive RunSpecifiedBenchmarks.
    RatioReporter reporter;
    RegisterBoardBenchmarks(reporter);
    benchmark::Initialize(&argc, argv);
    // Passing the reporter replaces the default console output; its Finalize prints the ratio
    // tables after the last benchmark.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
