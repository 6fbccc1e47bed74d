/*
 * Shows the selection through the alpha of the button's own image, 0.5 when chosen and 1
 * otherwise; without one nothing changes.
 */
#include "freedraw/ThicknessSize.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace Doodlery::Logic {

void ThicknessSize::SetAlpha(float alpha) {
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->color.a = alpha;
}

void ThicknessSize::EnableSelection() {
    SetAlpha(0.5f);
}

void ThicknessSize::DisableSelection() {
    SetAlpha(1.0f);
}

}  // namespace Doodlery::Logic
