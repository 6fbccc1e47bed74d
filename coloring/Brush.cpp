/*
 * Switches a palette button's selected look on and off through the "RunScale" bool of its
 * animator; a button without an animator is left unchanged.
 */
#include "coloring/Brush.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"

namespace Tintery {

namespace {
void SetRunScale(const engine::Component& brush, bool on) {
    if (auto* animator = brush.gameObject().GetComponent<engine::Animator>())
        animator->SetBool("RunScale", on);
}
}  // namespace

void Brush::EnableSelection() {
    SetRunScale(*this, true);
}

void Brush::DisableSelection() {
    SetRunScale(*this, false);
}

}  // namespace Tintery
