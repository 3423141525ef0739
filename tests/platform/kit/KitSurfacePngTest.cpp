/*
 * Decodes PNG images from memory into 16-bit surfaces and checks colours, alpha, transparency and
 * the handling of broken files. Test images are described by their samples, encoded, and loaded
 * through one helper that reuses the same surface. An image with fully transparent pixels keeps a
 * mark for each of them, called its colour key, and plain, turned, stretched and zoomed blits skip
 * the marked pixels. Blits through a mask ignore the key, and drawing into the surface drops it.
 * Loading needs a context marked as open.
 */
#include <gtest/gtest.h>

#include "harness/png/TestPngWriter.h"
#include "os/KitStatus.h"
#include "platform/kit/PngImage.h"
#include "tests/platform/kit/KitTestSurfaces.h"
#include "tests/platform/kit/StandardErrorCapture.h"

#include <sys/resource.h>
#include <zlib.h>

namespace {

struct KitSurfacePngTest : ::testing::Test {
    KitContext context;
    KitSurface surface{&context};

    void SetUp() override { context.SetDisplayOpen(true); }

    HRESULT Load(unsigned flags, const std::vector<uint8_t>& png)
    {
        return surface.LoadFromMemory(flags, png.data(), png.size());
    }
};

// Two by two: red, green / blue, white; the white one fully transparent, the blue one half.
TestPng RgbaSquare()
{
    TestPng png;
    png.width = 2;
    png.height = 2;
    png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    png.samples = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 255, 255, 255, 0};
    return png;
}

TEST_F(KitSurfacePngTest, ColourLoadGivesTheImagesSizeInFiveSixFive)
{
    TestPng png;
    png.width = 3;
    png.height = 1;
    // The last pixel holds the smallest red and green that survive packing: 8 >> 3 = 1 and 4 >> 2
    // = 1, with blue 255 >> 3 = 31.
    png.samples = {255, 0, 0, 0, 255, 0, 8, 4, 255};
    ASSERT_EQ(S_OK, Load(0x100, WritePng(png)));
    ASSERT_EQ(3u, surface.GetWidth());
    ASSERT_EQ(1u, surface.GetHeight());
    EXPECT_EQ(0xF800, surface.Row(0)[0]);
    EXPECT_EQ(0x07E0, surface.Row(0)[1]);
    EXPECT_EQ((1 << 11) | (1 << 5) | 31, surface.Row(0)[2]);
    EXPECT_FALSE(surface.HasColourKey());
}

TEST_F(KitSurfacePngTest, AlphaLoadGivesTheAlphaChannelAsGrey)
{
    // Both flag values select the alpha channel. An alpha of 128 becomes a grey whose blend weight
    // is 16 of 31.
    for (unsigned flags : {0x102u, 0x2u}) {
        ASSERT_EQ(S_OK, Load(flags, WritePng(RgbaSquare())));
        EXPECT_EQ(0xFFFF, surface.Row(0)[0]);
        EXPECT_EQ(0xFFFF, surface.Row(0)[1]);
        EXPECT_EQ(GreyPixel(128), surface.Row(1)[0]);
        EXPECT_EQ(0, surface.Row(1)[1]);
        EXPECT_EQ(16u, PixelWeight(surface.Row(1)[0]));
    }
}

TEST_F(KitSurfacePngTest, ColourAndAlphaOfOneImageLoadInTurn)
{
    // Colours are not multiplied by alpha: blue at alpha 128 loads as full blue, because the mask
    // blit applies the weight later.
    const std::vector<uint8_t> bytes = WritePng(RgbaSquare());
    ASSERT_EQ(S_OK, Load(0x101, bytes));
    EXPECT_EQ(0xF800, surface.Row(0)[0]);
    EXPECT_EQ(0x001F, surface.Row(1)[0]);  // half transparent pixels keep their colour
    EXPECT_EQ(0xFFFF, surface.Row(1)[1]);  // and so do fully transparent ones, for alpha blends
    KitSurface alpha(&context);
    ASSERT_EQ(S_OK, alpha.LoadFromMemory(0x102, bytes.data(), bytes.size()));
    EXPECT_EQ(GreyPixel(128), alpha.Row(1)[0]);
}

