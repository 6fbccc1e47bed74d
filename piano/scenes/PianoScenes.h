#pragma once

namespace engine {
class World;
}

// The piano scene's path, as the menu opens it.
inline constexpr const char* kPianoScene = "PianoAsset/Scenes/PianoScene";

// Registers the piano scene. Call it before RegisterShellScenes, whose placeholder for this path
// only fills the gap while nothing else is registered.
void RegisterPianoScenes();

// Builds the piano scene into the world being loaded: the keyboard component with its pictures,
// samples and look (content paths "piano/...").
void BuildPianoScene(engine::World& world);
