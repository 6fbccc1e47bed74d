#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Animator;
}

namespace Letterpath {

// A confirmation dialog ("ResetConfirmDialog", "ExitConfirmDialog") over the white area. Whether it
// is showing is its animator's bool "On".
class Dialog : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    bool visible = false;
    engine::Ref<engine::Animator> whiteAreaAnimator;

    void Show();
    void Hide();
    bool IsShowing() const;

    void Awake() override;
};

}  // namespace Letterpath
