/*
 * Converts points between screen pixels, the normalized viewport and the world, and looks up the
 * current world's cameras. Conversions between screen and world go through viewport space.
 * pixelRect() is recomputed on every call and feeds the screen conversions and the default aspect,
 * so changes to rect or targetTexture show at once. Construction and destruction maintain the
 * instance list that main() and allCameras() search.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/core/InstanceList.h"
#include "platform/render/RenderTexture.h"

namespace engine {

Camera::Camera() {
    InstanceList<Camera>::Add(this);
}

Camera::~Camera() {
    InstanceList<Camera>::Remove(this);
}

Rect Camera::pixelRect() const {
    // A camera drawing to the screen fills the world's view, the screen less any letterbox bars.
    Rect view;
    if (targetTexture)
        view = {0, 0, static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
    else
        view = world().viewRect();
    const float w = view.width, h = view.height;
    // The viewport is clipped to the target, as a rect hanging off the screen shows only its visible part.
    float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    // Both edges are clamped, not the width: x = -0.25 with width 1 leaves 0 to 0.75 of the
    // target. A rect wholly outside ends up with zero size.
    float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
    return {view.x + x0 * w, view.y + y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

float Camera::aspect() const {
    if (hasAspect_) return aspect_;
    Rect r = pixelRect();
    // An empty viewport reports 1 instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.f;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.f, r.height > 0 ? (screen.y - r.y) / r.height : 0.f,
            screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // Viewport 0..1 maps to -1..1 times the half extents: with size 5 and aspect 2, (1, 0.5)
    // becomes local (10, 0). Only rotation and position are applied afterwards, so the object's
    // scale does not zoom the view.
    Vec3 local{(viewport.x * 2.f - 1.f) * halfW, (viewport.y * 2.f - 1.f) * halfH, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::WorldToViewportPoint(Vec3 worldPoint) const {
    Vec3 local = transform().rotation().inverse() * (worldPoint - transform().position());
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // A view without extent puts every point at the centre, 0.5.
    return {halfW != 0 ? local.x / halfW * 0.5f + 0.5f : 0.5f,
            halfH != 0 ? local.y / halfH * 0.5f + 0.5f : 0.5f, local.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Rect Camera::worldViewRect() const {
    // Starts inverted so that the first corner replaces both limits.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec3 v : {Vec3{0, 0}, Vec3{1, 0}, Vec3{0, 1}, Vec3{1, 1}}) {
        Vec3 p = ViewportToWorldPoint(v);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Camera* Camera::main() {
    World* w = World::Current();
    if (!w) return nullptr;
    for (Camera* c : InstanceList<Camera>::InWorld(*w))
        if (c->enabled() && c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    World* w = World::Current();
    if (!w) return out;
    for (Camera* c : InstanceList<Camera>::InWorld(*w))
        if (c->enabled()) out.push_back(c);
    // The stable sort keeps list order among equal depths, so overlapping cameras do not swap
    // places between calls.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace engine
