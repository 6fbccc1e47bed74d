/*
 * Places the effect at this object's x and y but at its own configured depth, then attaches it to
 * the parent if one is set and turns it half around the y axis.
 */
#include "tracing/StarsEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Letterpath {

void StarsEffect::CreateStarsEffect() {
    if (!starsEffectPrefab) return;
    const engine::Vec3 own = transform().position();
    tempPosition = {own.x, own.y, starEffectZPosition};
    engine::GameObject* effect = engine::Resources::Instantiate(starsEffectPrefab, tempPosition);
    if (!effect) return;
    if (engine::Transform* parent = starsEffectParent.get()) effect->transform().SetParent(parent, true);
    effect->transform().setEulerAngles({0, 180, 0});
}

}  // namespace Letterpath
