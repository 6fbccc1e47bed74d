#pragma once
#include <memory>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace engine {

class GameObject;

// Tweens of a transform. They run while TweenSystem is installed in the object's world and end with
// the object; a new tween of the same property on an object replaces the running one.
class Tween {
public:
    static std::shared_ptr<TweenHandle> Move(GameObject& go, Vec3 target, float seconds,
                                             Ease ease = Ease::OutExpo, Space space = Space::World);
    static std::shared_ptr<TweenHandle> MoveLocal(GameObject& go, Vec3 target, float seconds,
                                                  Ease ease = Ease::OutExpo);
    static std::shared_ptr<TweenHandle> Scale(GameObject& go, Vec3 target, float seconds,
                                              Ease ease = Ease::OutExpo);
    // Euler angles are interpolated directly, component by component, from the current reading to
    // `eulerTarget`: 0 → 270 turns three quarters forward rather than a quarter back. Callers pick
    // the way round by the numbers they pass (e.g. -90).
    static std::shared_ptr<TweenHandle> Rotate(GameObject& go, Vec3 eulerTarget, float seconds,
                                               Ease ease = Ease::OutExpo, Space space = Space::World);
};

}  // namespace engine
