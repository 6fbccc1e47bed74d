/*
 * Drives the backdrop's animator through one static reference shared by all instances; without an
 * animator the calls do nothing.
 */
#include "coloring/WhiteArea.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/ui/Animator.h"

namespace Tintery {

engine::Ref<engine::Animator> WhiteArea::WhiteAreaAnimator;

ENGINE_STATIC_RESET(Tintery_WhiteArea) {
    WhiteArea::WhiteAreaAnimator.reset();
}

void WhiteArea::Awake() {
    // An animator already held is kept, so a later WhiteArea uses the first one's.
    if (!WhiteAreaAnimator) WhiteAreaAnimator = gameObject().GetComponent<engine::Animator>();
}

void WhiteArea::OnEnable() {
    Hide();
}

void WhiteArea::Show() {
    if (engine::Animator* a = WhiteAreaAnimator.get()) a->SetTrigger("Running");
}

void WhiteArea::Hide() {
    if (engine::Animator* a = WhiteAreaAnimator.get()) a->SetBool("Running", false);
}

}  // namespace Tintery
