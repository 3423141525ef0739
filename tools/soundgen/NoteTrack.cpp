/*
 * Parses note lists into rows for one channel and copies those rows into a pattern. Expand does
 * the shared work for melodies and drums: it splits the list into tokens, asks the caller's
 * converter for the first row of each and pads the rest with empty cells. A malformed token or a
 * wrong row total throws.
 */
#include "NoteTrack.h"

#include <sstream>
#include <stdexcept>

namespace {

// Periods of octave 1 to 3 at finetune 0, C to B.
constexpr int kPeriods[3][12] = {
    {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453},
    {428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226},
    {214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113},
};

struct Token {
    std::string name;
    int rows;
};

std::vector<Token> Tokens(const std::string& list)
{
    std::vector<Token> tokens;
    std::istringstream in(list);
    std::string word;
    while (in >> word) {
        const size_t slash = word.find('/');
        if (slash == std::string::npos)
            throw std::runtime_error("note without length: " + word);
        tokens.push_back({word.substr(0, slash), std::stoi(word.substr(slash + 1))});
    }
    return tokens;
}

template <typename ToNote>
std::vector<ModNote> Expand(const std::string& list, int rows, ToNote toNote)
{
    std::vector<ModNote> track;
    for (const Token& t : Tokens(list)) {
        // Only the first row carries the note; the empty rows after it start nothing new, so it
        // rings on. A count of 0 still yields one row.
        track.push_back(t.name == "-" ? ModNote{} : toNote(t.name));
        for (int i = 1; i < t.rows; ++i)
            track.push_back(ModNote{});
    }
    if (static_cast<int>(track.size()) != rows)
        throw std::runtime_error("note list of " + std::to_string(track.size()) + " rows: " + list);
    return track;
}

}  // namespace

int NoteTrack::Period(const std::string& name)
{
    static const std::string kNames = "C-C#D-D#E-F-F#G-G#A-A#B-";
    if (name.size() != 3 || name[2] < '1' || name[2] > '3')
        throw std::runtime_error("bad note name: " + name);
    // Names are two characters wide in kNames, so an odd hit straddles two of them. "G#2" is found
    // at 16, which gives column 8 of the second octave row: period 269.
    const size_t at = kNames.find(name.substr(0, 2));
    if (at == std::string::npos || at % 2)
        throw std::runtime_error("bad note name: " + name);
    return kPeriods[name[2] - '1'][at / 2];
}

std::vector<ModNote> NoteTrack::Notes(const std::string& list, int sample, int rows)
{
    return Expand(list, rows, [sample](const std::string& name) {
        ModNote n;
        n.period = Period(name);
        n.sample = sample;
        return n;
    });
}

std::vector<ModNote> NoteTrack::Drums(const std::string& list, const std::map<char, Drum>& kit, int rows)
{
    return Expand(list, rows, [&kit](const std::string& name) {
        // An empty name, from a token such as "/4", looks up '?' and then fails the size test.
        const auto drum = kit.find(name.empty() ? '?' : name[0]);
        if (name.size() != 1 || drum == kit.end())
            throw std::runtime_error("no such drum: " + name);
        ModNote n;
        n.period = drum->second.period;
        n.sample = drum->second.sample;
        return n;
    });
}

void NoteTrack::Place(ModPattern& pattern, int channel, const std::vector<ModNote>& track)
{
    // Cells are stored row by row: channel 2 of row 3 is index 14. Rows beyond a short track keep
    // their contents.
    for (int row = 0; row < kModRows && row < static_cast<int>(track.size()); ++row)
        pattern[row * kModChannels + channel] = track[row];
}
