#pragma once
#include <string>
#include <vector>

namespace content {

// One step of a voice: a single note, a chord, or a rest (no pitches).
struct Note {
    std::vector<int> pitches;  // MIDI note numbers, C4 = 60
    int ticks = 0;
};

struct Voice {
    std::string name;
    int program = 0;  // General MIDI program, 0-based
    int velocity = 80;
    std::vector<Note> notes;

    int Ticks() const;
};

// A tune as written in the melody text files: fixed tempo and metre, voices of equal length
// so that the rendered audio loops on a bar line.
struct Melody {
    static constexpr int kTicksPerQuarter = 480;

    int tempoBpm = 120;
    int beatsPerBar = 4;
    int beatUnit = 4;  // denominator of the time signature
    std::vector<Voice> voices;

    int Ticks() const;  // length of the longest voice
    int TicksPerBar() const { return beatsPerBar * kTicksPerQuarter * 4 / beatUnit; }
    double Seconds() const;
};

}  // namespace content
