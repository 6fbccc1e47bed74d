#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "assets/tools/melody/Melody.h"

namespace content {

// Thrown with "line N: what" so a typo in a tune points at its line.
class MelodyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the melody text format:
//   tempo 100                     quarter notes per minute
//   time 3/4                      metre (default 4/4); bar lines are checked against it
//   voice lead program 10 velocity 70
//   C4:q E4:q G4:h | r:e F#4:e. Bb3+D4:w |
// Notes are PITCH[+PITCH...]:LENGTH with lengths w h q e s, a trailing '.' dots the length,
// 'r' is a rest, '|' is a bar line and '#' starts a comment. All voices must end together.
class MelodyParser {
public:
    static Melody Parse(std::string_view text);
    static int ParsePitch(std::string_view name);   // "C4" -> 60; throws MelodyError
    static int ParseLength(std::string_view name);  // "q." -> 720 ticks; throws MelodyError
};

}  // namespace content
