/*
 * Tests points by their distance from the placed centre in world space, so unlike the box it needs
 * no inverse transform.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

float CircleCollider2D::worldRadius() const {
    Vec3 s = transform().lossyScale();
    // Mirrored scales count by magnitude: radius 0.5 under scale (-2, 1) gives 1.
    return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 worldPoint) const {
    float r = worldRadius();
    return (worldPoint - worldCenter()).sqrMagnitude() <= r * r;
}

Rect CircleCollider2D::bounds() const {
    Vec2 c = worldCenter();
    float r = worldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

}  // namespace engine
