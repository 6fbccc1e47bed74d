/*
 * Builds a shared handle for a position, rotation or scale change and registers it with
 * TweenSystem before returning it. The system holds its own reference, so a caller may drop the
 * result and the tween still runs.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenSystem.h"

namespace engine {
namespace {
// Registration kills by property, not by space, so a MoveLocal also ends a running world-space
// Move.
std::shared_ptr<TweenHandle> Start(GameObject& go, TweenProperty property, Space space, Vec3 target,
                                   float seconds, Ease ease) {
    auto t = std::make_shared<TweenHandle>(go, property, space, target, seconds, ease);
    TweenSystem::Add(t);
    return t;
}
}  // namespace

std::shared_ptr<TweenHandle> Tween::Move(GameObject& go, Vec3 target, float seconds, Ease ease, Space space) {
    return Start(go, TweenProperty::Position, space, target, seconds, ease);
}

std::shared_ptr<TweenHandle> Tween::MoveLocal(GameObject& go, Vec3 target, float seconds, Ease ease) {
    return Start(go, TweenProperty::Position, Space::Self, target, seconds, ease);
}

std::shared_ptr<TweenHandle> Tween::Scale(GameObject& go, Vec3 target, float seconds, Ease ease) {
    // The space has no effect here: the handle reads and writes local scale either way.
    return Start(go, TweenProperty::Scale, Space::World, target, seconds, ease);
}

std::shared_ptr<TweenHandle> Tween::Rotate(GameObject& go, Vec3 eulerTarget, float seconds, Ease ease,
                                           Space space) {
    return Start(go, TweenProperty::Rotation, space, eulerTarget, seconds, ease);
}

}  // namespace engine