TEST_F(KitSurfacePngTest, GreyImageLoadsAsGreyColourAndAsOpaqueAlpha)
{
    TestPng png;
    png.width = 2;
    png.colourType = PNG_COLOR_TYPE_GRAY;
    png.samples = {0, 200};
    ASSERT_EQ(S_OK, Load(0x100, WritePng(png)));
    EXPECT_EQ(0, surface.Row(0)[0]);
    EXPECT_EQ(GreyPixel(200), surface.Row(0)[1]);
    // An image without alpha counts as opaque everywhere, so even its black pixel gives full
    // weight.
    ASSERT_EQ(S_OK, Load(0x102, WritePng(png)));
    EXPECT_EQ(0xFFFF, surface.Row(0)[0]);
}

TEST_F(KitSurfacePngTest, PaletteSixteenBitAndLowDepthImagesDecodeToTheSameColours)
{
    TestPng palette;
    palette.width = 2;
    palette.colourType = PNG_COLOR_TYPE_PALETTE;
    palette.bitDepth = 4;
    palette.palette = {{255, 0, 0}, {0, 0, 255}};
    palette.transparency = {255, 0};
    // At four bits a pixel, one byte holds two pixels with the left one in the high half: 0x01 is
    // index 0 (red), then index 1 (blue). The second palette entry has alpha 0, which makes the
    // blue pixel transparent.
    palette.samples = {0x01};
    ASSERT_EQ(S_OK, Load(0x100, WritePng(palette)));
    EXPECT_EQ(0xF800, surface.Row(0)[0]);
    EXPECT_EQ(0x001F, surface.Row(0)[1]);
    ASSERT_TRUE(surface.HasColourKey());  // transparent through tRNS
    EXPECT_FALSE(surface.TransparentPixels()[0]);
    EXPECT_TRUE(surface.TransparentPixels()[1]);
    ASSERT_EQ(S_OK, Load(0x102, WritePng(palette)));
    EXPECT_EQ(0, surface.Row(0)[1]);

    TestPng deep;
    deep.width = 1;
    deep.bitDepth = 16;
    // Each sample takes two bytes here, so these six bytes are one pixel with full red, no green
    // and full blue.
    deep.samples = {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF};
    ASSERT_EQ(S_OK, Load(0x100, WritePng(deep)));
    EXPECT_EQ(0xF81F, surface.Row(0)[0]);

    TestPng bits;
    bits.width = 8;
    bits.colourType = PNG_COLOR_TYPE_GRAY;
    bits.bitDepth = 1;
    // At one bit a pixel the highest bit is the leftmost pixel: 0x80 is one white pixel followed
    // by seven black ones.
    bits.samples = {0x80};
    ASSERT_EQ(S_OK, Load(0x100, WritePng(bits)));
    EXPECT_EQ(0xFFFF, surface.Row(0)[0]);
    EXPECT_EQ(0, surface.Row(0)[1]);
}

TEST_F(KitSurfacePngTest, InterlacedImageDecodesLikeThePlainOne)
{
    TestPng png;
    // PNG interlacing works in 8x8 blocks. A side of 9 leaves a last block one pixel wide and
    // high, where some passes have no pixels at all.
    png.width = 9;
    png.height = 9;
    for (int i = 0; i < 81; ++i)
        for (int c = 0; c < 3; ++c)
            png.samples.push_back(static_cast<uint8_t>(i * 3 + c * 50));
    ASSERT_EQ(S_OK, Load(0x100, WritePng(png)));
    const auto plain = Picture(surface);
    png.interlaced = true;
    ASSERT_EQ(S_OK, Load(0x100, WritePng(png)));
    EXPECT_EQ(plain, Picture(surface));
}

TEST_F(KitSurfacePngTest, LoadBeforeTheDisplayIsOpenIsRefused)
{
    context.SetDisplayOpen(false);
    EXPECT_EQ(KIT_E_DISPLAY_NOT_READY, Load(0x100, WritePng(RgbaSquare())));
    EXPECT_EQ(0u, surface.GetWidth());
}

