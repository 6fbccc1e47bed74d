/*
 * Turns melody text into a checked Melody or throws MelodyError. Parse walks the text line by
 * line, splits each line into words and lets the first word choose between a setting, a new voice
 * and notes for the voice opened last. Order in the text therefore matters: notes need an earlier
 * voice line, and bar lines are checked against the metre read so far. Checks that need the
 * complete tune, such as equal voice lengths, run after the last line and carry no line number.
 */
#include "assets/tools/melody/MelodyParser.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace content {
namespace {

// The words are views into the caller's text, not copies, so they must not outlive it. '\r' counts
// as a blank, which lets files with Windows line ends parse the same way.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks leave i == start at the end of the line; without this test they would
        // add an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Both bounds are inclusive. from_chars reports empty, non-numeric and overflowing input through
// ec, and stops quietly at the first foreign character, so the end test is what rejects "12x".
int ParseInt(std::string_view word, int low, int high, std::string_view what) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || end != word.data() + word.size() || value < low || value > high) {
        std::ostringstream out;
        out << what << " must be a whole number from " << low << " to " << high << ", not '" << word << "'";
        throw MelodyError(out.str());
    }
    return value;
}

// Used in error messages only: 720 ticks become "1.5".
std::string FormatBeats(int ticks) {
    std::ostringstream out;
    out << static_cast<double>(ticks) / Melody::kTicksPerQuarter;
    return out.str();
}

}  // namespace

int MelodyParser::ParsePitch(std::string_view name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw MelodyError("'" + std::string(name) + "' is not a note (expected e.g. C4, F#3, Bb5)");
    // Semitones count up from C, while the table is indexed from A, so A and B hold the highest
    // values.
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        // May reach -1 for Cb, which correctly falls into the octave below: Cb4 is 5 * 12 - 1 =
        // 59, the same key as B3.
        --semitone;
        ++i;
    }
    // With only an accidental after the letter the rest is empty, and ParseInt rejects it.
    int octave = ParseInt(name.substr(i), -1, 9, "octave of '" + std::string(name) + "'");
    // Octave -1 starts at 0, hence the + 1: Bb3 is 4 * 12 + 10 = 58. The octave limits alone do
    // not keep the pitch in range: G9 is 127, but A9 would be 129.
    int pitch = (octave + 1) * 12 + semitone;
    if (pitch < 0 || pitch > 127) throw MelodyError("'" + std::string(name) + "' is outside the MIDI range");
    return pitch;
}

int MelodyParser::ParseLength(std::string_view name) {
    constexpr int q = Melody::kTicksPerQuarter;
    bool dotted = !name.empty() && name.back() == '.';
    std::string_view base = dotted ? name.substr(0, name.size() - 1) : name;
    int ticks = 0;
    if (base == "w")
        ticks = 4 * q;
    else if (base == "h")
        ticks = 2 * q;
    else if (base == "q")
        ticks = q;
    else if (base == "e")
        ticks = q / 2;
    else if (base == "s")
        ticks = q / 4;
    else
        throw MelodyError("'" + std::string(name) + "' is not a length (w h q e s, '.' for dotted)");
    // Multiplying first keeps this in whole ticks; even the shortest dotted length is exact, 120 *
    // 3 / 2 = 180.
    return dotted ? ticks * 3 / 2 : ticks;
}

