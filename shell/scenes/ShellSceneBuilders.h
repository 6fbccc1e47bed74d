/*
 * Declares the builder functions that RegisterShellScenes hands to SceneManager.
 */
#pragma once

namespace engine {
class World;
}

namespace shell_scenes {

void BuildSplashScene(engine::World& w);
void BuildMenuScene(engine::World& w);

}  // namespace shell_scenes
