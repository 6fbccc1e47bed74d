#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

namespace engine {

// A rectangle of a texture with a pivot, sized in world units through pixelsPerUnit.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rectPixels,
                                          Vec2 pivotNormalized = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }  // normalized in the rect
    Vec2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    std::string name;

    Vec2 sizeInUnits() const;
    // Local bounds in world units, with the pivot at the origin.
    Rect boundsInUnits() const;
    // UV rect of the sprite in its texture (0..1, v from the bottom).
    Rect uvRect() const;

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.f;
};

}  // namespace engine
