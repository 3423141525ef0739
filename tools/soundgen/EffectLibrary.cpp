/*
 * Synthesises the game's sound effects by layering tones, noise bursts and vowels in a buffer,
 * with one recipe function per kind of sound. Build walks the sound table's events, finds the
 * recipe for each cue by its text, and skips a file that an earlier event has already made. A
 * recipe settles the timbre, the balance between its layers and the pan; the final ending and
 * loudness are applied afterwards, alike for all effects. Noise seeds are fixed numbers, so a
 * recipe gives the same signal each time.
 */
#include "EffectLibrary.h"

#include "LoudnessMatch.h"
#include "TableNames.h"
#include "app/SoundEventTable.h"
#include "model/SoundCues.h"

#include <cwchar>
#include <stdexcept>

namespace {

// A recipe's sound, before it is named, ended and levelled.
struct Voice {
    SampleBuffer signal;
    double pan;  // -1 left .. 1 right
};

constexpr int kRate = EffectLibrary::kRate;
// Every effect is as loud as the others, the answers to a tap a little louder; each ends in a tail.
constexpr double kEffectLufs = -15.0;
constexpr double kTapAnswerLufs = -14.0;
// The time EndWithTail takes to fall by 60 dB, not a length of silence added after the sound.
constexpr double kTailSeconds = 0.09;

// Three clicks with a pitched tick each, 50 ms apart. The last tick starts at 0.10 s and lasts
// 0.12 s, so it ends at 0.22 s, inside the 0.25 s buffer; more or wider steps need a longer one.
Voice RotateArrows()
{
    SampleBuffer s(kRate, 0.25);
    for (int i = 0; i < 3; ++i) {
        const double at = 0.05 * i;
        NoiseBurst click;
        click.start = at;
        click.length = 0.03;
        click.amplitude = 0.35;
        click.smoothing = 0.8;
        click.decay = 120.0;
        // A different seed for each click, as the same seed would repeat the very same noise three
        // times.
        click.seed = 11 + i;
        s.Add(click);
        Tone tick;
        tick.start = at;
        tick.length = 0.12;
        // The ticks start at 1100, 1200 and 1300 Hz but all glide to 900, so each falls further
        // than the one before.
        tick.fromHz = 1100.0 + 100.0 * i;
        tick.toHz = 900.0;
        tick.amplitude = 0.5;
        tick.wave = Wave::Triangle;
        tick.decay = 22.0;
        s.Add(tick);
    }
    // Overlapping layers add up, so the peak is only known once all are mixed. This sets it to a
    // known height; Build matches the loudness later.
    s.Normalise(0.7);
    return {s, 0.0};
}

Voice GemCollected()
{
    SampleBuffer s(kRate, 0.5);
    const double notes[] = {1318.5, 1760.0, 2217.5, 2637.0};
    for (int i = 0; i < 4; ++i) {
        Tone bell;
        bell.start = 0.055 * i;
        // Shortened by its own delay so that all four bells end with the buffer: the last starts
        // at 0.165 s and lasts 0.335 s.
        bell.length = 0.5 - 0.055 * i;
        bell.fromHz = bell.toHz = notes[i];
        bell.amplitude = 0.5;
        bell.decay = 9.0;
        s.Add(bell);
        Tone shimmer = bell;
        // Slightly off the exact octave, which makes the overtone beat against nearby pitches: for
        // 1318.5 Hz it lies at about 2650 Hz, next to the fourth bell's 2637.
        shimmer.fromHz = shimmer.toHz = notes[i] * 2.01;
        shimmer.amplitude = 0.15;
        shimmer.decay = 16.0;
        s.Add(shimmer);
    }
    s.Normalise(0.75);
    return {s, 0.0};
}

// One recipe serves both ends of a teleport: 220 to 1800 Hz rises for going in, and the same
// pitches swapped fall for coming out.
Voice TeleportSweep(double fromHz, double toHz)
{
    SampleBuffer s(kRate, 0.42);
    Tone sweep;
    sweep.length = 0.42;
    sweep.fromHz = fromHz;
    sweep.toHz = toHz;
    sweep.amplitude = 0.5;
    sweep.wave = Wave::Triangle;
    sweep.attack = 0.02;
    sweep.decay = 3.0;
    sweep.vibratoHz = 28.0;
    sweep.vibratoDepth = 0.06;
    s.Add(sweep);
    Tone echo = sweep;
    // Scaling both ends by the same factor keeps the echo a fifth above the sweep all the way, for
    // example 330 to 2700 Hz over 220 to 1800.
    echo.fromHz *= 1.5;
    echo.toHz *= 1.5;
    echo.amplitude = 0.2;
    echo.wave = Wave::Sine;
    s.Add(echo);
    NoiseBurst air;
    air.length = 0.42;
    air.amplitude = 0.15;
    air.smoothing = 0.9;
    air.decay = 4.0;
    air.seed = 21;
    s.Add(air);
    s.Normalise(0.7);
    return {s, 0.0};
}

Voice Painting()
{
    SampleBuffer s(kRate, 0.3);
    NoiseBurst splash;
    splash.length = 0.3;
    splash.amplitude = 0.8;
    splash.smoothing = 0.75;
    // The smoothing moves from 0.75 to 0.97 during the burst, so the splash starts bright and ends
    // dull.
    splash.smoothingEnd = 0.97;
    splash.decay = 10.0;
    splash.seed = 31;
    s.Add(splash);
    Tone blob;
    blob.length = 0.25;
    blob.fromHz = 300.0;
    blob.toHz = 900.0;
    blob.amplitude = 0.4;
    blob.decay = 8.0;
    blob.vibratoHz = 18.0;
    blob.vibratoDepth = 0.1;
    s.Add(blob);
    s.Normalise(0.7);
    return {s, 0.0};
}

Voice Bouncer()
{
    SampleBuffer s(kRate, 0.45);
    Tone boing;
    boing.length = 0.45;
    boing.fromHz = 320.0;
    boing.toHz = 160.0;
    boing.amplitude = 0.6;
    boing.wave = Wave::Sine;
    boing.decay = 6.0;
    boing.vibratoHz = 14.0;
    boing.vibratoDepth = 0.18;
    s.Add(boing);
    Tone twang = boing;
    twang.wave = Wave::Triangle;
    // The copy keeps the length, decay and vibrato, so the twang bends in step with the boing, one
    // octave higher.
    twang.fromHz *= 2.0;
    twang.toHz *= 2.0;
    twang.amplitude = 0.2;
    s.Add(twang);
    s.Normalise(0.75);
    return {s, 0.0};
}

Voice Bomb()
{
    SampleBuffer s(kRate, 0.7);
    NoiseBurst blast;
    blast.length = 0.7;
    blast.amplitude = 1.0;
    blast.smoothing = 0.85;
    blast.smoothingEnd = 0.99;
    blast.decay = 4.5;
    blast.seed = 41;
    s.Add(blast);
    // The noise carries the crack and this falling low tone the weight; it stops at 0.5 s and
    // leaves the last 0.2 s to the darkened noise.
    Tone thump;
    thump.length = 0.5;
    thump.fromHz = 110.0;
    thump.toHz = 38.0;
    thump.amplitude = 0.9;
    thump.decay = 6.0;
    s.Add(thump);
    s.Normalise(0.9);
    return {s, 0.0};
}

Voice ColorGate()
{
    SampleBuffer s(kRate, 0.2);
    Tone buzz;
    buzz.length = 0.2;
    buzz.fromHz = 440.0;
    buzz.toHz = 470.0;
    buzz.amplitude = 0.35;
    buzz.wave = Wave::Square;
    buzz.attack = 0.003;
    buzz.decay = 9.0;
    buzz.tremoloHz = 50.0;
    s.Add(buzz);
    Tone hum = buzz;
    hum.fromHz = hum.toHz = 220.0;
    hum.wave = Wave::Sine;
    hum.amplitude = 0.4;
    // The copy would otherwise wobble with the buzz; without tremolo it stays as a steady tone
    // under it.
    hum.tremoloHz = 0.0;
    s.Add(hum);
    s.Normalise(0.6);
    return {s, 0.0};
}

// Two sung vowels in a row, the second higher, make a voice-like call without words. golden
// lengthens it from 0.75 to 1 second and adds a chime of four bells.
Voice Announcement(double fromHz, double toHz, bool golden)
{
    const double length = golden ? 1.0 : 0.75;
    SampleBuffer s(kRate, length);
    Vowel first;
    first.length = length * 0.45;
    first.fromHz = fromHz;
    first.toHz = fromHz * 1.06;
    first.formant1 = 750.0;
    first.formant2 = 1150.0;
    first.decay = 1.5;
    s.Add(first);
    Vowel second = first;
    // Starts before the first vowel ends, so the two run together without a gap: in the golden
    // call the first lasts until 0.45 s and the second runs from 0.4 s to the end at 1.0 s.
    second.start = length * 0.4;
    second.length = length * 0.6;
    // Steps up from where the first vowel stopped: from 330 Hz that one climbs to about 350, and
    // this one goes from about 370 to toHz.
    second.fromHz = fromHz * 1.12;
    second.toHz = toHz;
    second.formant1 = 650.0;
    second.formant2 = 1900.0;
    second.decay = 2.5;
    s.Add(second);
    if (golden) {
        const double chime[] = {1568.0, 1975.5, 2349.3, 3136.0};
        for (int i = 0; i < 4; ++i) {
            Tone bell;
            bell.start = 0.35 + 0.07 * i;
            // Each bell rings to the end of the buffer. The last starts at 0.56 s, which leaves it
            // 0.44 s of the golden second.
            bell.length = length - bell.start;
            bell.fromHz = bell.toHz = chime[i];
            bell.amplitude = 0.22;
            bell.decay = 5.0;
            s.Add(bell);
        }
    }
    s.Normalise(0.8);
    return {s, 0.0};
}

Voice BallCollision()
{
    SampleBuffer s(kRate, 0.12);
    NoiseBurst knock;
    knock.length = 0.05;
    knock.amplitude = 0.6;
    knock.smoothing = 0.85;
    knock.decay = 90.0;
    knock.seed = 51;
    s.Add(knock);
    Tone glass;
    glass.length = 0.12;
    glass.fromHz = glass.toHz = 1760.0;
    glass.amplitude = 0.5;
    glass.decay = 30.0;
    // A tenth of the default attack, for the hard onset of a knock; body inherits it through the
    // copy.
    glass.attack = 0.0005;
    s.Add(glass);
    Tone body = glass;
    body.fromHz = body.toHz = 880.0;
    body.amplitude = 0.35;
    s.Add(body);
    s.Normalise(0.6);
    return {s, 0.0};
}

Voice ShootOut()
{
    SampleBuffer s(kRate, 0.18);
    Tone pop;
    pop.length = 0.18;
    pop.fromHz = 500.0;
    pop.toHz = 1400.0;
    pop.amplitude = 0.6;
    pop.decay = 14.0;
    pop.wave = Wave::Triangle;
    s.Add(pop);
    NoiseBurst puff;
    puff.length = 0.06;
    puff.amplitude = 0.5;
    puff.smoothing = 0.7;
    puff.decay = 50.0;
    puff.seed = 61;
    s.Add(puff);
    s.Normalise(0.7);
    return {s, 0.0};
}

// The pitch, seed and pan tell the kinds of disc apart. hz moves the whirr and the click together:
// 240 gives a whirr from 240 to 300 Hz and a click at 960. The pan is only handed on, as the
// buffer is mono.
Voice DiscRotating(double hz, uint32_t seed, double pan)
{
    SampleBuffer s(kRate, 0.26);
    NoiseBurst grind;
    grind.length = 0.26;
    grind.amplitude = 0.4;
    grind.smoothing = 0.93;
    grind.decay = 3.0;
    grind.seed = seed;
    s.Add(grind);
    Tone whirr;
    whirr.length = 0.26;
    whirr.fromHz = hz;
    whirr.toHz = hz * 1.25;
    whirr.amplitude = 0.35;
    whirr.wave = Wave::Saw;
    whirr.attack = 0.015;
    whirr.decay = 3.0;
    s.Add(whirr);
    Tone click;
    click.length = 0.04;
    click.fromHz = click.toHz = hz * 4.0;
    click.amplitude = 0.3;
    click.decay = 60.0;
    s.Add(click);
    s.Normalise(0.6);
    return {s, pan};
}

Voice Gravitron()
{
    SampleBuffer s(kRate, 0.7);
    Tone suck;
    suck.length = 0.7;
    suck.fromHz = 420.0;
    suck.toHz = 55.0;
    suck.amplitude = 0.7;
    suck.wave = Wave::Saw;
    suck.attack = 0.01;
    suck.decay = 2.5;
    suck.vibratoHz = 9.0;
    suck.vibratoDepth = 0.08;
    suck.tremoloHz = 12.0;
    s.Add(suck);
    Tone sub = suck;
    sub.wave = Wave::Sine;
    // The sub follows the same glide an octave lower, from 210 to 27.5 Hz, and drops the tremolo
    // so that the low end does not pulse.
    sub.fromHz *= 0.5;
    sub.toHz *= 0.5;
    sub.tremoloHz = 0.0;
    sub.amplitude = 0.5;
    s.Add(sub);
    s.Normalise(0.8);
    return {s, 0.0};
}

Voice Trapdoor()
{
    SampleBuffer s(kRate, 0.55);
    Tone creak;
    creak.length = 0.12;
    creak.fromHz = 180.0;
    creak.toHz = 240.0;
    creak.amplitude = 0.4;
    creak.wave = Wave::Saw;
    creak.tremoloHz = 70.0;
    s.Add(creak);
    Tone fall;
    // Begins while the creak still sounds, which lasts until 0.12 s, and ends at 0.55 s together
    // with the thud, so the parts join without a gap.
    fall.start = 0.08;
    fall.length = 0.47;
    fall.fromHz = 900.0;
    fall.toHz = 120.0;
    fall.amplitude = 0.5;
    fall.wave = Wave::Triangle;
    fall.decay = 3.0;
    s.Add(fall);
    NoiseBurst thud;
    thud.start = 0.45;
    thud.length = 0.1;
    thud.amplitude = 0.4;
    thud.smoothing = 0.95;
    thud.decay = 30.0;
    thud.seed = 71;
    s.Add(thud);
    s.Normalise(0.75);
    return {s, 0.0};
}

// The answers to a tap: a disc turned, an arrow turned, a marble shot out.
bool AnswersATap(const WCHAR* cue)
{
    // Cues are compared by their text, so it does not matter whether two equal names share an
    // address. A new cue that answers a tap must be listed here to get the louder target.
    for (const WCHAR* tap : {CUE_DISC_TURN_3, CUE_DISC_TURN_4, CUE_ARROW_TURN, CUE_SHOT_OUT})
        if (std::wcscmp(cue, tap) == 0)
            return true;
    return false;
}

struct Recipe {
    const WCHAR* cue;
    // A plain function pointer, so a lambda in the table must capture nothing; variants put their
    // numbers in the call inside it.
    Voice (*make)();
};

// What each cue of the sound table sounds like. Cues that share a file have the same recipe; the
// first of them makes it.
const Recipe RECIPES[] = {
    {CUE_ARROW_TURN, RotateArrows},
    {CUE_GEM_HIT, GemCollected},
    {CUE_TELEPORT_IN, [] { return TeleportSweep(220.0, 1800.0); }},
    {CUE_TELEPORT_OUT, [] { return TeleportSweep(1800.0, 220.0); }},
    {CUE_PAINTING, Painting},
    {CUE_SPRING, Bouncer},
    {CUE_BOMB, Bomb},
    {CUE_COLOUR_GATE, ColorGate},
    {CUE_DISC_ON, [] { return Announcement(330.0, 392.0, false); }},
    {CUE_DISC_OK, [] { return Announcement(330.0, 392.0, false); }},
    {CUE_DISC_ON_TO_OK, [] { return Announcement(440.0, 659.3, true); }},
    {CUE_MARBLES_COLLIDE, BallCollision},
    {CUE_SHOT_OUT, ShootOut},
    {CUE_DISC_TURN_3, [] { return DiscRotating(240.0, 81, -0.2); }},
    {CUE_DISC_TURN_4, [] { return DiscRotating(290.0, 91, 0.2); }},
    {CUE_GRAVITRON, Gravitron},
    {CUE_TRAPDOOR, Trapdoor},
};

// Returns the first row whose cue has the same text. A cue without a row throws rather than
// leaving its effect out unnoticed.
const Recipe& RecipeFor(const WCHAR* cue)
{
    for (const Recipe& recipe : RECIPES)
        if (std::wcscmp(recipe.cue, cue) == 0)
            return recipe;
    throw std::runtime_error("no sound is made for the cue " + Narrow(cue));
}

}  // namespace

// The effects come in the order in which their files first appear among the events, and that first
// event's cue decides both the recipe and the loudness target.
std::vector<Effect> EffectLibrary::Build()
{
    std::vector<Effect> effects;
    for (const EffectEvent& event : EffectEvents()) {
        const std::string member = StagingName(event.file);
        bool made = false;
        // Compares archive member names, not cues, since several cues may name one file. It runs
        // before the recipe is looked up, so a later cue for a file already made needs no row of
        // its own.
        for (const Effect& effect : effects)
            made = made || effect.member == member;
        if (made)
            continue;
        Voice voice = RecipeFor(event.key).make();
        // The tail comes before the loudness match because it changes the signal that is measured.
        // The pan goes into the match too, as it sets the gains of the two channels.
        voice.signal.EndWithTail(kTailSeconds);
        LoudnessMatch::Match(voice.signal, voice.pan, AnswersATap(event.key) ? kTapAnswerLufs : kEffectLufs);
        effects.push_back({member, voice.signal, voice.pan});
    }
    return effects;
}
