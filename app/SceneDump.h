#pragma once
#include <string>

namespace engine {
class World;
}

namespace crayonix {

// A JSON description of what is on screen: every active object that draws something or takes
// pointer events, with its name, its path of names from the root, its screen rectangle (window
// pixels from the top-left corner, as in a screenshot) and whether it is interactable.
class SceneDump {
public:
    static std::string ToJson(engine::World& world);
    // False (and an error in the log) when the file cannot be written.
    static bool Write(engine::World& world, const std::string& file);
};

}  // namespace crayonix
