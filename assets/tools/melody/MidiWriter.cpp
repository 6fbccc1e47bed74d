/*
 * Encodes a Melody as the bytes of a MIDI file. Write puts out the header and a tempo track, then
 * fills one TrackBuilder per voice. Callers work in absolute ticks; the builder turns them into
 * the gaps between events that the format stores. Each track is buffered until it is complete,
 * because its byte count comes before its data.
 */
#include "assets/tools/melody/MidiWriter.h"

#include <bit>
#include <string>

namespace content {
namespace {

// Writes the lowest `bytes` bytes of value, highest first; anything above them is dropped.
void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Collects the events of one track. Ticks must never go backwards between calls, since the
// difference is written as an unsigned number.
class TrackBuilder {
public:
    void Event(int tick, std::initializer_list<uint8_t> bytes) {
        MidiWriter::AppendVariableLength(data_, static_cast<uint32_t>(tick - lastTick_));
        lastTick_ = tick;
        data_.insert(data_.end(), bytes);
    }
    void Meta(int tick, uint8_t type, const std::vector<uint8_t>& payload) {
        MidiWriter::AppendVariableLength(data_, static_cast<uint32_t>(tick - lastTick_));
        lastTick_ = tick;
        data_.push_back(0xFF);
        data_.push_back(type);
        MidiWriter::AppendVariableLength(data_, static_cast<uint32_t>(payload.size()));
        data_.insert(data_.end(), payload.begin(), payload.end());
    }
    void AppendChunk(std::vector<uint8_t>& out, int endTick) {
        // The end-of-track event goes in first so that the chunk size below includes it. Its gap
        // also covers any silence up to endTick.
        Meta(endTick, 0x2F, {});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        AppendBigEndian(out, static_cast<uint32_t>(data_.size()), 4);
        out.insert(out.end(), data_.begin(), data_.end());
    }

private:
    std::vector<uint8_t> data_;
    int lastTick_ = 0;
};

}  // namespace

// 480 is 3 * 128 + 96 and becomes 83 60 in hex. Five groups hold any 32-bit value, and the do loop
// makes 0 still write one byte.
void MidiWriter::AppendVariableLength(std::vector<uint8_t>& out, uint32_t value) {
    // Seven bits per byte, most significant first; every byte but the last has its top bit set.
    uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

// Channels count from 0, so the drum channel is 9: voice 8 stays on 8, voice 9 moves to 10.
int MidiWriter::ChannelOf(int voiceIndex) {
    return voiceIndex < 9 ? voiceIndex : voiceIndex + 1;
}

std::vector<uint8_t> MidiWriter::Write(const Melody& melody, int repeats) {
    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    AppendBigEndian(out, 6, 4);
    AppendBigEndian(out, 1, 2);
    AppendBigEndian(out, static_cast<uint32_t>(melody.voices.size() + 1), 2);
    AppendBigEndian(out, Melody::kTicksPerQuarter, 2);

    const int endTick = melody.Ticks() * repeats;
    {
        TrackBuilder tempo;
        // The format wants the exponent of the beat unit: 8 becomes 3.
        uint8_t unitLog2 = static_cast<uint8_t>(std::countr_zero(static_cast<unsigned>(melody.beatUnit)));
        tempo.Meta(0, 0x58, {static_cast<uint8_t>(melody.beatsPerBar), unitLog2, 24, 8});
        std::vector<uint8_t> microsPerQuarter;
        // 120 bpm gives 500000 microseconds, 07 A1 20 in hex. The parser's minimum of 20 bpm gives
        // 3000000, which still fits three bytes.
        AppendBigEndian(microsPerQuarter, static_cast<uint32_t>(60'000'000 / melody.tempoBpm), 3);
        tempo.Meta(0, 0x51, microsPerQuarter);
        tempo.AppendChunk(out, endTick);
    }

    for (size_t v = 0; v < melody.voices.size(); ++v) {
        const Voice& voice = melody.voices[v];
        const auto channel = static_cast<uint8_t>(ChannelOf(static_cast<int>(v)));
        TrackBuilder track;
        track.Meta(0, 0x03, std::vector<uint8_t>(voice.name.begin(), voice.name.end()));
        track.Event(0, {static_cast<uint8_t>(0xC0 | channel), static_cast<uint8_t>(voice.program)});
        // Not reset between passes, so each pass follows directly on the one before.
        int tick = 0;
        for (int pass = 0; pass < repeats; ++pass) {
            for (const Note& note : voice.notes) {
                for (int pitch : note.pitches)
                    track.Event(tick, {static_cast<uint8_t>(0x90 | channel), static_cast<uint8_t>(pitch),
                                       static_cast<uint8_t>(voice.velocity)});
                // Notes of a chord start together and end together. Their note-offs are written
                // before the next note's note-ons at the same tick, so a repeated pitch is
                // released first and then struck again.
                tick += note.ticks;
                for (int pitch : note.pitches)
                    track.Event(tick,
                                {static_cast<uint8_t>(0x80 | channel), static_cast<uint8_t>(pitch), 64});
            }
        }
        track.AppendChunk(out, endTick);
    }
    return out;
}

}  // namespace content
