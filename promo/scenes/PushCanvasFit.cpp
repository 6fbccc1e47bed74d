#include "promo/scenes/PushCanvasFit.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"

void PushCanvasFit::Fit() {
    auto* scaler = gameObject().GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    const engine::World& w = world();
    const float aspect = static_cast<float>(w.screenWidth()) / static_cast<float>(w.screenHeight());
    scaler->matchWidthOrHeight = aspect >= kWideAspect ? 1.f : 0.f;
}
