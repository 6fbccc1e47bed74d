/*
 * Moves a drip from its anchor toward a target. The setters put both ends and both widths at their
 * start values, Begin hands them to the renderer and turns on isLerping, and Update then shifts
 * the lower end a little each frame. Set the points before Begin, because point 0 is sent only
 * there.
 */
#include "freedraw/PaintLine.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"

namespace Doodlery::Logic {

void PaintLine::Awake() {
    if (!lineRenderer) lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
}

void PaintLine::SetWidthDetails(float start, float target) {
    startWidth = endWidth = start;
    targetWidth = target;
}

void PaintLine::SetPointsDetails(engine::Vec3 first, engine::Vec3 target) {
    firstPoint = secondPoint = first;
    targetPoint = target;
}

void PaintLine::Begin() {
    if (engine::LineRenderer* lr = lineRenderer.get()) {
        lr->setPositionCount(2);
        lr->SetPosition(0, firstPoint);
        lr->SetPosition(1, secondPoint);
        lr->startWidth = startWidth;
        lr->endWidth = endWidth;
    }
    isLerping = true;
}

void PaintLine::Update() {
    if (!isLerping) return;
    using engine::math::Lerp;
    const float dt = engine::Time::smoothDeltaTime();
    // Each step covers a fraction of the remaining gap: at speed 2 and dt 0.02 that is 4%.
    secondPoint.x = Lerp(secondPoint.x, targetPoint.x, moveLerpSpeed * dt);
    secondPoint.y = Lerp(secondPoint.y, targetPoint.y, moveLerpSpeed * dt);
    endWidth = Lerp(endWidth, targetWidth, widthLerpSpeed * dt);
    if (engine::LineRenderer* lr = lineRenderer.get()) {
        lr->SetPosition(1, secondPoint);
        lr->startWidth = startWidth;
        lr->endWidth = endWidth;
    }
}

}  // namespace Doodlery::Logic
