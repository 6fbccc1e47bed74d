#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class SpriteRenderer;
}

// A burst of stars: each time its object is switched on, the child sprites fly out from the centre,
// spin and fade over `lifetime` seconds. Stands in for a particle effect.
class SparkleEffect : public engine::Component {
public:
    std::vector<engine::Ref<engine::SpriteRenderer>> stars;
    float lifetime = 0.3f;
    float reach = 120;   // world units the stars travel
    float starScale = 1;

    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0;
    void Pose();
};
