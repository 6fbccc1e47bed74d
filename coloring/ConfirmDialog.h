#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Animator;
}

namespace Tintery {

// A yes/no dialog over a white backdrop; how it appears is left to the animators' looks.
class ConfirmDialog : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    bool visible = false;
    engine::Ref<engine::Animator> whiteAreaAnimator;  // of the object "whiteArea"
    void Show();
    void Hide();
    void Start() override;
};

}  // namespace Tintery
