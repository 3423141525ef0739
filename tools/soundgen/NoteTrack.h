#pragma once

#include <map>
#include <string>
#include <vector>

#include "ModuleWriter.h"

// A drum of the kit: which sample a drum letter plays, at which period.
struct Drum {
    int sample;
    int period;
};

// Turns note lists into the rows of one channel.
// A list is tokens "name/rows": "C-2/4" is C in octave 2 held for four rows, "G#1/2" a sharp,
// "-/8" eight rows of rest. Octaves 1 to 3 are the module's own.
class NoteTrack {
public:
    static int Period(const std::string& name);

    // Melodic notes on one sample; fails (throws) unless the rows add up to exactly `rows`.
    static std::vector<ModNote> Notes(const std::string& list, int sample, int rows = kModRows);
    // Drum letters from the kit in place of note names ("K/2 h/2 S/4").
    static std::vector<ModNote> Drums(const std::string& list, const std::map<char, Drum>& kit, int rows = kModRows);

    // Puts a track into one channel of a pattern.
    static void Place(ModPattern& pattern, int channel, const std::vector<ModNote>& track);
};
