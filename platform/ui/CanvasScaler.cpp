/*
 * Computes the pixels per canvas unit, falling back to 1 when an input or the result is unusable.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

namespace {
bool Positive(float v) {
    return std::isfinite(v) && v > 0;
}
}  // namespace

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return Positive(scaleFactor) ? scaleFactor : 1.f;
    if (!Positive(screenSize.x) || !Positive(screenSize.y) || !Positive(referenceResolution.x) ||
        !Positive(referenceResolution.y))
        return 1.f;
    float match = std::isfinite(matchWidthOrHeight) ? math::Clamp01(matchWidthOrHeight) : 0.f;
    float logW = std::log2(screenSize.x / referenceResolution.x);
    float logH = std::log2(screenSize.y / referenceResolution.y);
    // A 1600x300 screen against 800x600 gives logs of 1 and -1; a match of 0.5 blends them to 0,
    // so the scale is 1.
    float s = std::exp2(logW + (logH - logW) * match);
    return Positive(s) ? s : 1.f;
}

}  // namespace engine
