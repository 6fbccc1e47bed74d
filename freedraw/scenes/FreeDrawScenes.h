#pragma once

namespace engine {
class World;
}

inline constexpr const char* kFreeDrawScene = "FreeDraw/FreeDraw";

// Registers the drawing board "FreeDraw/FreeDraw" with its stroke, drip and stamp templates. Call it
// before RegisterShellScenes, whose placeholder only fills the name while nothing else has it.
void RegisterFreeDrawScenes();

namespace freedraw_scenes {

// World layer of the desktop cursor, drawn by the main camera only.
inline constexpr int kCursorLayer = 8;

void RegisterFreeDrawTemplates();
void BuildFreeDrawScene(engine::World& w);

}  // namespace freedraw_scenes
