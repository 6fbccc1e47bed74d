#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class LineRenderer;
}

namespace Doodlery::Logic {

// A paint drip: a short segment hanging from a stroke point whose bottom slides down and narrows,
// ever more slowly, for as long as it exists.
class PaintLine : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;
    bool isLerping = false;
    float startWidth = 0, endWidth = 0, targetWidth = 0;
    float widthLerpSpeed = 0, moveLerpSpeed = 0;  // per second
    engine::Vec3 firstPoint, secondPoint, targetPoint;

    void SetWidthDetails(float start, float target);
    void SetPointsDetails(engine::Vec3 first, engine::Vec3 target);
    void SetMoveLerpSpeed(float s) { moveLerpSpeed = s; }
    void SetWidthLerpSpeed(float s) { widthLerpSpeed = s; }
    void Begin();
    engine::LineRenderer* GetLineRenderer() const { return lineRenderer.get(); }

    void Awake() override;
    void Update() override;
};

}  // namespace Doodlery::Logic
