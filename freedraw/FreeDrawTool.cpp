/*
 * Switches a tool button's selected look by setting the animator's RunScale flag; a button without
 * an animator stays as it is.
 */
#include "freedraw/FreeDrawTool.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"

namespace Doodlery::Logic {

void FreeDrawTool::EnableSelection() {
    if (auto* a = gameObject().GetComponent<engine::Animator>()) a->SetBool("RunScale", true);
}

void FreeDrawTool::DisableSelection() {
    if (auto* a = gameObject().GetComponent<engine::Animator>()) a->SetBool("RunScale", false);
}

}  // namespace Doodlery::Logic
