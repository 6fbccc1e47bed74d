/*
 * Shows and hides the dimming area through one static animator reference, so callers need no Area
 * object; while the reference is empty, both calls do nothing.
 */
#include "tracing/Area.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/ui/Animator.h"

namespace Letterpath {

engine::Ref<engine::Animator> Area::AreaAnimator;

ENGINE_STATIC_RESET(Letterpath_Area) {
    Area::AreaAnimator.reset();
}

void Area::Awake() {
    // The first area to wake keeps the reference until its animator is destroyed.
    if (!AreaAnimator) AreaAnimator = gameObject().GetComponent<engine::Animator>();
}

void Area::OnEnable() {
    Hide();
}

void Area::Show() {
    if (engine::Animator* a = AreaAnimator.get()) a->SetTrigger("Running");
}

void Area::Hide() {
    if (engine::Animator* a = AreaAnimator.get()) a->SetBool("Running", false);
}

}  // namespace Letterpath
