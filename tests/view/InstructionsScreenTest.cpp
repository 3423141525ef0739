// The instructions screen: its tick box, offered before a new game only, and what it draws.

#include "view/InstructionsScreen.h"
#include "tests/view/ScreenFolder.h"

namespace {

// Each test gets its own screen and an empty tick box, taps it at chosen points, and checks both
// the answer of OnTap and the ticked flag. What is drawn is checked by comparing the back buffer
// with a snapshot, so the buffer is filled with a known colour before each draw.
class Instructions : public ScreenFolder {
protected:
    void SetUp() override
    {
        ScreenFolder::SetUp();
        screen = std::make_unique<InstructionsScreen>(&context);
        w = screen->tick->Width();
        h = screen->tick->Height();
        // Without images both sizes are 0, and the tap table below would shrink to the single
        // point (139, 0) and pass without testing a box. A fatal failure here keeps the test body
        // from running.
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
    }

    void Redraw()
    {
        backBuffer.FillRect(nullptr, 0, 0, nullptr);
        screen->Draw(&backBuffer);
    }

    // Whether the screen draws just the picture, and the box when withBox, over black.
    bool DrawsPictureAndBoxOnly(bool withBox)
    {
        Redraw();
        KitSurface drawn(&context);
        // The snapshot is taken before the fill, since the expected frame is then built by hand in
        // the same back buffer.
        Snapshot(&drawn);
        backBuffer.FillRect(nullptr, 0, 0, nullptr);
        screen->background->SetPosition(0, 0);
        screen->background->Draw(&backBuffer);
        if (withBox) {
            screen->box->SetPosition(19, 0);
            screen->box->Draw(&backBuffer);
        }
        return SamePixels(drawn, backBuffer);
    }

    std::unique_ptr<InstructionsScreen> screen;
    int w = 0;
    int h = 0;
};

TEST_F(Instructions, TheBoxTakesTapsOnTheTickAndOnePixelBeyond)
{
    screen->SetTickOffered(true);
    struct Tap {
        int x;
        int y;
        bool toggles;
    };
    // The far edges count as inside: columns 139 to 139 + w and rows 0 to h, one more each way
    // than the tick's own size.
    const Tap taps[] = {{139, 0, true},  {139 + w, h, true},  {139 + w / 2, h / 2, true},
                        {138, 0, false}, {139, h + 1, false}, {140 + w, 0, false},
                        {139, -1, false}};
    for (const Tap& tap : taps) {
        // The state carries over from tap to tap. The three hits leave the box ticked, so the
        // misses after them must keep it ticked.
        const bool before = screen->ticked;
        EXPECT_EQ(screen->OnTap(tap.x, tap.y), tap.toggles) << tap.x << ", " << tap.y;
        EXPECT_EQ(screen->ticked, tap.toggles ? !before : before) << tap.x << ", " << tap.y;
    }
}

TEST_F(Instructions, TwoTapsOnTheBoxLeaveItUnticked)
{
    screen->SetTickOffered(true);
    Redraw();
    KitSurface unticked(&context);
    Snapshot(&unticked);

    EXPECT_TRUE(screen->OnTap(140, 1));
    Redraw();
    EXPECT_FALSE(SamePixels(unticked, backBuffer));
    EXPECT_TRUE(screen->OnTap(140, 1));
    EXPECT_FALSE(screen->ticked);
    Redraw();
    EXPECT_TRUE(SamePixels(unticked, backBuffer));
}

TEST_F(Instructions, FromTheOptionsTheBoxIsNeitherOfferedNorDrawn)
{
    screen->SetTickOffered(true);
    screen->OnTap(140, 1);
    // Withdrawing the offer hides the tick and blocks taps, but the choice made before stays.
    screen->SetTickOffered(false);
    EXPECT_FALSE(screen->OnTap(140, 1));
    EXPECT_TRUE(screen->ticked);
    EXPECT_TRUE(DrawsPictureAndBoxOnly(false));
}

TEST_F(Instructions, UntickedTheScreenShowsThePictureAndTheBoxOnly)
{
    screen->SetTickOffered(true);
    EXPECT_TRUE(DrawsPictureAndBoxOnly(true));
}

TEST_F(Instructions, WithoutItsImagesTheTickTakesOnlyItsCorner)
{
    UseArchiveWithoutImages();
    // The fixture's screen already holds its images, so a second one is built after the archive is
    // swapped. Its tick is 0 by 0, which leaves only the point (139, 0).
    InstructionsScreen bare(&context);
    bare.SetTickOffered(true);
    EXPECT_FALSE(bare.OnTap(140, 0));
    EXPECT_FALSE(bare.OnTap(139, 1));
    EXPECT_TRUE(bare.OnTap(139, 0));
    // The fill is not black, so that even a black picture drawn over it would show.
    backBuffer.FillRect(nullptr, 0x00123456, 0, nullptr);
    KitSurface before(&context);
    Snapshot(&before);
    bare.Draw(&backBuffer);
    EXPECT_TRUE(SamePixels(before, backBuffer));
}

}  // namespace
