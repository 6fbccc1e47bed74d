// Build-time tool: melody text -> Standard MIDI File.
// Usage: melody_to_midi [--repeat N] [--print-seconds] IN.txt OUT.mid
// --print-seconds writes the length of one pass to stdout for the audio render step.
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/tools/melody/MelodyParser.h"
#include "assets/tools/melody/MidiWriter.h"

namespace {

// Exit code 2 marks a wrong command line; file and melody errors return 1.
int Usage() {
    std::cerr << "usage: melody_to_midi [--repeat N] [--print-seconds] IN.txt OUT.mid\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int repeats = 1;
    bool printSeconds = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--print-seconds") {
            printSeconds = true;
        } else if (arg == "--repeat" && i + 1 < argc) {
            repeats = std::atoi(argv[++i]);
            // atoi returns 0 for text that is not a number, which the lower bound turns away.
            if (repeats < 1 || repeats > 16) return Usage();
        } else {
            // An unknown option is taken for a path too; beside IN and OUT it makes a third, which
            // the count below rejects.
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2) return Usage();

    std::ifstream in(paths[0], std::ios::binary);
    if (!in) {
        std::cerr << paths[0] << ": cannot open\n";
        return 1;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    try {
        // Parsing and encoding finish before the output is opened, because opening truncates it: a
        // mistake in the tune leaves an existing OUT.mid as it was.
        content::Melody melody = content::MelodyParser::Parse(text);
        std::vector<uint8_t> bytes = content::MidiWriter::Write(melody, repeats);
        std::ofstream out(paths[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open also puts the stream in an error state, so this test covers it.
        if (!out) {
            std::cerr << paths[1] << ": cannot write\n";
            return 1;
        }
        // The default of 6 digits would round the length, for example 123.456789 to 123.457.
        if (printSeconds) std::cout << std::setprecision(12) << melody.Seconds() << "\n";
    } catch (const content::MelodyError& error) {
        std::cerr << paths[0] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