Melody MelodyParser::Parse(std::string_view text) {
    Melody melody;
    int lineNumber = 0;
    size_t pos = 0;
    // pos moves one past each line end, so the last line needs no '\n'. With <=, text ending in
    // '\n' yields one more, empty line, which is skipped below.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);

        // The try block sits inside the loop so that errors from the helpers, which know nothing
        // of lines, get the current line number in the catch below.
        try {
            std::vector<std::string_view> words = SplitWords(line);
            if (words.empty()) continue;
            if (words[0] == "tempo") {
                if (words.size() != 2) throw MelodyError("expected 'tempo BPM'");
                melody.tempoBpm = ParseInt(words[1], 20, 400, "tempo");
                continue;
            }
            if (words[0] == "time") {
                // A wrong word count is mapped to npos as well, so one test covers both mistakes.
                size_t slash = words.size() == 2 ? words[1].find('/') : std::string_view::npos;
                if (slash == std::string_view::npos)
                    throw MelodyError("expected 'time BEATS/UNIT', e.g. 'time 3/4'");
                melody.beatsPerBar = ParseInt(words[1].substr(0, slash), 1, 32, "beats per bar");
                melody.beatUnit = ParseInt(words[1].substr(slash + 1), 1, 16, "beat unit");
                // MidiWriter stores the unit as a power of two, so others cannot be written. These
                // units also keep the bar length exact: 6/8 gives 6 * 480 * 4 / 8 = 1440 ticks.
                if (melody.beatUnit != 2 && melody.beatUnit != 4 && melody.beatUnit != 8 &&
                    melody.beatUnit != 16)
                    throw MelodyError("beat unit must be 2, 4, 8 or 16");
                continue;
            }
            if (words[0] == "voice") {
                if (words.size() < 2) throw MelodyError("expected 'voice NAME [program N] [velocity N]'");
                Voice voice;
                voice.name = std::string(words[1]);
                for (const Voice& other : melody.voices)
                    if (other.name == voice.name)
                        throw MelodyError("voice '" + voice.name + "' is defined twice");
                // Settings come in name and value pairs, in either order; a repeated one
                // overwrites the earlier value.
                for (size_t i = 2; i < words.size(); i += 2) {
                    if (i + 1 >= words.size())
                        throw MelodyError("'" + std::string(words[i]) + "' needs a value");
                    if (words[i] == "program")
                        voice.program = ParseInt(words[i + 1], 0, 127, "program");
                    else if (words[i] == "velocity")
                        voice.velocity = ParseInt(words[i + 1], 1, 127, "velocity");
                    else
                        throw MelodyError("unknown voice setting '" + std::string(words[i]) + "'");
                }
                // MidiWriter::ChannelOf leaves out one of the 16 channels, so index 14 is the last
                // that fits.
                if (melody.voices.size() == 15) throw MelodyError("at most 15 voices fit the MIDI channels");
                melody.voices.push_back(std::move(voice));
                continue;
            }
            if (melody.voices.empty()) throw MelodyError("notes before the first 'voice' line");
            // Notes go to the voice opened last, so one voice can run over several lines.
            Voice& voice = melody.voices.back();
            for (std::string_view word : words) {
                if (word == "|") {
                    // Counted from the start of the voice, not from the previous bar line. In 3/4
                    // a bar is 1440 ticks, so a '|' passes at 0, 1440, 2880 and so on, and a bar
                    // without a '|' is accepted.
                    int at = voice.Ticks();
                    if (at % melody.TicksPerBar() != 0)
                        throw MelodyError("bar line after " + FormatBeats(at) + " quarter notes of voice '" +
                                          voice.name + "' is not on a bar boundary");
                    continue;
                }
                size_t colon = word.find(':');
                if (colon == std::string_view::npos)
                    throw MelodyError("'" + std::string(word) + "' has no length (write e.g. C4:q)");
                Note note;
                note.ticks = ParseLength(word.substr(colon + 1));
                std::string_view pitches = word.substr(0, colon);
                // A rest keeps its ticks but no pitches, so it still moves time forward.
                if (pitches != "r") {
                    while (true) {
                        size_t plus = pitches.find('+');
                        // When no '+' is left, plus is npos and substr takes the whole remainder,
                        // so the last pitch is parsed before the loop ends. An empty piece, as in
                        // "C4+", is rejected by ParsePitch.
                        note.pitches.push_back(ParsePitch(pitches.substr(0, plus)));
                        if (plus == std::string_view::npos) break;
                        pitches = pitches.substr(plus + 1);
                    }
                }
                voice.notes.push_back(std::move(note));
            }
        } catch (const MelodyError& error) {
            throw MelodyError("line " + std::to_string(lineNumber) + ": " + error.what());
        }
    }

    if (melody.voices.empty()) throw MelodyError("no voices");
    int length = melody.voices.front().Ticks();
    for (const Voice& voice : melody.voices) {
        // Needed besides the length test: if no voice had notes, all lengths would be 0 and match.
        if (voice.notes.empty()) throw MelodyError("voice '" + voice.name + "' has no notes");
        if (voice.Ticks() != length)
            throw MelodyError("voice '" + voice.name + "' lasts " + FormatBeats(voice.Ticks()) +
                              " quarter notes but '" + melody.voices.front().name + "' lasts " +
                              FormatBeats(length) + "; voices must end together to loop");
    }
    return melody;
}

}  // namespace content
