/*
 * Poses a ring of sprites from one age counter: switching on resets it, each frame advances it,
 * and both recompute the stars from scratch, so nothing drifts between bursts.
 */
#include "puzzle/SparkleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

void SparkleEffect::OnEnable() {
    age_ = 0;
    Pose();
}

void SparkleEffect::Update() {
    age_ += Time::deltaTime();
    Pose();
}

void SparkleEffect::Pose() {
    // A `lifetime` of zero gives the faded end pose at once.
    const float t = lifetime > 0 ? std::clamp(age_ / lifetime, 0.f, 1.f) : 1;
    const float out = 1 - (1 - t) * (1 - t);  // fast start, soft end
    const int n = static_cast<int>(stars.size());
    for (int i = 0; i < n; ++i) {
        SpriteRenderer* sr = stars[static_cast<size_t>(i)].get();
        if (!sr) continue;
        const float angle = 6.2831853f * i / std::max(1, n) + 0.4f;
        // At t = 0.5 `out` is 0.75, so with a reach of 120 even stars stand at 97.5 and odd ones
        // at 68.25.
        const float d = reach * (0.25f + 0.75f * out) * (i % 2 ? 0.7f : 1.f);
        Transform& tr = sr->transform();
        tr.setLocalPosition({std::cos(angle) * d, std::sin(angle) * d, 0});
        const float s = starScale * (1.2f - 0.6f * t);
        tr.setLocalScale({s, s, 1});
        tr.setLocalEulerAngles({0, 0, 180 * t + 30.f * i});
        sr->color.a = 1 - t * t;
    }
}
