// What the plain sprites add to the kinds' common drawing: the two-file weights of the logos, the
// wave's columns, the picture's plain copy and loading one image over another.

#include "tests/view/SpriteFixture.h"

#include "view/Picture.h"
#include "view/Sprite.h"
#include "view/WaveSprite.h"

#include <utility>

namespace {

using SpriteTest = SpriteFixture;

TEST_F(SpriteTest, WithAnAlphaFileItsGreyLevelsWeighTheBlendNotItsAlphaChannel)
{
    Sprite sprite(&context);
    // The two files disagree on purpose: the grey levels of weights.png are white in columns 0 to
    // 2 and black after, while its alpha is 0 there and 255 after. Green on the left therefore
    // proves that the grey levels were used.
    sprite.Load(&archive, L"/green.png", L"/weights.png");
    sprite.SetPosition(2, 3);
    sprite.Draw(&dest);
    for (int y = 3; y < 3 + kPlainHeight; ++y)
        for (int x = 2; x < 2 + kPlainWidth; ++x)
            EXPECT_EQ(x - 2 < 3 ? kGreen : kBackground, At(x, y)) << x << "," << y;
    ExpectBackgroundOutside(2, 3, kPlainWidth, kPlainHeight);
}

TEST_F(SpriteTest, MissingAlphaFileLeavesTheSpriteEmpty)
{
    Sprite sprite(&context);
    // The image itself is good, so the empty sprite can only come from the missing alpha file.
    sprite.Load(&archive, L"/green.png", L"/missing.png");
    sprite.Draw(&dest);
    EXPECT_EQ(0, sprite.Width());
    ExpectUntouched();
}

TEST_F(SpriteTest, LoadingAgainReplacesTheImageAndItsSize)
{
    Sprite sprite(&context);
    // The 21 x 21 disc is larger than the 6 x 4 image that follows, so any remains of it would
    // show outside the smaller box.
    sprite.Load(&archive, L"/disc.png");
    sprite.Load(&archive, L"/plain.png");
    EXPECT_EQ(kPlainWidth, sprite.Width());
    EXPECT_EQ(kPlainHeight, sprite.Height());
    sprite.Draw(&dest);
    EXPECT_EQ(kRed, At(0, 0));
    // One column narrower than the image, because its last column is clear and must still show the
    // background.
    ExpectBackgroundOutside(0, 0, kPlainWidth - 1, kPlainHeight);
}

TEST_F(SpriteTest, WaveColumnsMoveBySineOfTheirPhaseTruncatedTowardZero)
{
    WaveSprite sprite(&context);
    sprite.Load(&archive, L"/green.png");
    sprite.SetPosition(4, 5);
    // Column i sits at 5 + sin((i + 1) / 6 * -3pi) * 7.5: columns 0 and 4 at -2.5, truncated
    // toward zero to -2; column 2 at 12.5.
    sprite.DrawWave(&dest, 1, -3.0f * 3.14159265f, 7.5f, 255);
    // Columns 1, 3 and 5 are left out: their sine is zero in theory, and a rounding error could
    // truncate 4.999 to 4 instead of 5. A top of -2 leaves only rows 0 and 1 visible.
    for (const auto& [column, top] : {std::pair{0, -2}, std::pair{2, 12}, std::pair{4, -2}}) {
        for (int y = 0; y < kDestHeight; ++y) {
            const bool inColumn = y >= top && y < top + kPlainHeight;
            EXPECT_EQ(inColumn ? kGreen : kBackground, At(4 + column, y)) << "column " << column << " row " << y;
        }
    }
}

TEST_F(SpriteTest, PictureCopiesEveryPixelAtItsPosition)
{
    Picture picture(&context);
    picture.Load(&archive, L"/turn.png");
    picture.SetPosition(3, 2);
    picture.Draw(&dest);
    // The marker sits in one corner only, so a mirrored or turned copy would fail too.
    for (int y = 0; y < kTurnSize; ++y)
        for (int x = 0; x < kTurnSize; ++x)
            EXPECT_EQ(x < 2 && y < 2 ? kGreen : kBlue, At(3 + x, 2 + y)) << x << "," << y;
    ExpectBackgroundOutside(3, 2, kTurnSize, kTurnSize);
}

TEST_F(SpriteTest, PictureOfAMissingMemberDrawsNothingAfterAGoodOne)
{
    Picture picture(&context);
    picture.Load(&archive, L"/turn.png");
    picture.Load(&archive, L"/missing.png");
    picture.Draw(&dest);
    ExpectUntouched();
}

}  // namespace
