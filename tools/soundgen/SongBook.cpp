/*
 * Synthesises six instruments as samples and combines them with text note lists to build the
 * tracker modules of a game: one song and one jingle for each jingle event. The song's sections
 * name chords, from which the bass and arpeggio are generated, while the jingles spell out all
 * their voices. Both routes meet in BuildPattern, which fills one 64-row, four-channel pattern,
 * and speed and panning commands then go into effect slots still empty. Instruments must be added
 * to a module before its patterns, because the notes carry the numbers AddSample returned.
 */
#include "SongBook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "NoteTrack.h"
#include "SampleBuffer.h"
#include "TableNames.h"
#include "app/SoundEventTable.h"
#include "model/SoundCues.h"

#include <cwchar>
#include <stdexcept>

namespace {

// A sample tuned so that note C-2 sounds middle C: the player plays C-2 at this rate.
constexpr int kBaseRate = 8287;
// In hertz. A tone drawn at this pitch and at kBaseRate sounds as middle C when a note list says
// C-2.
constexpr double kMiddleC = 261.63;

// Channels: 0 lead, 1 bass, 2 arpeggio, 3 drums.
enum Channel { kLead, kBass, kArp, kDrums };

// The numbers AddSample returned for one module. Another module needs a Kit of its own.
struct Kit {
    int lead, bass, pluck, kick, snare, hat;
};

// The jingles sound a little louder than the music they break into.
constexpr double kMusicGain = 0.8;
// At this gain the loudest instrument, the kick with volume 56, reaches 63 of the 64 a module
// sample allows. Above about 1.15 it would hit the cap while the others kept growing, and the
// balance would shift.
constexpr double kJingleGain = 1.12;
// Each channel sits half-way to its side rather than wholly on it: left, right, right, left.
constexpr int kHalfLeft = 0x40;
// Panning runs from 0x00 at the left to 0xFF at the right, so 0x40 and 0xC0 lie equally far from
// the centre, 0x80.
constexpr int kHalfRight = 0xC0;
// Indexed by Channel: lead and drums go left, bass and arpeggio right. A change in the enum's
// order must be matched here.
constexpr int kChannelPans[kModChannels] = {kHalfLeft, kHalfRight, kHalfRight, kHalfLeft};

// Takes the signal by value, so levelling it leaves the caller's buffer alone. Loudness between
// instruments is set by volume times gain, after the levelling.
ModSample Instrument(const std::string& name, SampleBuffer signal, int volume, double gain)
{
    signal.Normalise(0.95);
    ModSample s;
    s.name = name;
    s.data = signal.ToPcm8();
    s.data.insert(s.data.begin(), 2, 0);  // the customary silent lead-in of a one-shot sample
    // Rounded to the nearest step and capped at 64, the format's maximum. The bass at 52 becomes
    // 42 with the music's gain (41.6) and 58 with the jingles' (58.24).
    s.volume = std::min(64, static_cast<int>(std::lround(volume * gain)));
    return s;
}

// Each block layers its tones or noise in a buffer of its own and stores the sample number in the
// kit. Pitches are chosen for playback at C-2, except for the hat.
Kit AddInstruments(ModuleWriter& module, double gain)
{
    Kit kit{};
    {
        SampleBuffer s(kBaseRate, 0.9);
        Tone body;
        body.length = 0.9;
        body.fromHz = body.toHz = kMiddleC;
        body.amplitude = 0.5;
        body.wave = Wave::Saw;
        body.attack = 0.01;
        body.decay = 2.2;
        body.vibratoHz = 5.0;
        body.vibratoDepth = 0.006;
        s.Add(body);
        // The copy keeps the body's length, attack and vibrato, so both layers waver together. The
        // square wave sits an octave higher and dies away sooner, which leaves the end of a long
        // note softer.
        Tone edge = body;
        edge.wave = Wave::Square;
        edge.fromHz = edge.toHz = kMiddleC * 2.0;
        edge.amplitude = 0.15;
        edge.decay = 4.0;
        s.Add(edge);
        kit.lead = module.AddSample(Instrument("lead", s, 40, gain));
    }
    {
        SampleBuffer s(kBaseRate, 1.0);
        Tone body;
        body.length = 1.0;
        // Half of middle C, so the bass sounds an octave below the lead for the same note name:
        // C-2 gives about 131 Hz.
        body.fromHz = body.toHz = kMiddleC / 2.0;
        body.amplitude = 0.6;
        body.wave = Wave::Triangle;
        body.attack = 0.004;
        body.decay = 2.0;
        s.Add(body);
        Tone growl = body;
        growl.wave = Wave::Saw;
        growl.amplitude = 0.2;
        growl.decay = 5.0;
        s.Add(growl);
        kit.bass = module.AddSample(Instrument("bass", s, 52, gain));
    }
    {
        SampleBuffer s(kBaseRate, 0.45);
        Tone pluck;
        pluck.length = 0.45;
        pluck.fromHz = pluck.toHz = kMiddleC;
        pluck.amplitude = 0.6;
        pluck.wave = Wave::Triangle;
        pluck.attack = 0.002;
        pluck.decay = 7.0;
        s.Add(pluck);
        Tone bell = pluck;
        bell.wave = Wave::Sine;
        // Three times the fundamental, an octave and a fifth above it. Its faster decay confines
        // the bell to the start of the note.
        bell.fromHz = bell.toHz = kMiddleC * 3.0;
        bell.amplitude = 0.2;
        bell.decay = 12.0;
        s.Add(bell);
        kit.pluck = module.AddSample(Instrument("pluck", s, 24, gain));
    }
    {
        SampleBuffer s(kBaseRate, 0.3);
        Tone thump;
        thump.length = 0.3;
        // The fall from 160 to 42 Hz holds for playback at C-2. Any other note would scale both
        // ends and change the length as well.
        thump.fromHz = 160.0;
        thump.toHz = 42.0;
        thump.amplitude = 1.0;
        thump.attack = 0.001;
        thump.decay = 10.0;
        s.Add(thump);
        kit.kick = module.AddSample(Instrument("kick", s, 56, gain));
    }
    {
        SampleBuffer s(kBaseRate, 0.22);
        NoiseBurst rattle;
        rattle.length = 0.22;
        rattle.amplitude = 0.8;
        rattle.smoothing = 0.3;
        rattle.decay = 16.0;
        rattle.seed = 7;
        s.Add(rattle);
        Tone skin;
        // A short pitched knock under the noise. It lasts 0.12 s of the buffer's 0.22 s, so the
        // tail is noise alone.
        skin.length = 0.12;
        skin.fromHz = 220.0;
        skin.toHz = 160.0;
        skin.amplitude = 0.6;
        skin.decay = 25.0;
        s.Add(skin);
        kit.snare = module.AddSample(Instrument("snare", s, 40, gain));
    }
    {
        // Drawn at twice the rate: the hat plays an octave up, at C-3.
        SampleBuffer s(kBaseRate * 2, 0.06);
        NoiseBurst tick;
        tick.length = 0.06;
        tick.amplitude = 0.8;
        tick.smoothing = 0.2;
        tick.decay = 60.0;
        tick.highPass = true;
        tick.seed = 9;
        s.Add(tick);
        kit.hat = module.AddSample(Instrument("hat", s, 22, gain));
    }
    return kit;
}

// Maps the letters of the drum lists to a sample and the period it is played at. Case matters: K
// and S are capitals, h is small. The hat's C-3 must stay paired with its doubled drawing rate, or
// it would sound at the wrong pitch and length.
std::map<char, Drum> DrumKit(const Kit& kit)
{
    return {{'K', {kit.kick, NoteTrack::Period("C-2")}},
            {'S', {kit.snare, NoteTrack::Period("C-2")}},
            {'h', {kit.hat, NoteTrack::Period("C-3")}}};
}

// Chords of the in-game music: a bass root and three tones for the arpeggio.
struct Chord {
    const char* root;
    const char* tones[3];
};

// Built on the first call and kept for the whole run, so the returned reference stays valid.
// Callers look names up with at(), so a chord missing here throws std::out_of_range instead of
// yielding an empty note.
const std::map<std::string, Chord>& Chords()
{
    static const std::map<std::string, Chord> chords = {
        {"Am", {"A-1", {"A-2", "C-3", "E-3"}}}, {"F", {"F-1", {"F-2", "A-2", "C-3"}}},
        {"C", {"C-2", {"G-2", "C-3", "E-3"}}},  {"G", {"G-1", {"G-2", "B-2", "D-3"}}},
        {"Dm", {"D-2", {"D-2", "F-2", "A-2"}}}, {"Em", {"E-1", {"E-2", "G-2", "B-2"}}},
        {"E", {"E-1", {"E-2", "G#2", "B-2"}}},
    };
    return chords;
}

// Splits at any run of white space, so doubled or trailing blanks give no empty words.
std::vector<std::string> Split(const std::string& names)
{
    std::vector<std::string> words;
    std::istringstream in(names);
    std::string w;
    while (in >> w)
        words.push_back(w);
    return words;
}

// Sixteen rows of bass per chord: root, root, root again on the off-beat.
std::string BassLine(const std::string& chordNames)
{
    std::string list;
    for (const std::string& name : Split(chordNames)) {
        // The lengths 6 + 2 + 4 + 2 + 2 make 16 rows, with notes starting on rows 0, 6, 8, 12 and
        // 14 of the chord. Four chords therefore fill a pattern of 64 rows.
        const std::string root = Chords().at(name).root;
        list += root + "/6 " + root + "/2 " + root + "/4 " + root + "/2 " + root + "/2 ";
    }
    return list;
}

// Chord tones climbing and falling, one every two rows.
std::string Arpeggio(const std::string& chordNames)
{
    // Indices into a chord's three tones. Eight steps of two rows make 16 rows, as in BassLine:
    // "Am" gives A-2 C-3 E-3 C-3 twice over. Changing the number of steps or their length would
    // pull the arpeggio away from the bass.
    static const int kOrder[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    std::string list;
    for (const std::string& name : Split(chordNames))
        for (int step : kOrder)
            list += std::string(Chords().at(name).tones[step]) + "/2 ";
    return list;
}

// The text after each slash is a length in rows, and those of a melody or drum list add up to 64.
// Melodies are laid out so that every 16 rows fall under one chord.
struct Section {
    const char* chords;  // four chords, sixteen rows each
    const char* melody;  // 64 rows
    const char* drums;   // 64 rows
};

// The blank that ends the first literal matters: adjacent literals are joined, and without it
// "h/1" and "K/2" would run together. The melodies split over two lines depend on the same blank.
// The four S/1 at the end are a fill on rows 60 to 63.
constexpr const char* kBeat = "K/2 h/2 S/2 h/2 K/2 K/2 S/2 h/2 K/2 h/2 S/2 h/2 K/2 K/2 S/2 h/1 h/1 "
                              "K/2 h/2 S/2 h/2 K/2 K/2 S/2 h/2 K/2 h/2 S/2 h/2 K/2 h/2 S/1 S/1 S/1 S/1";
// Kick and hat alternate, and the snare enters only on rows 58, 60 and 62 to lead into the next
// pattern.
constexpr const char* kLightBeat = "K/4 h/4 K/4 h/4 K/4 h/4 K/4 h/2 h/2 K/4 h/4 K/4 h/4 K/4 h/4 K/2 S/2 S/2 S/2";

// The lead rests for all 64 rows, so the intro is bass, arpeggio and light drums.
const Section kIntro = {"Am F C G", "-/64", kLightBeat};
const Section kThemeA1 = {"Am F C G",
                          "E-3/4 C-3/2 D-3/2 E-3/4 A-2/4 F-3/4 E-3/2 D-3/2 C-3/6 A-2/2 "
                          "G-2/4 C-3/2 E-3/2 G-3/6 E-3/2 D-3/4 B-2/2 C-3/2 D-3/8",
                          kBeat};
const Section kThemeA2 = {"Am F C G",
                          "E-3/2 E-3/2 A-3/4 G-3/2 E-3/2 C-3/4 D-3/2 C-3/2 A-2/4 C-3/4 F-3/4 "
                          "E-3/4 G-3/4 E-3/2 D-3/2 C-3/4 B-2/4 D-3/4 G-2/8",
                          kBeat};
const Section kThemeB1 = {"F G Em Am",
                          "A-2/4 C-3/4 F-3/4 E-3/4 D-3/4 B-2/4 G-2/4 B-2/4 "
                          "E-3/6 G-3/2 B-3/4 G-3/4 A-3/8 E-3/4 C-3/4",
                          kBeat};
const Section kThemeB2 = {"Dm Am F E",
                          "D-3/4 F-3/4 A-3/4 F-3/4 E-3/4 C-3/4 A-2/8 "
                          "C-3/4 F-3/4 A-3/4 G-3/4 G#3/6 F-3/2 E-3/4 B-2/4",
                          kBeat};
const Section kOutro = {"Am F G Am", "E-3/4 C-3/4 A-2/8 A-2/4 C-3/4 F-3/8 D-3/4 B-2/4 G-2/8 A-2/16",
                        "K/4 h/4 S/4 h/4 K/4 h/4 S/4 h/4 K/4 h/4 S/2 S/2 S/2 S/2 K/16"};

// The four channels of one pattern as note lists.
struct Voices {
    std::string lead, bass, arp, drums;
};

ModPattern BuildPattern(const Kit& kit, const Voices& voices)
{
    // Starts from an all-zero pattern, since SetPanning and SetSpeed recognise a free slot by
    // effect and parameter both being zero.
    ModPattern pattern{};
    NoteTrack::Place(pattern, kLead, NoteTrack::Notes(voices.lead, kit.lead));
    NoteTrack::Place(pattern, kBass, NoteTrack::Notes(voices.bass, kit.bass));
    NoteTrack::Place(pattern, kArp, NoteTrack::Notes(voices.arp, kit.pluck));
    NoteTrack::Place(pattern, kDrums, NoteTrack::Drums(voices.drums, DrumKit(kit)));
    return pattern;
}

// The panning command (8xx) goes on each channel's first free effect of the pattern.
void SetPanning(ModPattern& pattern)
{
    for (int channel = 0; channel < kModChannels; ++channel) {
        for (int row = 0; row < kModRows; ++row) {
            ModNote& n = pattern[row * kModChannels + channel];
            // Effect 0 with parameter 0 does nothing in a module, so overwriting it loses no
            // command. A channel without such a slot gets no panning command.
            if (n.effect == 0 && n.param == 0) {
                n.effect = 0x8;
                n.param = kChannelPans[channel];
                break;
            }
        }
    }
}

int AddSection(ModuleWriter& module, const Kit& kit, const Section& section)
{
    ModPattern pattern =
        BuildPattern(kit, {section.melody, BassLine(section.chords), Arpeggio(section.chords), section.drums});
    SetPanning(pattern);
    return module.AddPattern(pattern);
}

// The speed command (ticks per row) goes on the first free effect of the first row.
void SetSpeed(ModPattern& pattern, int ticksPerRow)
{
    // Row 0 occupies the first kModChannels entries, so the channel number alone is the index. If
    // all of them hold an effect, the pattern is left unchanged.
    for (int channel = 0; channel < kModChannels; ++channel) {
        ModNote& n = pattern[channel];
        if (n.effect == 0 && n.param == 0) {
            n.effect = 0xF;
            n.param = ticksPerRow;
            return;
        }
    }
}

ModuleWriter InGameMusic()
{
    ModuleWriter module("Quoralith");
    const Kit kit = AddInstruments(module, kMusicGain);
    // Sections are added once and repeated through the order list, so six patterns serve twelve
    // positions. No speed command is set: the format's default of 6 ticks of 20 ms gives 64 x 6 x
    // 0.02 = 7.68 s a pattern.
    const int intro = AddSection(module, kit, kIntro);
    const int a1 = AddSection(module, kit, kThemeA1);
    const int a2 = AddSection(module, kit, kThemeA2);
    const int b1 = AddSection(module, kit, kThemeB1);
    const int b2 = AddSection(module, kit, kThemeB2);
    const int outro = AddSection(module, kit, kOutro);
    // Twelve patterns of 7.68 s: about a minute and a half, then the song ends.
    module.SetOrder({intro, a1, a2, a1, a2, b1, b2, a1, a2, b1, b2, outro});
    return module;
}

// Unlike a Section, it gives bass and arpeggio as note lists, so their rhythm is free. The lengths
// in each of the four lists must be counted by hand to 64 rows.
struct Jingle {
    const char* title;
    const char* lead;
    const char* bass;
    const char* arp;
    const char* drums;
};

ModuleWriter JingleModule(const Jingle& jingle)
{
    ModuleWriter module(jingle.title);
    const Kit kit = AddInstruments(module, kJingleGain);
    ModPattern pattern = BuildPattern(kit, {jingle.lead, jingle.bass, jingle.arp, jingle.drums});
    // Four ticks a row: 64 rows last about five seconds.
    SetSpeed(pattern, 4);
    SetPanning(pattern);
    module.SetOrder({module.AddPattern(pattern)});
    return module;
}

// Lead and bass end after 40 rows, about 3.2 s at 80 ms a row. The closing rests fill the pattern
// up to 64.
const Jingle kLevelComplete = {"Level complete", "C-2/2 E-2/2 G-2/2 C-3/6 G-2/2 C-3/2 E-3/4 D-3/2 E-3/2 G-3/16 -/24",
                               "C-1/8 G-1/8 C-2/8 C-1/16 -/24",
                               "C-2/2 E-2/2 G-2/2 C-3/2 E-2/2 G-2/2 C-3/2 E-3/2 G-2/2 C-3/2 E-3/2 G-3/2 -/40",
                               "K/2 h/2 S/2 h/2 K/2 h/2 S/2 S/1 S/1 K/4 -/4 S/1 S/1 S/1 S/1 K/8 -/28"};

const Jingle kGameOver = {"Level failed", "E-3/4 D#3/4 D-3/4 C#3/4 C-3/8 B-2/4 G#2/4 A-2/16 -/16",
                          "A-1/16 F-1/16 E-1/8 A-1/8 -/16",
                          "A-2/4 C-3/4 E-3/4 C-3/4 F-2/4 A-2/4 C-3/4 A-2/4 E-2/4 G#2/4 B-2/4 -/4 A-2/16",
                          "K/4 -/4 S/4 -/4 K/4 -/4 S/4 -/4 K/4 -/4 S/2 S/2 K/8 -/12"};

// The jingle of each jingle cue of the sound table.
const Jingle& JingleFor(const WCHAR* cue)
{
    // Compares the text, not the pointers, so a cue matches wherever its string is stored. The cue
    // must not be null.
    if (std::wcscmp(cue, CUE_LEVEL_WON) == 0)
        return kLevelComplete;
    if (std::wcscmp(cue, CUE_LEVEL_LOST) == 0)
        return kGameOver;
    // A jingle event added to the sound table without a jingle here stops Build with the cue's
    // name in the message, and no song list is returned.
    throw std::runtime_error("no jingle is made for the cue " + Narrow(cue));
}

}  // namespace

// The music comes first, then the jingles in the order of the event table. An event's key picks
// the notes, and its module gives the file name, without the leading slash.
std::vector<Song> SongBook::Build()
{
    std::vector<Song> songs;
    songs.push_back({StagingName(IN_GAME_MUSIC), InGameMusic()});
    for (const JingleEvent& event : JingleEvents())
        songs.push_back({StagingName(event.module), JingleModule(JingleFor(event.key))});
    return songs;
}
