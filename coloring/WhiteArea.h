#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Animator;
}

namespace Tintery {

// The white backdrop behind a confirmation dialog.
class WhiteArea : public engine::Component {
public:
    static engine::Ref<engine::Animator> WhiteAreaAnimator;
    void Show();
    void Hide();
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Tintery
