// End-to-end: the program comes up through the splash to the menu whatever is wrong with its music.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "e2e/ProgramRun.h"

namespace {

using namespace e2e;

// Each case gets its own content folder under `dir`, made of links to the built content, so only
// the music differs between runs and the built files stay untouched.
class StartUpE2eTest : public ProgramTest {
protected:
    // The built content with the background music replaced by what `make` writes in its place.
    fs::path Content(const std::string& name, const std::function<void(const fs::path& music)>& make) {
        // The built content is looked for beside the program. Links keep the target path as
        // written, so a relative CRAYONIX_BINARY would leave them pointing nowhere.
        const fs::path built = fs::path(CRAYONIX_BINARY).parent_path() / "content";
        const fs::path content = dir / name;
        fs::create_directories(content / "audio" / "music");
        // "audio" and "audio/music" are real folders, not links: writing the music through a
        // linked folder would overwrite the built file. create_symlink throws when the link
        // already exists, so `name` must be new for each call.
        for (const auto& f : fs::directory_iterator(built))
            if (f.path().filename() != "audio") fs::create_symlink(f.path(), content / f.path().filename());
        for (const auto& f : fs::directory_iterator(built / "audio"))
            if (f.path().filename() != "music") fs::create_symlink(f.path(), content / "audio" / f.path().filename());
        make(content / "audio" / "music" / "background.ogg");
        return content;
    }
    // A file that cannot be opened gives an empty string rather than an error, so callers check
    // the size or the content themselves.
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts lines, not occurrences: a line that holds `what` twice still adds 1.
    static int LinesWith(const std::string& text, const std::string& what) {
        std::istringstream in(text);
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(what) != std::string::npos;
        return n;
    }
};

TEST_F(StartUpE2eTest, MissingCutOffOrDamagedMusicNeverKeepsTheMenuAway) {
    const std::string music = Bytes(fs::path(CRAYONIX_BINARY).parent_path() / "content/audio/music/background.ogg");
    // Without this check an unreadable file would pass as empty music, and the cut-off case would
    // no longer test half a real file.
    ASSERT_GT(music.size(), 1000u);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        int lines;  // about the music in the log
    };
    // The cut-off file is the first half of the real one and is expected to log nothing. The
    // damaged one keeps 64 real bytes before 5000 of 'x' and should log one line, as should the
    // missing one, whose `make` writes nothing.
    const Case cases[] = {
        {"cut-off", [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << music.substr(0, music.size() / 2); }, 0},
        {"missing", [](const fs::path&) {}, 1},
        {"damaged", [&](const fs::path& f) { std::ofstream(f, std::ios::binary) << music.substr(0, 64) << std::string(5000, 'x'); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path content = Content(c.name, c.make);
        const std::string name = c.name;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream(dir / (name + ".txt")) << "92 dump " << File(name + ".json") << "\n";
        const ProgramResult r =
            RunProgram({"--headless", "--data-dir", File(name + "-data"), "--log", File(name + ".log"), "--script",
                        File(name + ".txt")},
                       dir, {"CRAYONIX_CONTENT=" + content.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        // The splash hands over to the menu on the same frame as with good music.
        std::ifstream dump(dir / (name + ".json"));
        EXPECT_EQ(nlohmann::json::parse(dump)["scene"], "menu");
        EXPECT_EQ(LinesWith(Bytes(dir / (name + ".log")), "audio/music/background"), c.lines) << Bytes(dir / (name + ".log"));
    }
}

}  // namespace
