#include "tracing/Dialog.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"

namespace Letterpath {

void Dialog::Awake() {
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    if (!whiteAreaAnimator)
        if (engine::GameObject* white = world().Find("WhiteArea"))
            whiteAreaAnimator = white->GetComponent<engine::Animator>();
}

void Dialog::Show() {
    visible = true;
    if (engine::Animator* white = whiteAreaAnimator.get()) white->SetTrigger("Running");
    if (engine::Animator* a = animator.get()) {
        a->SetBool("Off", false);
        a->SetTrigger("On");
    }
}

void Dialog::Hide() {
    visible = false;
    if (engine::Animator* white = whiteAreaAnimator.get()) white->SetBool("Running", false);
    if (engine::Animator* a = animator.get()) {
        a->SetBool("On", false);
        a->SetTrigger("Off");
    }
}

bool Dialog::IsShowing() const {
    const engine::Animator* a = animator.get();
    return a && a->GetBool("On");
}

}  // namespace Letterpath
