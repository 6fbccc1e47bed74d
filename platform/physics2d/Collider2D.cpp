/*
 * Converts points between world and local space for the concrete shapes and numbers colliders in
 * creation order.
 */
#include "platform/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

namespace {
uint64_t g_nextSerial = 0;
}

Collider2D::Collider2D() : serial_(++g_nextSerial) {}

bool Collider2D::WorldToLocal(Vec2 world, Vec2& local) const {
    // Only the xy block: a flat object often has z scale 0, which would make the full matrix singular.
    const Mat4 m = transform().localToWorldMatrix();
    const float a = m.m[0], b = m.m[4], c = m.m[1], d = m.m[5];
    const float det = a * d - b * c;
    // The negated comparison also refuses a NaN determinant, which a plain "<=" test would let
    // through.
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float x = world.x - m.m[12], y = world.y - m.m[13];
    // Inverse of the 2x2 block: with scale 2 and translation (10, 0), world (14, 0) gives x = 4,
    // det = 4 and local x = 2 * 4 / 4 = 2.
    local = {(d * x - b * y) / det, (a * y - c * x) / det};
    return true;
}

Vec2 Collider2D::LocalToWorld(Vec2 local) const {
    Vec3 p = transform().TransformPoint(Vec3{local.x, local.y, 0});
    return {p.x, p.y};
}

Rect Collider2D::WorldBoundsOf(const Vec2* localPoints, int count) const {
    if (count <= 0) {
        // Without points the bounds shrink to a zero-sized rect at the object's position.
        Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    Vec2 lo = LocalToWorld(localPoints[0]), hi = lo;
    for (int i = 1; i < count; ++i) {
        Vec2 p = LocalToWorld(localPoints[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
