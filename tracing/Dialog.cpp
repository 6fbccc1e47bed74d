/*
 * Looks up two animators at start, keeping ones already set, and counts a dialog without an
 * animator as not showing.
 */
#include "tracing/Dialog.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"

namespace Letterpath {

void Dialog::Start() {
    if (!animator) animator = gameObject().GetComponent<engine::Animator>();
    if (!whiteAreaAnimator)
        if (engine::GameObject* white = world().Find("WhiteArea"))
            whiteAreaAnimator = white->GetComponent<engine::Animator>();
}

bool Dialog::IsShowing() const {
    const engine::Animator* a = animator.get();
    return a && a->GetBool("On");
}

}  // namespace Letterpath
