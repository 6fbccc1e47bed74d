/*
 * Tests points against the rectangle in local space, so a rotated box is matched exactly, while
 * bounds() wraps the four placed corners in an upright world rectangle.
 */
#include "platform/physics2d/BoxCollider2D.h"

#include <cmath>

#include "platform/render/Sprite.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vec2 worldPoint) const {
    Vec2 local;
    if (!WorldToLocal(worldPoint, local)) return false;
    Vec2 d = local - offset;
    // fabs makes a negative size behave like its positive counterpart, and points on the edge
    // count.
    return std::fabs(d.x) <= std::fabs(size.x) * 0.5f && std::fabs(d.y) <= std::fabs(size.y) * 0.5f;
}

Rect BoxCollider2D::bounds() const {
    Vec2 h{size.x * 0.5f, size.y * 0.5f};
    const Vec2 corners[4] = {offset - h, offset + Vec2{h.x, -h.y}, offset + h, offset + Vec2{-h.x, h.y}};
    return WorldBoundsOf(corners, 4);
}

void BoxCollider2D::FitToSprite(const Sprite& sprite) {
    Rect b = sprite.boundsInUnits();
    size = b.size();
    offset = b.center();
}

}  // namespace engine
