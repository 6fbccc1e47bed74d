#pragma once
#include <memory>

namespace engine {

class TweenHandle;
class World;

// Runs every tween once a frame, after LateUpdate (Phase::Tweens), so tweens win over motion set in
// Update and are in place before rendering.
class TweenSystem {
public:
    static void Install(World& world);  // once per world

    // Starts `tween`, killing a running one of the same property on the same object.
    static void Add(std::shared_ptr<TweenHandle> tween);
    static int activeCount();
};

}  // namespace engine
