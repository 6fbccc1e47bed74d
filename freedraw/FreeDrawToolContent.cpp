/*
 * Derives a content's single color from its gradient, falling back to white when there are no
 * keys, and drives the button's selected look through the animator's RunScale flag, if it has an
 * animator.
 */
#include "freedraw/FreeDrawToolContent.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"

namespace Doodlery::Logic {

engine::Color FreeDrawToolContent::FirstColor() const {
    return gradientColor.keys.empty() ? engine::Color::white() : gradientColor.keys.front().second;
}

void FreeDrawToolContent::EnableSelection() {
    if (auto* a = gameObject().GetComponent<engine::Animator>()) a->SetBool("RunScale", true);
}

void FreeDrawToolContent::DisableSelection() {
    if (auto* a = gameObject().GetComponent<engine::Animator>()) a->SetBool("RunScale", false);
}

}  // namespace Doodlery::Logic
