#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "freedraw/BezierPath.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/render/Gradient.h"

namespace engine {
class LineRenderer;
class Material;
}  // namespace engine

namespace Doodlery::Logic {

class FreeDrawGameManager;

// A stroke being drawn: thins the pointer positions by distance, smooths them into Bézier curves
// and gives the sampled polyline to its renderer; with createPaintLines it also grows drips.
class Line : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;
    engine::Gradient color;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Template paintLinePrefab;
    float startWidth = 0.2f;
    float endWidth = 0.2f;
    float offsetBetweenPoints = 0.05f;  // world units between accepted points
    float pointZPosition = 0;
    int32_t sortingOrder = 0;
    bool useBezier = true;
    bool createPaintLines = false;
    std::vector<engine::Vec3> points;  // accepted raw points, oldest first
    float previousTime = 0;            // of the last drip, or of the stroke's creation

    static engine::Ref<FreeDrawGameManager> gameManager;
    // The most recent smoothed polyline of any stroke.
    static std::vector<engine::Vec3> bezierDrawingPoints;

    static constexpr float kBezierScale = 0.3f;
    static constexpr float kPaintLinePeriod = 0.15f;  // seconds between drips

    void AddPoint(engine::Vec3 point);
    void SetMaterial(std::shared_ptr<engine::Material> m);
    void SetWidth(float start, float end);
    void SetColor(const engine::Gradient& gradient);
    void SetSortingOrder(int32_t order);
    int GetPointsCount() const { return static_cast<int>(points.size()); }
    void Init();
    // Brings the renderer up to date with the points accepted so far. Only the curves a new point
    // changes are sampled again, so a long stroke costs no more per point than a short one; the
    // polyline is the one a full smoothing pass over all points gives.
    void BezierInterpolate();
    void CreatePaintLine(engine::Vec3 position);

    void Awake() override;

private:
    BezierPath path_;
    std::vector<engine::Vec3> drawingPoints_;  // the smoothed polyline
    std::vector<size_t> curveStarts_;          // where each curve's samples begin in it
    uint64_t serial_ = 0;                      // tells strokes apart in bezierDrawingPoints
};

}  // namespace Doodlery::Logic
