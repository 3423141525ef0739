/*
 * Checks how the settings travel between a Settings object and config.dat. Three sources of values
 * have to be told apart: the constructor's volumes of 80, the defaults of 50 that Load sets when
 * it cannot open the file, and the values read from the file. A key that is absent or has no
 * usable value leaves the setting as it was. Save puts the volumes and switches into the object as
 * well as the file, but its name argument goes to the file alone, so actualName keeps what it had.
 */
#include "store/Settings.h"

#include "tests/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

using SettingsTest = DataFolder;

// The name stands fourth here but last in the lines Save writes; Load accepts the keys in either
// order.
const char* const DEFAULT_FILE =
    "music=\t50\nsound=\t50\ninstructions=\t1\nactual_name=\tEMPTY\nshadow=\t1\nspecfx=\t1\n";

void ExpectSettings(const Settings& settings, int music, int sound, bool instructions, bool shadows, bool effects,
                    const WCHAR* name)
{
    EXPECT_EQ(settings.musicVolume, music);
    EXPECT_EQ(settings.soundVolume, sound);
    EXPECT_EQ(settings.showInstructions, instructions);
    EXPECT_EQ(settings.shadows, shadows);
    EXPECT_EQ(settings.specialEffects, effects);
    EXPECT_STREQ(settings.actualName, name);
}

TEST_F(SettingsTest, ConstructorValues) { ExpectSettings(Settings(), 80, 80, true, true, true, L""); }

TEST_F(SettingsTest, MissingFileIsCreatedWithTheDefaults)
{
    Settings settings;
    settings.Load();
    EXPECT_EQ(ReadResource("config.dat"), DEFAULT_FILE);
    // The file just created says EMPTY while the object's name is empty; the word reaches
    // actualName only when a later Load reads the file, as below.
    ExpectSettings(settings, 50, 50, true, true, true, L"");

    Settings again;
    again.Load();
    EXPECT_STREQ(again.actualName, L"EMPTY");
}

TEST_F(SettingsTest, DefaultsAreSetWhenTheFileCannotBeCreated)
{
    // This remove deletes a directory only if it is empty, which holds here because no file has
    // been written yet.
    std::filesystem::remove(folder_ / "Resources");
    Settings settings;
    settings.Load();
    ExpectSettings(settings, 50, 50, true, true, true, L"");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "Resources"));
}

TEST_F(SettingsTest, SaveWritesItsLinesAndLoadReadsThemBack)
{
    Settings settings;
    settings.Save(150, -5, false, true, false, L"bob");
    EXPECT_EQ(ReadResource("config.dat"),
              "music=\t150\nsound=\t0\ninstructions=\t0\nshadow=\t1\nspecfx=\t0\nactual_name=\tbob\n");
    // The object keeps -5 although the file got 0, so the two differ until the file is loaded
    // again. A volume of 150 is not cut in either place.
    ExpectSettings(settings, 150, -5, false, true, false, L"");

    Settings loaded;
    loaded.Load();
    ExpectSettings(loaded, 150, 0, false, true, false, L"bob");
}

TEST_F(SettingsTest, EmptyNameIsSavedAsEmptyAndReadBackAsThatWord)
{
    Settings settings;
    // Save writes the word EMPTY for an empty name, so that the key has a value, and Load does not
    // turn it back into an empty string.
    settings.Save(10, 20, true, true, true, L"");
    Settings loaded;
    loaded.Load();
    EXPECT_STREQ(loaded.actualName, L"EMPTY");
}

TEST_F(SettingsTest, SaveKeepsTheValuesWhenTheFileCannotBeWritten)
{
    std::filesystem::remove(folder_ / "Resources");
    Settings settings;
    settings.Save(30, 40, false, false, false, L"ann");
    // The values are taken over whether or not the write succeeds, so a failed save still holds
    // for the running program.
    ExpectSettings(settings, 30, 40, false, false, false, L"");
}

