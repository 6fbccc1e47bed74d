#pragma once

namespace engine {
class World;
}

// Registers the coloring book: the templates "prefabs/ShapesManager1" to "prefabs/ShapesManager8" and
// "prefabs/ShapesCanvas" with the table's tile templates, and the scenes "SelectAlbum",
// "SelectAlbumB", "Album", "AlbumB" and "Game". Call it before RegisterShellScenes, whose
// placeholders for the selection scenes only fill the gap while nothing else is registered.
void RegisterColoringScenes();

namespace coloring_scenes {

inline constexpr int kAlbumsPerFamily = 4;  // family A: albums 1-4, family B: albums 5-8
inline constexpr int kPicturesPerAlbum = 12;
// World layers: the desktop cursor is drawn by the main camera only, the pictures by their own.
inline constexpr int kCursorLayer = 8;
inline constexpr int kPictureLayer = 9;

void RegisterColoringTemplates();
// `family` 1 is A, 2 is B.
void BuildSelectAlbumScene(engine::World& w, int family);
void BuildAlbumScene(engine::World& w, int family);
void BuildGameScene(engine::World& w);

}  // namespace coloring_scenes
