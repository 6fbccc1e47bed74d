#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// Shape attached to an object for point queries (taps and drags). Shapes live in the object's local space
// and follow its position, z rotation and scale.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override = default;

    bool isTrigger = false;
    Vec2 offset;  // local-space shift of the shape

    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
    // Axis-aligned world bounds of the shape.
    virtual Rect bounds() const = 0;

    // Later colliders have larger serials; point queries prefer them on ties.
    uint64_t serial() const { return serial_; }

protected:
    // World point into local space through the xy part of the transform; false when it is degenerate.
    bool WorldToLocal(Vec2 world, Vec2& local) const;
    Vec2 LocalToWorld(Vec2 local) const;
    // Bounds of local points once placed in the world.
    Rect WorldBoundsOf(const Vec2* localPoints, int count) const;

private:
    uint64_t serial_;
};

}  // namespace engine
