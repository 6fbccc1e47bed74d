#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Animator;
}

namespace Letterpath {

// The dimming area of the game scene behind the win dialog.
class Area : public engine::Component {
public:
    static engine::Ref<engine::Animator> AreaAnimator;

    static void Show();
    static void Hide();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace Letterpath
