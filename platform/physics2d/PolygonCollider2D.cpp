/*
 * Holds a shape made of closed paths, tests points against it and can trace those paths from a
 * sprite's pixels. Tracing collects the sides between solid and empty pixels, chains them into
 * loops, merges straight runs, simplifies the corners and finally scales them to sprite units. The
 * paths are stored without the offset, so OverlapPoint() subtracts it from the point and bounds()
 * adds it to the corners.
 */
#include "platform/physics2d/PolygonCollider2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

struct IPoint {
    int x, y;
    bool operator==(const IPoint&) const = default;
};

// One pixel side between two pixel corners. It is marked used once a loop has taken it, so no side
// ends up in two outlines.
struct Edge {
    IPoint from, to;
    bool used = false;
};

// Douglas-Peucker on an open run of points.
void Simplify(const std::vector<Vec2>& pts, size_t first, size_t last, float tol, std::vector<bool>& keep) {
    // Neighbouring points have nothing between them to drop, which ends the recursion.
    if (last <= first + 1) return;
    Vec2 a = pts[first], b = pts[last];
    Vec2 ab = b - a;
    float len = ab.magnitude();
    float worst = -1;
    size_t worstIndex = first;
    for (size_t i = first + 1; i < last; ++i) {
        Vec2 ap = pts[i] - a;
        // The cross product over the length is the distance to the line: from (0,0) to (4,0),
        // point (2,1) gives 4 / 4 = 1. When both ends coincide there is no line, so the distance
        // to that point is used.
        float d = len > 1e-9f ? std::fabs(ab.x * ap.y - ab.y * ap.x) / len : ap.magnitude();
        if (d > worst) worst = d, worstIndex = i;
    }
    // The points in between stay unmarked in keep and are thereby dropped.
    if (worst <= tol) return;
    keep[worstIndex] = true;
    Simplify(pts, first, worstIndex, tol, keep);
    Simplify(pts, worstIndex, last, tol, keep);
}

std::vector<Vec2> SimplifyLoop(const std::vector<Vec2>& loop, float tol) {
    if (tol <= 0 || loop.size() <= 4) return loop;
    // Split the loop at the point farthest from its first point, then simplify both halves.
    size_t far = 0;
    float best = -1;
    for (size_t i = 1; i < loop.size(); ++i)
        if (float d = (loop[i] - loop[0]).sqrMagnitude(); d > best) best = d, far = i;
    // Repeating the first point at the end turns the closed loop into two open runs, 0 to far and
    // far to the end. The copy is left out again when the result is collected.
    std::vector<Vec2> pts = loop;
    pts.push_back(loop[0]);
    std::vector<bool> keep(pts.size(), false);
    keep[0] = keep[far] = keep[pts.size() - 1] = true;
    Simplify(pts, 0, far, tol, keep);
    Simplify(pts, far, pts.size() - 1, tol, keep);
    std::vector<Vec2> out;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        if (keep[i]) out.push_back(pts[i]);
    // Fewer than three corners enclose no area, so the unsimplified loop is returned instead.
    return out.size() >= 3 ? out : loop;
}

}  // namespace

void PolygonCollider2D::Awake() {
    // Paths set before Awake win over the sprite's outline.
    if (!paths_.empty()) return;
    if (auto* r = gameObject().GetComponent<SpriteRenderer>(); r && r->sprite) GenerateFromSprite(*r->sprite);
}

const PolygonCollider2D::Path& PolygonCollider2D::GetPath(int index) const {
    // Static because the method returns a reference, which must outlive the call.
    static const Path kEmpty;
    return index >= 0 && index < pathCount() ? paths_[static_cast<size_t>(index)] : kEmpty;
}

void PolygonCollider2D::SetPath(int index, Path points) {
    if (index < 0) return;
    // Skipped indices become empty paths: SetPath(2, ...) on a collider without paths leaves 0 and
    // 1 empty, and OverlapPoint() passes over them.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
}

