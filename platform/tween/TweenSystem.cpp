/*
 * Keeps one process-wide list of running tweens and steps it from a hook in each installed world.
 * Add kills the rival tween before it appends the new one, and finished entries leave when the
 * list is pruned.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/tween/TweenHandle.h"

namespace engine {
namespace {
std::vector<std::shared_ptr<TweenHandle>>& Running() {
    static std::vector<std::shared_ptr<TweenHandle>> tweens;
    return tweens;
}

void Prune() {
    auto& r = Running();
    r.erase(std::remove_if(r.begin(), r.end(), [](const auto& t) { return t->isDone() || !t->target(); }),
            r.end());
}
}  // namespace

ENGINE_STATIC_RESET(tween_system) {
    Running().clear();
}

void TweenSystem::Install(World& world) {
    world.AddHook(Phase::Tweens, [](World& w) {
        // A copy: completion callbacks start new tweens.
        const auto tweens = Running();
        // A tween killed by an earlier callback is still visited here, but its Step returns at
        // once.
        for (const auto& t : tweens) {
            GameObject* target = t->target();
            // The list spans all worlds, so a live target is stepped only by its own world's
            // clock.
            if (!target || &target->world() == &w) t->Step(w.time().now);
        }
        Prune();
    });
}

void TweenSystem::Add(std::shared_ptr<TweenHandle> tween) {
    if (!tween) return;
    // This must run before the push_back, or the new tween would match itself and be killed.
    for (const auto& t : Running())
        if (t->target() == tween->target() && t->property() == tween->property()) t->Kill();
    Prune();
    Running().push_back(std::move(tween));
}

int TweenSystem::activeCount() {
    Prune();
    return static_cast<int>(Running().size());
}

}  // namespace engine
