#pragma once
#include "platform/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen pixels and rectangles. A null camera means screen pixels are world
// units (overlay canvases); with a camera the screen point becomes a ray through its view.
class RectTransformUtility {
public:
    // The point where the screen ray meets the rectangle's plane, in its local space (pivot at 0).
    // False when it can't be mapped: NaN input, a collapsed transform, or a plane seen edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const Camera* cam, Vec2& outLocal);
    // The same point in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   const Camera* cam, Vec3& outWorld);
    // Edges count as inside.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                             const Camera* cam = nullptr);
    static Vec2 WorldToScreenPoint(const Camera* cam, Vec3 worldPoint);
};

}  // namespace engine
