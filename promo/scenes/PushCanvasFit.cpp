/*
 * Matches the canvas scaler to the screen's shape, on waking and after each size change.
 */
#include "promo/scenes/PushCanvasFit.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"

void PushCanvasFit::Update() {
    const engine::World& w = world();
    if (w.screenWidth() != fittedWidth_ || w.screenHeight() != fittedHeight_) Fit();
}

void PushCanvasFit::Fit() {
    auto* scaler = gameObject().GetComponent<engine::CanvasScaler>();
    // Returns before the size is stored, so Update tries again until a scaler is found.
    if (!scaler) return;
    const engine::World& w = world();
    fittedWidth_ = w.screenWidth();
    fittedHeight_ = w.screenHeight();
    const float aspect = static_cast<float>(w.screenWidth()) / static_cast<float>(w.screenHeight());
    scaler->matchWidthOrHeight = aspect >= kWideAspect ? 1.f : 0.f;
}
