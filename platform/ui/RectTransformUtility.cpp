/*
 * Converts between screen points and a rectangle's plane. The three rectangle queries all rest on
 * Hit, which builds a ray, meets it with the plane and solves for local coordinates; the public
 * functions pass on the world point, the local point or an inside test. Their output arguments are
 * written only on success, so the caller's old value survives a false return.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/core/RectTransform.h"
#include "platform/render/Camera.h"

namespace engine {

namespace {

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Meets the screen ray with the rectangle's plane. The in-plane coordinates are solved from the
// local x and y axes alone, so a flattened z scale (common on UI) does not matter.
bool Hit(const RectTransform& rt, Vec2 screen, const Camera* cam, Vec3& world, Vec2& local) {
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y)) return false;
    Vec3 origin{screen.x, screen.y, 0};
    Vec3 dir{0, 0, 1};
    if (cam) {
        origin = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        // Two points at different depths give the ray's direction. If they nearly coincide, the
        // camera's forward axis is used instead.
        dir = cam->ScreenToWorldPoint({screen.x, screen.y, 1}) - origin;
        if (dir.sqrMagnitude() < 1e-12f) dir = cam->transform().rotation() * Vec3{0, 0, 1};
    }
    const Mat4 m = rt.localToWorldMatrix();
    // Elements 0-2 and 4-6 are the local x and y axes in world space, scale included; 12-14 are
    // the local origin.
    const Vec3 ax{m.m[0], m.m[1], m.m[2]}, ay{m.m[4], m.m[5], m.m[6]}, o{m.m[12], m.m[13], m.m[14]};
    if (!Finite(origin) || !Finite(dir) || !Finite(ax) || !Finite(ay) || !Finite(o)) return false;
    const Vec3 n = Vec3::Cross(ax, ay);
    const float nn = n.sqrMagnitude();  // also the determinant of the 2x2 system below
    if (!(nn > 1e-30f)) return false;
    const float denom = Vec3::Dot(dir, n);
    // Scaling by both lengths turns this into a limit on the angle, whatever the size of the
    // canvas.
    if (std::fabs(denom) <= 1e-6f * std::sqrt(nn) * dir.magnitude()) return false;  // edge-on
    // t may be negative, so an overlay ray starting at z 0 still meets a plane at negative z.
    const float t = Vec3::Dot(o - origin, n) / denom;
    world = origin + dir * t;
    const Vec3 d = world - o;
    const float a00 = Vec3::Dot(ax, ax), a01 = Vec3::Dot(ax, ay), a11 = Vec3::Dot(ay, ay);
    const float b0 = Vec3::Dot(ax, d), b1 = Vec3::Dot(ay, d);
    const float det = a00 * a11 - a01 * a01;
    if (!(std::fabs(det) > 0)) return false;
    // Cramer's rule, which allows for scaled or skewed axes: ax = (2, 0, 0), ay = (0, 1, 0) and d
    // = (6, 3, 0) give 12 / 4 = 3 and 12 / 4 = 3.
    local = {(b0 * a11 - b1 * a01) / det, (a00 * b1 - a01 * b0) / det};
    return Finite(world) && std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              const Camera* cam, Vec2& outLocal) {
    Vec3 world;
    Vec2 local;
    if (!Hit(rect, screenPoint, cam, world, local)) return false;
    outLocal = local;
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              const Camera* cam, Vec3& outWorld) {
    Vec3 world;
    Vec2 local;
    if (!Hit(rect, screenPoint, cam, world, local)) return false;
    outWorld = world;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                                        const Camera* cam) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    Rect r = rect.rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vec3 worldPoint) {
    if (!cam) return {worldPoint.x, worldPoint.y};
    return cam->WorldToScreenPoint(worldPoint);
}

}  // namespace engine