TEST_F(SettingsTest, FileThatCannotBeReadIsNotReplacedByTheDefaults)
{
    // Any failed open wrote the default file, so the current player's name was lost.
    const std::string file = "music=\t30\nactual_name=\tann\n";
    WriteResource("config.dat", file);
    std::filesystem::permissions(Resource("config.dat"), std::filesystem::perms::none);
    std::string whyNot;
    const int result = RunUnprivileged(
        [] {
            Settings settings;
            settings.Load();
            // Volumes of 50 show that Load set the defaults; 80 would mean that it had left the
            // constructor's values alone.
            const bool defaults = settings.musicVolume == 50 && settings.soundVolume == 50 &&
                                  settings.showInstructions && settings.actualName[0] == L'\0';
            return defaults ? 0 : 1;
        },
        &whyNot);
    if (result < 0)
        GTEST_SKIP() << whyNot;
    EXPECT_EQ(result, 0);
    // Checked before the permissions are changed below: a file put in place of the old one would
    // be likely to have another mode.
    EXPECT_EQ(ResourceMode("config.dat"), std::filesystem::perms::none);
    std::filesystem::permissions(Resource("config.dat"), std::filesystem::perms::owner_read);
    EXPECT_EQ(ReadResource("config.dat"), file);
}

TEST_F(SettingsTest, ReadOnlyFileKeepsItsLinesAndSaveKeepsTheValuesInMemory)
{
    const std::string file = "music=\t30\nactual_name=\tann\n";
    WriteResource("config.dat", file);
    std::filesystem::permissions(Resource("config.dat"), std::filesystem::perms::owner_read);
    std::string whyNot;
    const int result = RunUnprivileged(
        [] {
            Settings settings;
            settings.Load();
            settings.Save(70, 60, false, false, true, L"bob");
            // Music at 70 comes from Save, while the name is still ann from Load, because Save
            // does not store bob in the object.
            return settings.musicVolume == 70 && std::wcscmp(settings.actualName, L"ann") == 0 ? 0 : 1;
        },
        &whyNot);
    if (result < 0)
        GTEST_SKIP() << whyNot;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadResource("config.dat"), file);
}

// Has no fields for shadows and effects, since no case sets those keys and the test expects both
// to stay true.
struct SettingsFileCase {
    const char* description;
    const char* file;
    int music;
    int sound;
    bool instructions;
    const WCHAR* name;
};

std::ostream& operator<<(std::ostream& out, const SettingsFileCase& c) { return out << c.description; }

class SettingsFileTest : public DataFolder, public ::testing::WithParamInterface<SettingsFileCase> {};

TEST_P(SettingsFileTest, LoadReadsWhatItCanAndLeavesTheRest)
{
    const SettingsFileCase& c = GetParam();
    WriteResource("config.dat", c.file);
    Settings settings;
    settings.Load();
    ExpectSettings(settings, c.music, c.sound, c.instructions, true, true, c.name);
    // Load must not tidy up a file it could open: bad or unknown lines stay as they are.
    EXPECT_EQ(ReadResource("config.dat"), c.file);
}

