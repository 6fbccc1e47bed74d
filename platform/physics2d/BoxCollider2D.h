#pragma once
#include "platform/physics2d/Collider2D.h"

namespace engine {

class Sprite;

// Rectangle of `size` centred on `offset` in local space.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    bool OverlapPoint(Vec2 worldPoint) const override;
    Rect bounds() const override;
    // Matches the sprite's local bounds.
    void FitToSprite(const Sprite& sprite);
};

}  // namespace engine