bool PolygonCollider2D::OverlapPoint(Vec2 worldPoint) const {
    Vec2 p;
    if (!WorldToLocal(worldPoint, p)) return false;
    p -= offset;
    // One flag is shared by all paths, which is what makes a path inside another cut a hole.
    bool inside = false;
    for (const Path& path : paths_) {
        const size_t n = path.size();
        if (n < 3) continue;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vec2 a = path[i], b = path[j];
            // Counts the sides crossed by a ray towards +x. Comparing both ends with the same
            // strict test counts a corner shared by two sides correctly and skips horizontal
            // sides, so b.y - a.y is never zero in the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

Rect PolygonCollider2D::bounds() const {
    std::vector<Vec2> all;
    for (const Path& path : paths_)
        for (Vec2 v : path) all.push_back(v + offset);
    return WorldBoundsOf(all.data(), static_cast<int>(all.size()));
}

void PolygonCollider2D::GenerateFromSprite(const Sprite& sprite, float alphaThreshold,
                                           float tolerancePixels) {
    paths_ = OutlineFromSprite(sprite, alphaThreshold, tolerancePixels);
}

std::vector<PolygonCollider2D::Path> PolygonCollider2D::OutlineFromSprite(const Sprite& sprite,
                                                                          float alphaThreshold,
                                                                          float tolerancePixels) {
    std::vector<Path> out;
    const Texture2D* tex = sprite.texture().get();
    if (!tex) return out;
    const Rect r = sprite.rect();
    const int ox = math::SafeFloorToInt(r.x), oy = math::SafeFloorToInt(r.y);
    const int w = math::SafeFloorToInt(r.width), h = math::SafeFloorToInt(r.height);
    if (w <= 0 || h <= 0) return out;
    // Alpha must exceed the cut: 0.05 gives 12.75, so 13 is solid and 12 is not. A threshold of 1
    // leaves no pixel solid.
    const float cut = std::clamp(alphaThreshold, 0.f, 1.f) * 255.f;
    auto solid = [&](int x, int y) {
        // Pixels outside the sprite's rect count as empty, which closes the outline at its border
        // and keeps neighbouring texture content out.
        return x >= 0 && y >= 0 && x < w && y<h&& static_cast<float>(tex->GetPixel32(ox + x, oy + y).a)> cut;
    };

    // Every pixel side between solid and empty becomes an edge with the solid pixel on its left,
    // so outer outlines run counter-clockwise and holes clockwise.
    std::vector<Edge> edges;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!solid(x, y)) continue;
            // A lone solid pixel at (0,0) yields (0,0) to (1,0) to (1,1) to (0,1) and back.
            if (!solid(x, y - 1)) edges.push_back({{x, y}, {x + 1, y}});
            if (!solid(x + 1, y)) edges.push_back({{x + 1, y}, {x + 1, y + 1}});
            if (!solid(x, y + 1)) edges.push_back({{x + 1, y + 1}, {x, y + 1}});
            if (!solid(x - 1, y)) edges.push_back({{x, y + 1}, {x, y}});
        }
    // Corners run from 0 to w, so a row needs w + 1 keys. With w = 4, corner (4,0) gets 4 and
    // (0,1) gets 5; a factor of w would make them collide.
    auto key = [&](IPoint p) { return static_cast<int64_t>(p.y) * (static_cast<int64_t>(w) + 1) + p.x; };
    std::unordered_multimap<int64_t, size_t> starts;
    for (size_t i = 0; i < edges.size(); ++i) starts.emplace(key(edges[i].from), i);

    const Vec2 pivot = sprite.pivotPixels();
    const float ppu = sprite.pixelsPerUnit();
    for (size_t first = 0; first < edges.size(); ++first) {
        if (edges[first].used) continue;
        std::vector<IPoint> loop;
        size_t cur = first;
        while (!edges[cur].used) {
            edges[cur].used = true;
            loop.push_back(edges[cur].from);
            const IPoint at = edges[cur].to;
            const IPoint inDir{at.x - edges[cur].from.x, at.y - edges[cur].from.y};
            // Where two regions touch only at a corner, turning left keeps them as separate outlines.
            size_t next = SIZE_MAX;
            auto [lo, hi] = starts.equal_range(key(at));
            for (auto it = lo; it != hi; ++it) {
                const Edge& e = edges[it->second];
                if (e.used) continue;
                const IPoint d{e.to.x - e.from.x, e.to.y - e.from.y};
                // A positive cross product is a left turn: going (1,0) and then (0,1) gives 1.
                const bool left = inDir.x * d.y - inDir.y * d.x > 0;
                if (next == SIZE_MAX || left) next = it->second;
            }
            // As many sides enter a corner as leave it, so running out of unused ones means the
            // walk is back at its start.
            if (next == SIZE_MAX) break;
            cur = next;
        }
        // Merge runs along one direction into a single side.
        std::vector<Vec2> pts;
        const size_t n = loop.size();
        for (size_t i = 0; i < n; ++i) {
            const IPoint a = loop[(i + n - 1) % n], b = loop[i], c = loop[(i + 1) % n];
            // Zero means the corner lies on a straight run, as (1,0) does between (0,0) and (2,0).
            // The indices wrap, so the loop's starting point is checked too.
            if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) == 0) continue;
            pts.push_back({static_cast<float>(b.x), static_cast<float>(b.y)});
        }
        // Simplified before scaling, because the tolerance is in pixels.
        pts = SimplifyLoop(pts, tolerancePixels);
        if (pts.size() < 3) continue;
        Path path;
        path.reserve(pts.size());
        // With pivot (16,16) and 100 pixels per unit, corner (0,0) becomes (-0.16, -0.16).
        for (Vec2 p : pts) path.push_back((p - pivot) / ppu);
        out.push_back(std::move(path));
    }
    return out;
}

}  // namespace engine
