/*
 * Shows and hides a dialog by driving its own animator and the one on "whiteArea", with visible
 * holding the last request. Start fills in only references that are still empty, so Show and Hide
 * can repeat it. An animator that is not found is skipped.
 */
#include "coloring/ConfirmDialog.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"

namespace Tintery {

void ConfirmDialog::Start() {
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    if (!whiteAreaAnimator)
        if (engine::GameObject* white = world().Find("whiteArea"))
            whiteAreaAnimator = white->GetComponent<engine::Animator>();
}

void ConfirmDialog::Show() {
    Start();  // shown before its first frame, or while its object was inactive
    visible = true;
    if (engine::Animator* white = whiteAreaAnimator.get()) white->SetTrigger("Running");
    if (engine::Animator* a = animator.get()) {
        // The opposite parameter is cleared first, so an "Off" left from Hide does not compete
        // with "On".
        a->SetBool("Off", false);
        a->SetTrigger("On");
    }
}

void ConfirmDialog::Hide() {
    Start();
    visible = false;
    if (engine::Animator* white = whiteAreaAnimator.get()) white->SetBool("Running", false);
    if (engine::Animator* a = animator.get()) {
        a->SetBool("On", false);
        a->SetTrigger("Off");
    }
}

}  // namespace Tintery
