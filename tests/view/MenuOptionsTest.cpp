// The options page: the volume sliders, the tick boxes, and the options handed to the settings.

#include "store/PlayerList.h"
#include "tests/view/MenuScreen.h"

#include <limits>
#include <ostream>
#include <string>

namespace {

// The page is set directly and then drawn until framesDrawn is 6, since sliders and tick boxes
// ignore taps before that. A slider keeps its volume plus 15, so SetUp leaves the values at 65 and
// 95.
class OptionsPage : public MenuScreen {
protected:
    void SetUp() override
    {
        MenuScreen::SetUp();
        menu->SetOptions(50, 80, true, false);
        menu->page = MENU_OPTIONS;
        Settle(*menu, &backBuffer);
    }

    // A tap dx pixels right of a slider button's left edge, in the middle of its height.
    int TapSlider(int id, int dx)
    {
        const MenuButton& slider = *menu->ButtonById(id);
        return menu->OnTap(slider.x + dx, slider.y + slider.imageA->Height() / 2);
    }

    struct Options {
        int music;
        int sound;
        bool shadows;
        bool specialEffects;
    };

    // The name is not looked at here, but GetOptions needs a buffer for it: 8 characters and the
    // terminating null.
    Options Get() const
    {
        Options o{};
        WCHAR name[9];
        menu->GetOptions(&o.music, &o.sound, &o.shadows, &o.specialEffects, name);
        return o;
    }
};

// The numbers follow the drawing scale of 1.26 pixels a step, counted from dx 100. For dx 150, 50
// / 1.26 is 39.7, cut to the value 39; the volume is 15 less, 24, and does not go below 0.
struct SliderCase {
    int dx;
    int value;
    int volume;
};

class SliderTap : public OptionsPage, public ::testing::WithParamInterface<std::tuple<int, SliderCase>> {};

TEST_P(SliderTap, SetsTheValueAndTheVolume)
{
    const int id = std::get<0>(GetParam());
    const SliderCase& c = std::get<1>(GetParam());
    EXPECT_EQ(TapSlider(id, c.dx), id);
    EXPECT_EQ(menu->ButtonById(id)->value, c.value);
    EXPECT_EQ(id == BUTTON_MUSIC ? menu->musicVolume : menu->soundVolume, c.volume);
    const Options o = Get();
    // What is handed out is not raised to 0 as the volume is: value 12 gives -3 here beside a
    // volume of 0.
    EXPECT_EQ(id == BUTTON_MUSIC ? o.music : o.sound, c.value - 15);
}

// The reachable volumes are 0 to 67; the first three pixels keep a value below 15 in the button.
INSTANTIATE_TEST_SUITE_P(BothSliders, SliderTap,
                         ::testing::Combine(::testing::Values(BUTTON_MUSIC, BUTTON_SOUND),
                                            ::testing::Values(SliderCase{116, 12, 0}, SliderCase{118, 14, 0},
                                                              SliderCase{119, 15, 0}, SliderCase{150, 39, 24},
                                                              SliderCase{204, 82, 67})));

TEST_F(OptionsPage, TheSliderZoneEdgesChangeNothing)
{
    // The zone lies strictly between these two: 116 and 204, a pixel further in, are taken by the
    // cases above.
    for (int dx : {115, 205}) {
        EXPECT_EQ(TapSlider(BUTTON_MUSIC, dx), 0) << dx;
        EXPECT_EQ(TapSlider(BUTTON_SOUND, dx), 0) << dx;
    }
    EXPECT_EQ(menu->ButtonById(BUTTON_MUSIC)->value, 65);
    EXPECT_EQ(menu->ButtonById(BUTTON_SOUND)->value, 95);
    EXPECT_EQ(menu->musicVolume, 50);
    EXPECT_EQ(menu->soundVolume, 80);
}

TEST_F(OptionsPage, ATapAtTheLeftEndHandsOnAVolumeBelowZero)
{
    TapSlider(BUTTON_SOUND, 116);
    EXPECT_EQ(Get().sound, -3);
    EXPECT_EQ(menu->soundVolume, 0);
}

TEST_F(OptionsPage, MovingTheStylusDoesNotMoveASlider)
{
    const MenuButton& music = *menu->ButtonById(BUTTON_MUSIC);
    TapSlider(BUTTON_MUSIC, 150);
    // Moves come in halved coordinates, so this is a point 190 pixels right of the slider's edge.
    // A tap there would set 71, so an unchanged 39 shows that the move was ignored.
    EXPECT_EQ(menu->OnPointerMove((music.x + 190) / 2, (music.y + 10) / 2), 0);
    EXPECT_EQ(menu->OnPointerUp(), 0);
    EXPECT_EQ(music.value, 39);
}

TEST_F(OptionsPage, TickBoxesToggleAndAreHandedOn)
{
    EXPECT_EQ(TapButton(*menu, BUTTON_SHADOWS), BUTTON_SHADOWS);
    EXPECT_EQ(TapButton(*menu, BUTTON_SPECIAL_EFFECTS), BUTTON_SPECIAL_EFFECTS);
    Options o = Get();
    EXPECT_FALSE(o.shadows);
    EXPECT_TRUE(o.specialEffects);
    EXPECT_EQ(TapButton(*menu, BUTTON_SHADOWS), BUTTON_SHADOWS);
    o = Get();
    EXPECT_TRUE(o.shadows);
    EXPECT_TRUE(o.specialEffects);
}

TEST_F(OptionsPage, TheOptionsSetAtStartUpAreHandedBackUnchanged)
{
    const Options o = Get();
    EXPECT_EQ(o.music, 50);
    EXPECT_EQ(o.sound, 80);
    EXPECT_TRUE(o.shadows);
    EXPECT_FALSE(o.specialEffects);
    EXPECT_EQ(menu->musicVolume, 50);
    EXPECT_EQ(menu->soundVolume, 80);
}

TEST_F(OptionsPage, LeavingTheOptionsReturnsTheSaveCode)
{
    TapSlider(BUTTON_MUSIC, 150);
    EXPECT_EQ(TapButton(*menu, BUTTON_OPTIONS_BACK), BUTTON_OPTIONS_BACK);
    EXPECT_EQ(menu->page, MENU_MAIN);
    // The page is put back without calling SetOptions, so 39 is the value the button itself kept.
    menu->page = MENU_OPTIONS;
    EXPECT_EQ(menu->ButtonById(BUTTON_MUSIC)->value, 39);
}

TEST_F(OptionsPage, BeforeTheSixthFrameSlidersAndTickBoxesDoNotReact)
{
    // SetUp has already settled its menu; a new one counts its frames from 0 again. The loop taps
    // with 0 to 4 frames drawn, and the last tap comes after the sixth.
    RebuildMenu();
    menu->SetOptions(50, 80, true, false);
    menu->page = MENU_OPTIONS;
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(TapSlider(BUTTON_MUSIC, 150), 0);
        EXPECT_EQ(TapButton(*menu, BUTTON_SHADOWS), 0);
        menu->Update(&backBuffer);
    }
    EXPECT_EQ(menu->musicVolume, 50);
    EXPECT_TRUE(Get().shadows);
    menu->Update(&backBuffer);
    EXPECT_EQ(TapSlider(BUTTON_MUSIC, 150), BUTTON_MUSIC);
}

