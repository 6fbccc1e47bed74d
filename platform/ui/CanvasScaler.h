#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// Decides how many screen pixels one canvas unit takes; read by the Canvas on the same object.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    Vec2 referenceResolution{800, 600};
    // 0 follows the width, 1 the height; blended in log space so 2x wider and 2x shorter cancel out.
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize

    // Scale for a canvas covering `screenSize` pixels; always finite and positive.
    float ComputeScaleFactor(Vec2 screenSize) const;
};

}  // namespace engine
