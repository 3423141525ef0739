// The frame lists of the animations: the frame selected is the one drawn, an index outside the list
// keeps the frame shown, and an animation frees each of its surfaces once, by the frame that owns it.

#include "tests/view/SpriteFixture.h"

#include "view/BallAnimation.h"
#include "view/SpriteAnimation.h"

#include <memory>

namespace {

class AnimationFramesTest : public SpriteFixture, public ::testing::WithParamInterface<int> {
protected:
    // Frame 0 green, frame 1 red (with its clear last column), frame 2 green.
    void AddFrames(SpriteAnimation* animation)
    {
        for (const wchar_t* path : {L"/green.png", L"/plain.png", L"/green.png"})
            animation->AddFrame(&archive, path);
    }
    void AddFrames(BallAnimation* marble)
    {
        marble->LoadMask(&archive, L"/plain.png");
        for (const wchar_t* path : {L"/green.png", L"/plain.png", L"/green.png"})
            marble->AddFrame(&archive, path);
    }

    void ExpectRedFrameAt(int left, int top)
    {
        for (int x = 0; x < kPlainWidth - 1; ++x)
            EXPECT_EQ(kRed, At(left + x, top + 1)) << x;
        ExpectBackgroundOutside(left, top, kPlainWidth - 1, kPlainHeight);
    }

    template <class Animation>
    void ExpectIndexOutsideKeepsTheFrame(int index)
    {
        Animation animation(&context);
        AddFrames(&animation);
        animation.SetFrame(1);
        animation.SetFrame(index);
        animation.SetPosition(3, 7);
        animation.Draw(&dest);
        ExpectRedFrameAt(3, 7);
        EXPECT_EQ(1, animation.CurrentFrame());
    }
};

TEST_F(AnimationFramesTest, SpriteAnimationDrawsNothingBeforeAFrameIsSelected)
{
    SpriteAnimation animation(&context);
    AddFrames(&animation);
    animation.Draw(&dest);
    ExpectUntouched();
}

TEST_F(AnimationFramesTest, BallAnimationDrawsNothingBeforeAFrameIsSelected)
{
    BallAnimation marble(&context);
    AddFrames(&marble);
    marble.Draw(&dest);
    marble.SetAngle(45);
    marble.Draw(&dest);
    ExpectUntouched();
}

TEST_F(AnimationFramesTest, SpriteAnimationDrawsTheSelectedFrameAtItsOwnPosition)
{
    SpriteAnimation animation(&context);
    AddFrames(&animation);
    animation.SetFrame(1);
    animation.SetPosition(3, 7);
    animation.Draw(&dest);
    ExpectRedFrameAt(3, 7);
    EXPECT_EQ(1, animation.CurrentFrame());
}

TEST_P(AnimationFramesTest, SpriteAnimationIndexOutsideTheListKeepsTheFrameShown)
{
    ExpectIndexOutsideKeepsTheFrame<SpriteAnimation>(GetParam());
}

TEST_P(AnimationFramesTest, BallAnimationIndexOutsideTheListKeepsTheFrameShown)
{
    ExpectIndexOutsideKeepsTheFrame<BallAnimation>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(IndicesOutsideTheList, AnimationFramesTest, ::testing::Values(-1, 3, 25, 1 << 30),
                         [](const auto& info) {
                             return info.param < 0 ? "m" + std::to_string(-info.param) : std::to_string(info.param);
                         });

TEST_F(AnimationFramesTest, IndexIntoAnEmptyListDrawsNothing)
{
    SpriteAnimation animation(&context);
    BallAnimation marble(&context);
    animation.SetFrame(0);
    marble.SetFrame(0);
    animation.Draw(&dest);
    marble.Draw(&dest);
    ExpectUntouched();
}

// A surface freed twice brings the count of surfaces below where it was, one left behind keeps
// it above; the sanitizer build also sees either in the memory itself.
TEST_F(AnimationFramesTest, DestroyingAnimationsWithAFrameShownFreesEachSurfaceOnce)
{
    const long before = KitSurface::Live();
    for (int shown = 0; shown < 3; ++shown) {
        auto animation = std::make_unique<SpriteAnimation>(&context);
        AddFrames(animation.get());
        animation->SetFrame(shown);
        animation->Draw(&dest);
        EXPECT_GT(KitSurface::Live(), before);
        animation.reset();
        EXPECT_EQ(KitSurface::Live(), before) << "sprite animation showing frame " << shown;

        auto marble = std::make_unique<BallAnimation>(&context);
        AddFrames(marble.get());
        marble->SetAngle(90 * shown);
        marble->SetFrame(shown);
        marble->Draw(&dest);
        EXPECT_GT(KitSurface::Live(), before);
        marble.reset();
        EXPECT_EQ(KitSurface::Live(), before) << "marble showing frame " << shown;
    }
    {
        SpriteAnimation neverShown(&context);
        AddFrames(&neverShown);
    }
    EXPECT_EQ(KitSurface::Live(), before) << "an animation never shown";
}

}  // namespace
