#pragma once
#include <array>
#include <string>
#include <vector>

namespace engine {
class World;
}

// The tracing book's content: the shapes of glyphs.json (made at build time from the authored guide
// paths), each registered as the template "Letterpath/Shapes/<name>".
namespace tracing_scenes {

// The width of a guide stroke in glyph units, as the content tool draws it.
inline constexpr float kStrokeWidth = 56;

struct GlyphAlbum {
    std::vector<std::string> shapes;  // template paths, in album order
    // (letter index, from, to) of each shape's paths
    std::vector<std::vector<std::array<int, 3>>> pathKeys;
};

// Reads `file` once per process and registers its shapes; album "L", "U", "N" or "S". An album is
// empty when the file is missing or damaged (a warning in the log).
const GlyphAlbum& Album(const std::string& album);
// The glyph file of the content folder: $CRAYONIX_CONTENT/tracing/glyphs.json, or the build's.
std::string GlyphFile();
// Reads `file` now (tests and the build-time check); returns false after a warning when it cannot.
bool LoadGlyphBook(const std::string& file);

}  // namespace tracing_scenes