// A volume the settings file may hold beyond what the options take: the volume it is used as, and
// what the options hand back to be written, which keeps a large one (as far as a slider's value
// holds it) and writes a negative one as 0.
struct OutOfRangeCase {
    int volume;
    int usedAs;
    int handedBack;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* out) { *out << "volume " << c.volume; }

class VolumeOutOfRange : public MenuScreen, public ::testing::WithParamInterface<OutOfRangeCase> {
protected:
    // The options page of a menu made afresh with both volumes, after the frames it takes to settle.
    void DrawOptionsWith(int volume, KitSurface* frame)
    {
        // A fresh menu each time starts the animations over, so two frames taken after the same
        // number of draws should differ only through the volume.
        RebuildMenu();
        menu->SetOptions(volume, volume, true, true);
        menu->page = MENU_OPTIONS;
        DrawFrames(6);
        Snapshot(frame);
    }
};

TEST_P(VolumeOutOfRange, ShowsAsTheNearestVolumeAndIsHandedBackAsItCame)
{
    const OutOfRangeCase& c = GetParam();
    KitSurface nearest(&context);
    KitSurface given(&context);
    DrawOptionsWith(c.usedAs, &nearest);
    // The given volume is drawn last, because the checks below read the menu it leaves behind.
    DrawOptionsWith(c.volume, &given);

    EXPECT_TRUE(SamePixels(given, nearest));
    EXPECT_EQ(menu->musicVolume, c.usedAs);
    EXPECT_EQ(menu->soundVolume, c.usedAs);
    int music = 0;
    int sound = 0;
    bool shadows = false;
    bool effects = false;
    WCHAR name[9];
    menu->GetOptions(&music, &sound, &shadows, &effects, name);
    EXPECT_EQ(music, c.handedBack);
    EXPECT_EQ(sound, c.handedBack);
}

// A slider's value is the volume plus 15, which the largest int has no room for: the value stops
// at the largest int, and 15 less comes back.
INSTANTIATE_TEST_SUITE_P(Volumes, VolumeOutOfRange,
                         ::testing::Values(OutOfRangeCase{101, 100, 101}, OutOfRangeCase{1000, 100, 1000},
                                           OutOfRangeCase{std::numeric_limits<int>::max(), 100,
                                                          std::numeric_limits<int>::max() - 15},
                                           OutOfRangeCase{-1, 0, 0}, OutOfRangeCase{-5, 0, 0},
                                           OutOfRangeCase{std::numeric_limits<int>::min(), 0, 0}));

TEST_F(OptionsPage, TheNameIsCutToTheBufferItIsHandedInto)
{
    const std::wstring longName(255, L'W');
    // Stored before the rebuild, so that the new menu lists the player in row 0. Player rows take
    // a tap before any frame is drawn, unlike the sliders.
    PlayerList().StorePlayer(longName.c_str(), 0, 1, 3, 0);
    RebuildMenu();
    menu->page = MENU_CONTINUE;
    ASSERT_EQ(menu->OnTap(PlayerRow(0).x, PlayerRow(0).y), MENU_RESULT_CONTINUE);
    ASSERT_EQ(std::wstring(menu->playerName), longName);

    // The array behind the name catches an overrun: both members have the same element type, so
    // after[0] follows name[8] directly, and a write just past the ninth element would replace a
    // '#'.
    struct {
        WCHAR name[9];
        WCHAR after[8];
    } out;
    std::fill(std::begin(out.after), std::end(out.after), L'#');
    int music, sound;
    bool shadows, effects;
    menu->GetOptions(&music, &sound, &shadows, &effects, out.name);
    EXPECT_EQ(std::wstring(out.name), std::wstring(8, L'W'));
    for (WCHAR c : out.after)
        EXPECT_EQ(c, L'#');
}

}  // namespace
