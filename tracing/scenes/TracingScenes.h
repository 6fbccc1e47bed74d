#pragma once

namespace engine {
class World;
}

// Registers the letter-tracing book: the album managers' and the audio set's templates, the album
// table's templates and the scenes "Letterpath/Scenes/Main", "Letterpath/Scenes/LowercaseAlbum",
// "UppercaseAlbum", "NumbersAlbum", "SentenceAlbum" and "Letterpath/Scenes/Game".
void RegisterTracingScenes();

namespace tracing_scenes {

inline constexpr const char* kFolder = "Letterpath/Scenes/";

struct AlbumInfo {
    const char* glyphAlbum;  // album letter of the glyph file
    const char* manager;     // manager object name
    const char* scene;       // album scene name
    const char* label;       // shapeLabel
    const char* prefix;      // shapePrefix
    const char* picture;     // the album button's picture
};
inline constexpr AlbumInfo kAlbums[4] = {
    {"L", "LShapesManager", "LowercaseAlbum", "Letter", "Lowercase", "tracing/lowercase"},
    {"U", "UShapesManager", "UppercaseAlbum", "Letter", "Uppercase", "tracing/uppercase"},
    {"N", "NShapesManager", "NumbersAlbum", "Number", "Numbers", "tracing/numbers"},
    {"S", "SShapesManager", "SentenceAlbum", "Word", "Words", "tracing/words"},
};

void RegisterTracingTemplates();
void BuildMainScene(engine::World& w);
void BuildAlbumScene(engine::World& w, int album);
void BuildGameScene(engine::World& w);

}  // namespace tracing_scenes
