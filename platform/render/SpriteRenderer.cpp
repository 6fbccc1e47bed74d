/*
 * Turns a renderer's sprite into a world-space quad and a bounding rectangle. The constructor and
 * destructor keep the object listed in InstanceList, which Renderer::CollectWorld walks.
 * worldBounds is derived from WorldQuad, so both agree on flips, pivot and transform.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/core/InstanceList.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    InstanceList<SpriteRenderer>::Add(this);
}

SpriteRenderer::~SpriteRenderer() {
    InstanceList<SpriteRenderer>::Remove(this);
}

std::array<Vertex, 4> SpriteRenderer::WorldQuad() const {
    std::array<Vertex, 4> q{};
    if (!sprite) {
        // Four equal corners make worldBounds return a rectangle of zero size at this position.
        for (auto& v : q) v.position = transform().position(), v.color = color;
        return q;
    }
    Rect b = sprite->boundsInUnits();
    Rect uv = sprite->uvRect();
    // Flipping mirrors the picture about the pivot, so the geometry is mirrored rather than the uvs swapped.
    float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;
    const Vec2 corners[4] = {
        {b.xMin(), b.yMin()}, {b.xMax(), b.yMin()}, {b.xMax(), b.yMax()}, {b.xMin(), b.yMax()}};
    const Vec2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
    // With x bounds of -1 and 3, flipX gives 1 and -3, so the pivot at 0 stays in place.
    for (int i = 0; i < 4; ++i) {
        q[static_cast<size_t>(i)] = {
            transform().TransformPoint(Vec3{corners[i].x * sx, corners[i].y * sy, 0}), color, uvs[i]};
    }
    return q;
}

Rect SpriteRenderer::worldBounds() const {
    auto q = WorldQuad();
    Vec2 lo = q[0].position, hi = q[0].position;
    for (const auto& v : q) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