TEST_F(KitSurfacePngTest, DamagedImageLeavesTheSurfaceEmpty)
{
    std::vector<uint8_t> cut = WritePng(RgbaSquare());
    // The closing IEND chunk is 12 bytes long, so cutting 20 also takes 8 bytes from the chunk
    // before it.
    cut.resize(cut.size() - 20);
    EXPECT_TRUE(FAILED(Load(0x100, cut)));
    EXPECT_EQ(0u, surface.GetWidth());
    EXPECT_EQ(0u, surface.GetHeight());

    std::vector<uint8_t> corrupt = WritePng(RgbaSquare());
    // Byte 40 is the last letter of the type of the chunk after IHDR: 8 for the signature, 25 for
    // IHDR, 4 for the length and 3 letters. The chunk is then no longer recognised and its
    // checksum does not match.
    corrupt[40] ^= 0xFF;
    EXPECT_TRUE(FAILED(Load(0x100, corrupt)));
    EXPECT_EQ(0u, surface.GetWidth());

    const std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    EXPECT_TRUE(FAILED(Load(0x100, notPng)));
    EXPECT_EQ(0u, surface.GetWidth());
}

// A one-pixel RGB image whose header claims width x height; its CRC is made to match.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height)
{
    TestPng png;
    png.samples = {1, 2, 3};
    std::vector<uint8_t> bytes = WritePng(png);
    // The signature (8), IHDR's length and type (8), then width and height, big-endian.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12. It is stored right after them, at 12 + 17 = 29. Without this step the image would
    // fail for its checksum and not for its size.
    const uLong crc = crc32(0, bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return bytes;
}

// This is the highest use so far and never falls, so callers compare a reading before a load with
// one after it.
long PeakMemoryKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(KitSurfacePngTest, ImageLargerThanAnySurfaceIsRefusedBeforeItIsAllocated)
{
    // 69 bytes that claim 30000 x 30000 pixels: once 3.5 GB were allocated and cleared first.
    const std::vector<uint8_t> huge = PngClaiming(30000, 30000);
    const long before = PeakMemoryKb();
    EXPECT_EQ(KIT_E_BAD_IMAGE, Load(0x100, huge));
    // The header alone must be enough to refuse the image. At four bytes a pixel, 900 million
    // pixels would take 3.6 GB, far beyond the 256 MB allowed here.
    EXPECT_LT(PeakMemoryKb() - before, 256 * 1024);
    EXPECT_EQ(0u, surface.GetWidth());

    struct Case {
        int width, height;
        HRESULT expected;
    };
    // The limit holds for width and height separately and is inclusive: a side of exactly
    // LARGEST_PNG_SIDE loads, and one more is refused.
    for (const Case& c :
         {Case{LARGEST_PNG_SIDE, 1, S_OK}, Case{1, LARGEST_PNG_SIDE, S_OK},
          Case{LARGEST_PNG_SIDE + 1, 1, KIT_E_BAD_IMAGE}, Case{1, LARGEST_PNG_SIDE + 1, KIT_E_BAD_IMAGE}}) {
        TestPng png;
        png.width = c.width;
        png.height = c.height;
        // Widening the first factor makes the whole product a size_t, so it is not computed as an
        // int.
        png.samples.assign(static_cast<size_t>(c.width) * c.height * 3, 0x80);
        EXPECT_EQ(c.expected, Load(0x100, WritePng(png))) << c.width << " x " << c.height;
    }
}

TEST_F(KitSurfacePngTest, DamagedImagesFailWithoutPrintingAnything)
{
    std::vector<uint8_t> cut = WritePng(RgbaSquare());
    cut.resize(cut.size() - 20);
    std::vector<uint8_t> badCrc = WritePng(RgbaSquare());
    // Bytes 29 to 32 hold the checksum of IHDR, so this breaks the checksum and leaves the header
    // fields intact.
    badCrc[30] ^= 0x01;
    std::vector<uint8_t> badData = WritePng(RgbaSquare());
    // Counted from the end, IEND takes 12 bytes and the checksum before it 4. The changed byte is
    // thus the fourth from last in that chunk's data.
    badData[badData.size() - 20] ^= 0xFF;
    const std::vector<std::vector<uint8_t>> damaged = {cut, badCrc, badData, PngClaiming(0, 1)};
    // libpng prints its errors to standard error unless told otherwise. The capture starts after
    // the images are written, so only loading is judged.
    StandardErrorCapture capture;
    for (const std::vector<uint8_t>& png : damaged)
        EXPECT_TRUE(FAILED(Load(0x100, png)));
    EXPECT_EQ(capture.Text(), "");
}

// Adds a destination filled with 0x0841. The opaque pixels of the test image are white, so a pixel
// that still has the fill value was skipped by the blit.
struct KitSurfaceColourKeyTest : KitSurfacePngTest {
    KitSurface dest{&context};

    // A 4x4 image whose top-left quarter is transparent.
    void LoadCorneredImage()
    {
        TestPng png;
        png.width = 4;
        png.height = 4;
        png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool clear = x < 2 && y < 2;
                png.samples.insert(png.samples.end(), {255, 255, 255, static_cast<uint8_t>(clear ? 0 : 255)});
            }
        ASSERT_EQ(S_OK, Load(0x100, WritePng(png)));
        FillWith(&dest, 4, 4, 0x0841);
    }

    bool Kept(int x, int y) const { return dest.Row(y)[x] == 0x0841; }
};

