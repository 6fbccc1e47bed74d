/*
 * Works out playing time from note ticks: a voice lasts the sum of its notes, a melody as long as
 * its longest voice.
 */
#include "assets/tools/melody/Melody.h"

#include <algorithm>

namespace content {

int Voice::Ticks() const {
    int total = 0;
    for (const Note& note : notes) total += note.ticks;
    return total;
}

int Melody::Ticks() const {
    int longest = 0;
    for (const Voice& voice : voices) longest = std::max(longest, voice.Ticks());
    return longest;
}

double Melody::Seconds() const {
    // 1920 ticks at 120 bpm are 4 quarters, so 4 * 60 / 120 = 2 seconds.
    return static_cast<double>(Ticks()) / kTicksPerQuarter * 60.0 / tempoBpm;
}

}  // namespace content
