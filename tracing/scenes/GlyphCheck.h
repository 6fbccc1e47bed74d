#pragma once
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace tracing_scenes {

// Plays every shape of the four albums in the game scene of `world` and traces each of its paths
// with a simulated finger from its start to its end, in writing order. Returns what could not be
// traced ("a-lower: Path-2-3 stays open"), empty when every shape was completed.
std::vector<std::string> TraceEveryShape(engine::World& world);

}  // namespace tracing_scenes
