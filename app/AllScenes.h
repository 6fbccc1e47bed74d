#pragma once

namespace crayonix {

// Registers the scenes of every area. Activities first: the shell only fills names nobody took.
void RegisterAllScenes();

}  // namespace crayonix
