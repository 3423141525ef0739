// Menu: the options as the settings file holds them, the tick boxes, list arrows and volume sliders
// tapped, and a volume bar drawn.

#include "view/Menu.h"

#include "model/ElementCodes.h"
#include "view/SpriteDrawing.h"
#include "view/SpriteSurfaces.h"
#include "view/menu/MenuLayout.h"

#include <algorithm>
#include <cwchar>
#include <limits>

using namespace menu;

namespace {

// A slider's value for a volume; the settings file may hold any number, and what does not fit stays
// at the largest value. Below 0 there is no volume to keep: the settings file writes it as 0.
int SliderValue(int volume)
{
    return volume > std::numeric_limits<int>::max() - Menu::VOLUME_OFFSET ? std::numeric_limits<int>::max()
                                                                          : std::max(volume, 0) + Menu::VOLUME_OFFSET;
}

int VolumeWithin(int volume) { return std::clamp(volume, 0, Menu::VOLUME_MAX); }

// A slider: the bar starts 100 pixels right of the button and is 126 wide; taps count between 115
// and 205 pixels right of it.
constexpr int BAR_LEFT = 100;
constexpr int BAR_WIDTH = 126;
// Both bounds are exclusive, so taps land 116 to 204 pixels right of the button. SliderValueAt
// turns these into 12 and 82, the lowest and highest values a tap can set.
constexpr int SLIDER_ZONE_LEFT = 115;
constexpr int SLIDER_ZONE_RIGHT = 205;
constexpr double BAR_PIXELS_PER_UNIT = 1.26;

// The height comes from image A, so a slider without that image accepts no tap.
bool InSliderZone(const MenuButton& button, int x, int y)
{
    return button.x + SLIDER_ZONE_LEFT < x && x < button.x + SLIDER_ZONE_RIGHT && button.y < y &&
           y < button.y + HeightOf(button.imageA.get());
}

// Maps a tap to percent of the bar's width: 163 pixels right of the button is 63 along the bar,
// and 63 / 126 gives 50.
int SliderValueAt(const MenuButton& button, int x)
{
    const float along = static_cast<float>(x - (button.x + BAR_LEFT));
    // Divided as floats, since whole numbers would give 0 anywhere short of the bar's end; the
    // cast then drops the fraction.
    return static_cast<int>(along / static_cast<float>(BAR_WIDTH) * 100.0f);
}

}  // namespace

void Menu::SetOptions(int music, int sound, bool shadows, bool specialEffects)
{
    for (MenuButton& button : buttons) {
        if (button.id == BUTTON_MUSIC) {
            button.value = SliderValue(music);
            musicVolume = VolumeWithin(music);
        } else if (button.id == BUTTON_SOUND) {
            button.value = SliderValue(sound);
            soundVolume = VolumeWithin(sound);
        } else if (button.id == BUTTON_SHADOWS) {
            button.value = shadows ? 1 : 0;
        } else if (button.id == BUTTON_SPECIAL_EFFECTS) {
            button.value = specialEffects ? 1 : 0;
        }
    }
}

// Undoes the shift SetOptions applies, reading the buttons rather than musicVolume and
// soundVolume. A missing button counts as value 0.
void Menu::GetOptions(int* music, int* sound, bool* shadows, bool* specialEffects, WCHAR* name,
                      size_t nameCapacity) const
{
    auto valueOf = [this](int id) {
        const MenuButton* button = ButtonById(id);
        return button ? button->value : 0;
    };
    *music = valueOf(BUTTON_MUSIC) - VOLUME_OFFSET;
    *sound = valueOf(BUTTON_SOUND) - VOLUME_OFFSET;
    *shadows = valueOf(BUTTON_SHADOWS) > 0;
    *specialEffects = valueOf(BUTTON_SPECIAL_EFFECTS) > 0;
    // The name is optional, and the four settings are already written by now. The zero check also
    // keeps nameCapacity - 1 from wrapping around.
    if (!name || nameCapacity == 0)
        return;
    std::wcsncpy(name, playerName, nameCapacity - 1);
    // wcsncpy adds no terminator when the name fills the space: with a capacity of 4, "ANNA" is
    // stored as "ANN".
    name[nameCapacity - 1] = L'\0';
}

// Returns true with the button's id in result once a setting takes the tap; otherwise result is
// left untouched.
bool Menu::TapSettingButton(int x, int y, int* result)
{
    // Signed on purpose: with few players the subtraction below goes negative, which would wrap to
    // a huge number in size_t.
    const int playerCount = static_cast<int>(players.records.size());
    for (MenuButton& button : buttons) {
        if (button.page != page)
            continue;
        if (HitsShape(button, x, y) &&
            (button.kind == BUTTON_TOGGLE || button.kind == BUTTON_LIST_UP || button.kind == BUTTON_LIST_DOWN)) {
            if (button.kind == BUTTON_TOGGLE) {
                // Any value other than 1 turns into 1.
                button.value = button.value == 1 ? 0 : 1;
            } else if (button.kind == BUTTON_LIST_UP) {
                if (listOffset > 0)
                    --listOffset;
            } else if (listOffset <= playerCount - (SHOWN_PLAYER_ROWS + 1)) {
                // The offset stops at playerCount - SHOWN_PLAYER_ROWS, which leaves the last row
                // filled. With two players more than rows it goes 0, 1, 2 and stays; with no
                // surplus it never moves down.
                ++listOffset;
            }
            *result = button.id;
            return true;
        }
        if (button.kind == BUTTON_SLIDER && InSliderZone(button, x, y)) {
            button.value = SliderValueAt(button, x);
            // Positions below VOLUME_OFFSET all give volume 0, while the button keeps the position
            // itself.
            const int volume = std::max(0, button.value - VOLUME_OFFSET);
            if (button.id == BUTTON_MUSIC)
                musicVolume = volume;
            else if (button.id == BUTTON_SOUND)
                soundVolume = volume;
            *result = button.id;
            return true;
        }
    }
    // False lets OnTap try the same tap on the page's other buttons.
    return false;
}

void Menu::DrawSlider(KitSurface* dest, int x, int y, int value)
{
    // Not clipped: a filled part wider than the bar image draws nothing of that part. A value past
    // the loudest volume's draws as that one's.
    const int shown = std::clamp(value, 0, VOLUME_MAX + VOLUME_OFFSET);
    const int filled = static_cast<int>(BAR_PIXELS_PER_UNIT * shown);
    const int left = x + BAR_LEFT;
    const int fullHeight = SurfaceHeight(*sliderFull);
    const RECT fullDest{left, y, left + filled, y + fullHeight};
    const RECT fullSource{0, 0, filled, fullHeight};
    dest->BlitAlpha(&fullDest, sliderFull.get(), &fullSource, sliderFullAlpha.get(), &fullSource, 0, nullptr);
    const int emptyHeight = SurfaceHeight(*sliderEmpty);
    const RECT emptyDest{left + filled, y, left + BAR_WIDTH, y + emptyHeight};
    const RECT emptySource{filled, 0, BAR_WIDTH, emptyHeight};
    dest->BlitAlpha(&emptyDest, sliderEmpty.get(), &emptySource, sliderEmptyAlpha.get(), &emptySource, 0, nullptr);
    DrawSpriteAt(dest, sliderPointer.get(), left + filled - sliderPointer->Width() / 2, y - SLIDER_BAR_DROP);
}
