#pragma once
#include "platform/physics2d/Collider2D.h"

namespace engine {

// Circle around `offset`; the radius grows with the larger of the x and y scales, so it stays round.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vec2 worldPoint) const override;
    Rect bounds() const override;
    Vec2 worldCenter() const { return LocalToWorld(offset); }
    float worldRadius() const;
};

}  // namespace engine