TEST_F(KitSurfaceColourKeyTest, TransparentPixelsStayTransparentInACopy)
{
    LoadCorneredImage();
    // No flag is needed to skip transparent pixels; the key of the loaded image is enough.
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &surface, nullptr, 0, nullptr));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(x < 2 && y < 2, Kept(x, y)) << x << "," << y;
}

TEST_F(KitSurfaceColourKeyTest, TransparentPixelsStayTransparentWhenTurnedStretchedOrZoomed)
{
    LoadCorneredImage();
    KitBlitFx fx{};
    // 9000 hundredths of a degree is a quarter turn clockwise, which carries the clear corner from
    // the top left to the top right.
    fx.value[2] = 9000;
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &surface, nullptr, KIT_FX_ROTATE, &fx));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(x >= 2 && y < 2, Kept(x, y)) << x << "," << y;  // the corner turned to the top right

    // Doubling the size makes pixel (3, 3) come from source (1, 1), the last clear one, and (4, 4)
    // from source (2, 2), which is opaque.
    FillWith(&dest, 8, 8, 0x0841);
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &surface, nullptr, 0, nullptr));
    EXPECT_TRUE(Kept(3, 3));
    EXPECT_FALSE(Kept(4, 4));

    FillWith(&dest, 4, 4, 0x0841);
    // The block still holds the angle, but without KIT_FX_ROTATE it is not used. The clear corner
    // is back at the top left.
    fx.value[3] = 200;
    ASSERT_EQ(S_OK, dest.Blit(nullptr, &surface, nullptr, KIT_FX_ZOOM, &fx));
    EXPECT_TRUE(Kept(0, 0));
    EXPECT_FALSE(Kept(3, 3));
}

TEST_F(KitSurfaceColourKeyTest, OpaqueImageCopiesEveryPixel)
{
    TestPng png;
    png.width = 2;
    png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    // Only an alpha of exactly 0 makes a pixel transparent. An alpha of 1 does not, so this image
    // gets no key and its second pixel is drawn as solid black.
    png.samples = {255, 0, 255, 255, 0, 0, 0, 1};
    ASSERT_EQ(S_OK, Load(0x100, WritePng(png)));
    EXPECT_FALSE(surface.HasColourKey());
    FillWith(&dest, 2, 1, 0x0841);
    dest.Blit(nullptr, &surface, nullptr, 0, nullptr);
    EXPECT_EQ(0xF81F, dest.Row(0)[0]);
    EXPECT_EQ(0, dest.Row(0)[1]);  // nearly clear is not transparent
}

TEST_F(KitSurfaceColourKeyTest, AlphaBlendsOfAKeyedImageUseItsColoursAsTheyAre)
{
    LoadCorneredImage();
    KitSurface opaque(&context);
    FillWith(&opaque, 4, 4, 0xFFFF);
    // The mask alone decides here. Pixel (0, 0) is marked transparent in the image, yet it is
    // drawn white because its mask weight is full.
    ASSERT_EQ(S_OK, dest.BlitAlpha(nullptr, &surface, nullptr, &opaque, nullptr, 0, nullptr));
    EXPECT_EQ(0xFFFF, dest.Row(0)[0]);
}

TEST_F(KitSurfaceColourKeyTest, DrawingIntoAKeyedImageDropsItsKey)
{
    LoadCorneredImage();
    // The fill gives the clear corner real pixels. If the old key stayed, the copy below would
    // skip (0, 0) and leave 0x0841 there instead of red.
    surface.FillRect(nullptr, 0x0000FF, 0, nullptr);
    EXPECT_FALSE(surface.HasColourKey());
    dest.Blit(nullptr, &surface, nullptr, 0, nullptr);
    EXPECT_EQ(0xF800, dest.Row(0)[0]);
}

}  // namespace
