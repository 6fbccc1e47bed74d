#pragma once
#include <cstdint>
#include <vector>

#include "assets/tools/melody/Melody.h"

namespace content {

// Standard MIDI File, format 1: a tempo track, then one track per voice on its own channel
// (the drum channel 10 is skipped). Every track ends at the melody's full length so that a
// trailing rest still counts towards the loop. `repeats` plays the melody that many times back to
// back, so a renderer can cut one loop whose start already carries the previous pass's echo.
class MidiWriter {
public:
    static std::vector<uint8_t> Write(const Melody& melody, int repeats = 1);
    static int ChannelOf(int voiceIndex);
    static void AppendVariableLength(std::vector<uint8_t>& out, uint32_t value);
};

}  // namespace content
