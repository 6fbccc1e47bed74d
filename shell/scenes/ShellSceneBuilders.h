#pragma once
#include <string>

namespace engine {
class World;
}

namespace shell_scenes {

void BuildSplashScene(engine::World& w);
void BuildMenuScene(engine::World& w);
// A friendly stand-in for an activity that is not there yet, showing its picture.
void BuildComingSoonScene(engine::World& w, const std::string& picturePath);

}  // namespace shell_scenes
