/*
 * Checks the path from tune text to MIDI bytes. MelodyParser tests compare pitches, lengths,
 * voices and error messages with expected values. MidiWriter tests parse a short tune, write it,
 * and read the bytes back with the small ReadMidi below, so that they can compare notes by tick,
 * pitch and velocity. The reader checks the file's structure on the way, and its helpers share one
 * read position that each call moves forward.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assets/tools/melody/MelodyParser.h"
#include "assets/tools/melody/MidiWriter.h"

using content::Melody;
using content::MelodyError;
using content::MelodyParser;
using content::MidiWriter;

namespace {

// Expected times are written as multiples of this, so they follow a change of the tick resolution.
constexpr int q = Melody::kTicksPerQuarter;

// Returns the message of a MelodyError, or "(parsed)" if the text was accepted, so that a missing
// error shows up as a mismatch in the caller. Other exceptions pass through and fail the test.
std::string ParseError(const std::string& text) {
    try {
        MelodyParser::Parse(text);
    } catch (const MelodyError& error) {
        return error.what();
    }
    return "(parsed)";
}

// Minimal reader for what MidiWriter emits: the header plus, per track, the absolute tick
// of every event, so tests check timing rather than byte layouts.
struct MidiEvent {
    int tick;
    std::vector<uint8_t> bytes;  // status and data, or FF type payload for meta events
};
struct MidiFile {
    // -1 is no valid format, so a header that was not read cannot look like format 0.
    int format = -1;
    int division = 0;
    std::vector<std::vector<MidiEvent>> tracks;
};

// Reads n bytes, highest first, and moves `at` past them: 01 E0 gives 1 * 256 + 224 = 480. Reading
// beyond the data throws from at() instead of returning rubbish.
uint32_t ReadBig(const std::vector<uint8_t>& d, size_t& at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | d.at(at++);
    return v;
}
// Each byte adds seven bits, and a set top bit says another byte follows: 81 00 gives (1 << 7) | 0
// = 128.
uint32_t ReadVarLen(const std::vector<uint8_t>& d, size_t& at) {
    uint32_t v = 0;
    uint8_t b;
    do {
        b = d.at(at++);
        v = (v << 7) | (b & 0x7F);
    } while (b & 0x80);
    return v;
}

// Uses EXPECT throughout because gtest's ASSERT macros need a function returning void. It walks
// the header, then each track up to the end given by its length field.
MidiFile ReadMidi(const std::vector<uint8_t>& d) {
    MidiFile file;
    size_t at = 0;
    EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "MThd");
    at = 4;
    // The header's length field covers three 16-bit numbers: format, track count and division.
    EXPECT_EQ(ReadBig(d, at, 4), 6u);
    file.format = static_cast<int>(ReadBig(d, at, 2));
    uint32_t trackCount = ReadBig(d, at, 2);
    file.division = static_cast<int>(ReadBig(d, at, 2));
    for (uint32_t t = 0; t < trackCount; ++t) {
        EXPECT_EQ(std::string(d.begin() + static_cast<long>(at), d.begin() + static_cast<long>(at) + 4),
                  "MTrk");
        at += 4;
        // Set before the length is read, while `at` is still on the field: 4 skips the field
        // itself and the length is added next. For the first track the field is at byte 18, so a
        // length of 20 gives an end of 42.
        size_t end = at + 4;
        end += ReadBig(d, at, 4);
        std::vector<MidiEvent> events;
        int tick = 0;
        while (at < end) {
            // The file stores the time since the previous event, so the sum gives the absolute
            // tick.
            tick += static_cast<int>(ReadVarLen(d, at));
            MidiEvent event{tick, {}};
            // Expects a status byte in every event; the shortened form that leaves out a repeated
            // status is not understood here.
            uint8_t status = d.at(at++);
            event.bytes.push_back(status);
            // Meta events have a type byte and a length before their data. The length is consumed
            // but not stored, so the end-of-track event FF 2F 00 becomes {FF, 2F}.
            if (status == 0xFF) {
                event.bytes.push_back(d.at(at++));
                uint32_t len = ReadVarLen(d, at);
                for (uint32_t i = 0; i < len; ++i) event.bytes.push_back(d.at(at++));
            } else {
                // A program change (0xCn) has one data byte; note on and note off have two.
                int dataBytes = (status & 0xF0) == 0xC0 ? 1 : 2;
                for (int i = 0; i < dataBytes; ++i) event.bytes.push_back(d.at(at++));
            }
            events.push_back(event);
        }
        EXPECT_EQ(at, end) << "track " << t << " length field disagrees with its events";
        file.tracks.push_back(events);
    }
    // Nothing may follow the last track.
    EXPECT_EQ(at, d.size());
    return file;
}

}  // namespace

TEST(MelodyParserTest, PitchNamesMapToMidiNumbers) {
    // The number is 12 * (octave + 1) plus the semitone, so C4 is 12 * 5 + 0 = 60. An accidental
    // may cross the octave: Cb4 is 59, the same as B3.
    const std::map<std::string, int> cases = {
        {"C4", 60},  {"A4", 69},  {"C#4", 61}, {"Db4", 61}, {"B3", 59},
        {"Cb4", 59}, {"E#4", 65}, {"C-1", 0},  {"G9", 127}, {"A0", 21},
    };
    for (const auto& [name, pitch] : cases) EXPECT_EQ(MelodyParser::ParsePitch(name), pitch) << name;
    // G#9 would be 128 and Cb-1 would be -1, just outside the range 0 to 127; the others are
    // malformed names.
    for (const char* bad : {"H4", "c4", "C", "C#", "C10", "G#9", "Cb-1", "C4x"})
        EXPECT_THROW(MelodyParser::ParsePitch(bad), MelodyError) << bad;
}

TEST(MelodyParserTest, LengthsIncludingDotted) {
    // A dot adds half of the length: h. is 2q + q = 3q. A second dot is rejected.
    const std::map<std::string, int> cases = {
        {"w", 4 * q}, {"h", 2 * q}, {"q", q}, {"e", q / 2}, {"s", q / 4}, {"h.", 3 * q}, {"q.", q * 3 / 2},
    };
    for (const auto& [name, ticks] : cases) EXPECT_EQ(MelodyParser::ParseLength(name), ticks) << name;
    for (const char* bad : {"", ".", "x", "qq", "q.."})
        EXPECT_THROW(MelodyParser::ParseLength(bad), MelodyError) << bad;
}

TEST(MelodyParserTest, ReadsHeaderVoicesChordsAndRests) {
    // The text mixes in a carriage return, a trailing comment and lines without a closing bar
    // mark, all of which must be accepted.
    Melody melody = MelodyParser::Parse(
        "# a comment line\n"
        "tempo 90\r\n"
        "time 3/4\n"
        "voice lead program 10 velocity 70   # trailing comment\n"
        "C4:q r:q E4+G4:q | G4:h.\n"
        "voice low\n"
        "C3:h. | r:h C3:q\n");
    EXPECT_EQ(melody.tempoBpm, 90);
    EXPECT_EQ(melody.beatsPerBar, 3);
    EXPECT_EQ(melody.TicksPerBar(), 3 * q);
    ASSERT_EQ(melody.voices.size(), 2u);

    const content::Voice& lead = melody.voices[0];
    EXPECT_EQ(lead.name, "lead");
    EXPECT_EQ(lead.program, 10);
    EXPECT_EQ(lead.velocity, 70);
    // A chord is one entry with several pitches and a rest is an entry with none, so the lead
    // voice has four entries.
    ASSERT_EQ(lead.notes.size(), 4u);
    EXPECT_EQ(lead.notes[0].pitches, std::vector<int>{60});
    EXPECT_TRUE(lead.notes[1].pitches.empty());
    EXPECT_EQ(lead.notes[2].pitches, (std::vector<int>{64, 67}));
    EXPECT_EQ(lead.notes[3].ticks, 3 * q);

    EXPECT_EQ(melody.voices[1].program, 0);
    // Both voices last two bars of three quarters. At 90 beats per minute the six quarters take 6
    // * 60 / 90 = 4 seconds.
    EXPECT_EQ(melody.Ticks(), 6 * q);
    EXPECT_DOUBLE_EQ(melody.Seconds(), 6 * 60.0 / 90);
}

TEST(MelodyParserTest, ErrorsNameTheLineAndTheProblem) {
    struct Case {
        const char* text;
        // Searched for within the message, which may therefore say more than this.
        const char* expected;
    };
    // Tunes without a time line are held to four quarters per bar. The count in a bar line error
    // runs from the start of the voice: C4:h C4:q and then C4:w give 3 + 4 = 7. The last three
    // cases concern the tune as a whole, so their expected text names no line.
    const Case cases[] = {
        {"tempo 100\nC4:q\n", "line 2: notes before the first 'voice'"},
        {"voice a\nC4:q D4\n", "line 2: 'D4' has no length"},
        {"voice a\nC4:z\n", "line 2: 'z' is not a length"},
        {"voice a\nC4+X4:q\n", "line 2: 'X4' is not a note"},
        {"tempo fast\n", "line 1: tempo must be a whole number"},
        {"time 5/3\n", "line 1: beat unit must be 2, 4, 8 or 16"},
        {"voice a bogus 3\n", "line 1: unknown voice setting 'bogus'"},
        {"voice a program\n", "line 1: 'program' needs a value"},
        {"voice a velocity 0\n", "line 1: velocity must be a whole number from 1 to 127"},
        {"voice a\nC4:w\nvoice a\n", "line 3: voice 'a' is defined twice"},
        // The bar check is what catches a dropped or doubled note while writing a tune.
        {"voice a\nC4:q C4:q C4:q | C4:q\n", "line 2: bar line after 3 quarter notes of voice 'a'"},
        {"time 3/4\nvoice a\nC4:h C4:q | C4:w |\n", "line 3: bar line after 7 quarter notes"},
        {"voice a\nC4:w\nvoice b\nC3:h\n", "voice 'b' lasts 2 quarter notes but 'a' lasts 4"},
        {"voice a\nC4:w\nvoice b\n", "voice 'b' has no notes"},
        {"# nothing\n", "no voices"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ParseError(c.text).find(c.expected), std::string::npos)
            << "input:\n"
            << c.text << "got: " << ParseError(c.text);
}

TEST(MidiWriterTest, VariableLengthQuantities) {
    // The values sit on both sides of each point where another byte is needed: 0x7F still fits in
    // one byte, 0x80 takes two, 0x4000 three and 0x200000 four. 0x0FFFFFFF is the largest value
    // four bytes can hold. For 0x2000 the upper seven bits are 0x40, written as 0xC0 with the
    // continuation bit, followed by 0x00.
    const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> cases = {
        {0, {0x00}},
        {0x40, {0x40}},
        {0x7F, {0x7F}},
        {0x80, {0x81, 0x00}},
        {0x2000, {0xC0, 0x00}},
        {0x3FFF, {0xFF, 0x7F}},
        {0x4000, {0x81, 0x80, 0x00}},
        {0x1FFFFF, {0xFF, 0xFF, 0x7F}},
        {0x200000, {0x81, 0x80, 0x80, 0x00}},
        {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const auto& [value, bytes] : cases) {
        std::vector<uint8_t> out;
        MidiWriter::AppendVariableLength(out, value);
        EXPECT_EQ(out, bytes) << std::hex << value;
    }
}

TEST(MidiWriterTest, TimingChannelsAndLoopLengthSurviveARoundTrip) {
    Melody melody = MelodyParser::Parse(
        "tempo 120\n"
        "time 3/4\n"
        "voice lead program 10 velocity 70\n"
        "C4:q E4+G4:h |\n"
        "voice low program 32 velocity 40\n"
        "C3:q r:h |\n");  // trailing rest: the track must still run to the bar line
    // Writes the one-bar tune twice in a row, as the second argument asks.
    MidiFile file = ReadMidi(MidiWriter::Write(melody, 2));
    EXPECT_EQ(file.format, 1);
    EXPECT_EQ(file.division, q);
    // One tempo track comes first, then one track per voice, so voice n is at index n + 1.
    ASSERT_EQ(file.tracks.size(), 3u);
    const int end = 2 * 3 * q;

    // Tempo track: 3/4 and 500000 microseconds per quarter note.
    const std::vector<MidiEvent>& tempo = file.tracks[0];
    ASSERT_EQ(tempo.size(), 3u);
    // The denominator is stored as a power of two: 2 stands for 2^2 = 4. The 24 and 8 are clocks
    // per metronome click and 32nd notes per quarter.
    EXPECT_EQ(tempo[0].bytes, (std::vector<uint8_t>{0xFF, 0x58, 3, 2, 24, 8}));
    // 0x07A120 is 500000, which is 60,000,000 microseconds divided by 120 beats.
    EXPECT_EQ(tempo[1].bytes, (std::vector<uint8_t>{0xFF, 0x51, 0x07, 0xA1, 0x20}));
    EXPECT_EQ(tempo[2].tick, end);
    EXPECT_EQ(tempo[2].bytes, (std::vector<uint8_t>{0xFF, 0x2F}));

    struct Sounding {
        int on;
        int off;
        int pitch;
        int velocity;
    };
    // Pairs the note events of one channel. A note on opens an entry with off at -1, and a note
    // off closes the earliest open entry of that pitch, so repeats of a pitch are matched in
    // order. A note that is never released keeps -1 and fails the comparison.
    auto notesOf = [](const std::vector<MidiEvent>& track, uint8_t channel) {
        std::vector<Sounding> notes;
        for (const MidiEvent& e : track) {
            if (e.bytes[0] == (0x90 | channel)) notes.push_back({e.tick, -1, e.bytes[1], e.bytes[2]});
            if (e.bytes[0] == (0x80 | channel))
                for (Sounding& n : notes)
                    if (n.pitch == e.bytes[1] && n.off < 0) {
                        n.off = e.tick;
                        break;
                    }
        }
        return notes;
    };

    const std::vector<MidiEvent>& lead = file.tracks[1];
    EXPECT_EQ(lead[0].bytes, (std::vector<uint8_t>{0xFF, 0x03, 'l', 'e', 'a', 'd'}));
    EXPECT_EQ(lead[1].bytes, (std::vector<uint8_t>{0xC0, 10}));
    std::vector<Sounding> leadNotes = notesOf(lead, 0);
    // Must stop on a wrong count, because the loop below indexes the six expected notes by this
    // size.
    ASSERT_EQ(leadNotes.size(), 6u);  // two passes of C4, E4, G4
    const int bar = 3 * q;
    // The rows follow the order of the note on events, so the chord's E4 has to come before its G4
    // in each pass.
    const Sounding expectedLead[] = {
        {0, q, 60, 70},         {q, bar, 64, 70},           {q, bar, 67, 70},
        {bar, bar + q, 60, 70}, {bar + q, 2 * bar, 64, 70}, {bar + q, 2 * bar, 67, 70},
    };
    for (size_t i = 0; i < leadNotes.size(); ++i) {
        EXPECT_EQ(leadNotes[i].on, expectedLead[i].on) << i;
        EXPECT_EQ(leadNotes[i].off, expectedLead[i].off) << i;
        EXPECT_EQ(leadNotes[i].pitch, expectedLead[i].pitch) << i;
        EXPECT_EQ(leadNotes[i].velocity, expectedLead[i].velocity) << i;
    }
    EXPECT_EQ(lead.back().tick, end);

    const std::vector<MidiEvent>& low = file.tracks[2];
    // The second voice plays on channel 1, which is the low half of the status byte 0xC1.
    EXPECT_EQ(low[1].bytes, (std::vector<uint8_t>{0xC1, 32}));
    std::vector<Sounding> lowNotes = notesOf(low, 1);
    ASSERT_EQ(lowNotes.size(), 2u);
    EXPECT_EQ(lowNotes[1].on, bar);  // the rest carried its time into the second pass
    EXPECT_EQ(lowNotes[1].velocity, 40);
    // The last sound stops after the first quarter of the second bar, yet the track must run on
    // through the rest.
    EXPECT_EQ(low.back().tick, end);
    EXPECT_EQ(low.back().bytes, (std::vector<uint8_t>{0xFF, 0x2F}));
}

TEST(MidiWriterTest, VoicesSkipTheDrumChannel) {
    // Channels count from 0, and index 9 is the General MIDI drum channel. Voices 0 to 8 keep
    // their own number and later ones move up by one, so voice 14 gets 15, the last channel.
    const std::pair<int, int> cases[] = {{0, 0}, {8, 8}, {9, 10}, {14, 15}};
    for (const auto& [voice, channel] : cases) EXPECT_EQ(MidiWriter::ChannelOf(voice), channel) << voice;

    std::string text;
    for (int v = 0; v < 10; ++v) text += "voice v" + std::to_string(v) + "\nC4:w\n";
    MidiFile file = ReadMidi(MidiWriter::Write(MelodyParser::Parse(text)));
    ASSERT_EQ(file.tracks.size(), 11u);
    // Index 10 is the tenth voice because the tempo track is at 0. Its first event is the voice
    // name and its second the program change.
    EXPECT_EQ(file.tracks[10][1].bytes[0], 0xC0 | 10);  // tenth voice: program change on channel 11

    // Five more voices bring the text to 15, so the one appended in the check below is the
    // sixteenth, for which no channel is left.
    text +=
        "voice extra1\nC4:w\nvoice extra2\nC4:w\nvoice extra3\nC4:w\nvoice extra4\nC4:w\nvoice "
        "extra5\nC4:w\n";
    EXPECT_NE(ParseError(text + "voice extra6\nC4:w\n").find("at most 15 voices"), std::string::npos);
}
