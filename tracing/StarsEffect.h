#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace engine {
class Transform;
}

namespace Letterpath {

// A burst of stars at this object, from a template.
class StarsEffect : public engine::Component {
public:
    engine::Vec3 tempPosition;
    engine::Template starsEffectPrefab;
    float starEffectZPosition = -5;
    engine::Ref<engine::Transform> starsEffectParent;

    void CreateStarsEffect();
};

}  // namespace Letterpath