// The empty file gives 80 and not 50, because it was opened and simply set nothing. A number has
// to be valid as a whole, so 12abc leaves 80 and is not read as 12. The over-long word that starts
// with music= must be taken as one unknown key; if it were cut into pieces, the 10 after it could
// end up as the music volume.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsFileTest,
    ::testing::Values(
        SettingsFileCase{"only a sound line", "sound=\t20\n", 80, 20, true, L""},
        SettingsFileCase{"negative volume reads as 0", "music=\t-5\n", 0, 80, true, L""},
        SettingsFileCase{"large volume kept", "music=\t150\n", 150, 80, true, L""},
        SettingsFileCase{"keys in any order, last wins", "sound=\t1\nmusic=\t2\nsound=\t3\ninstructions=\t0\n", 2, 3,
                         false, L""},
        SettingsFileCase{"word for a number leaves the value", "music=\tloud\nsound=\t20\n", 80, 20, true, L""},
        SettingsFileCase{"number with trailing letters", "music=\t12abc\n", 80, 80, true, L""},
        SettingsFileCase{"number out of range", "music=\t99999999999\n", 80, 80, true, L""},
        SettingsFileCase{"missing value does not hide the next key", "music=\nsound=\t20\n", 80, 20, true, L""},
        SettingsFileCase{"unknown keys skipped", "colour=\tblue\nsound=\t7\n", 80, 7, true, L""},
        SettingsFileCase{"over-long key token is one token",
                         "music=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\t10\nsound=\t6\n",
                         80, 6, true, L""},
        SettingsFileCase{"over-long name cut to eight", "actual_name=\tabcdefghijkl\n", 80, 80, true, L"abcdefgh"},
        SettingsFileCase{"eight-character name", "actual_name=\tabcdefgh\n", 80, 80, true, L"abcdefgh"},
        SettingsFileCase{"binary junk", "\x01\xff\xfe\x80 music=\t9 \xc3\n", 9, 80, true, L""},
        SettingsFileCase{"ends after a key", "music=\t30\nsound=", 30, 80, true, L""},
        SettingsFileCase{"ends after the name key", "music=\t30\nactual_name=", 30, 80, true, L""},
        SettingsFileCase{"last value without line feed", "instructions=\t0", 80, 80, false, L""},
        SettingsFileCase{"empty file", "", 80, 80, true, L""}));

// Shadows and effects are fields here because the cases put those keys after the empty value, with
// 0, to prove that the following line is still read. Sound has none: it is 80 in every case.
struct EmptyValueCase {
    const char* description;
    const char* file;
    int music;
    bool instructions;
    bool shadows;
    bool effects;
    const WCHAR* name;
};

std::ostream& operator<<(std::ostream& out, const EmptyValueCase& c) { return out << c.description; }

class SettingsEmptyValueTest : public DataFolder, public ::testing::WithParamInterface<EmptyValueCase> {};

TEST_P(SettingsEmptyValueTest, KeyWithNoValueLeavesItsSettingAndTheNextLineIsReadAsItsOwn)
{
    // The value was taken from the next line, so its key was read as a name and its setting lost.
    const EmptyValueCase& c = GetParam();
    WriteResource("config.dat", c.file);
    Settings settings;
    settings.Load();
    ExpectSettings(settings, c.music, 80, c.instructions, c.shadows, c.effects, c.name);
}

// A value counts only if it stands on its key's own line. In music= followed by a line with 20,
// music stays 80, the 20 is passed over as an unknown key, and shadow is still read as 0. Blanks,
// tabs and the CR of a CR LF ending are not a value either. An empty actual_name does not erase a
// name read earlier, so ann remains.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsEmptyValueTest,
    ::testing::Values(EmptyValueCase{"no name, in the order of the default file",
                                     "music=\t50\nsound=\t80\ninstructions=\t1\nactual_name=\nshadow=\t0\nspecfx=\t0\n",
                                     50, true, false, false, L""},
                      EmptyValueCase{"no name, white space before the line feed", "actual_name= \t \nshadow=\t0\n", 80,
                                     true, false, true, L""},
                      EmptyValueCase{"no name, lines ended by CR LF", "actual_name=\r\nspecfx=\t0\r\n", 80, true, true,
                                     false, L""},
                      EmptyValueCase{"no name leaves an earlier name", "actual_name=\tann\nactual_name=\nshadow=\t0\n",
                                     80, true, false, true, L"ann"},
                      EmptyValueCase{"a number on the next line is no volume", "music=\n20\nshadow=\t0\n", 80, true,
                                     false, true, L""},
                      EmptyValueCase{"a number on the next line is no switch", "instructions=\n0\nspecfx=\t0\n", 80,
                                     true, true, false, L""},
                      EmptyValueCase{"a name on the next line is no name", "actual_name=\nann\nshadow=\t0\n", 80, true,
                                     false, true, L""}));

}  // namespace
