#pragma once
#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace engine {

class Sprite;

// One or more closed paths in local space (shifted by `offset`). A point is inside when it is inside an odd
// number of paths, so a path lying within another one cuts a hole.
class PolygonCollider2D : public Collider2D {
public:
    using Path = std::vector<Vec2>;

    // Defaults a collider with no paths to the outline of its object's sprite.
    void Awake() override;

    int pathCount() const { return static_cast<int>(paths_.size()); }
    const Path& GetPath(int index) const;  // empty when out of range
    void SetPath(int index, Path points);  // grows the path list as needed
    const std::vector<Path>& paths() const { return paths_; }
    void SetPaths(std::vector<Path> paths) { paths_ = std::move(paths); }

    bool OverlapPoint(Vec2 worldPoint) const override;
    Rect bounds() const override;

    // Replaces the paths with the outline of the sprite's opaque pixels (alpha above alphaThreshold, 0..1).
    void GenerateFromSprite(const Sprite& sprite, float alphaThreshold = 0.05f, float tolerancePixels = 0.f);

    // Outline of opaque pixels, one closed path per 4-connected region plus one per hole, in sprite units
    // around its pivot. With tolerance 0 the paths follow pixel edges exactly (collinear points merged);
    // a positive tolerance (pixels) drops points closer than that to the simplified outline.
    static std::vector<Path> OutlineFromSprite(const Sprite& sprite, float alphaThreshold = 0.05f,
                                               float tolerancePixels = 0.f);

private:
    std::vector<Path> paths_;
};

}  // namespace engine
