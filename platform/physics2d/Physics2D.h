#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Collider2D;
class World;

// Point queries over the enabled colliders of active objects.
class Physics2D {
public:
    // The collider under the point that is drawn on top: highest sorting layer, then sortingOrder of the
    // SpriteRenderer on the collider's object (none counts as "Default", 0), then the latest created.
    static Collider2D* OverlapPoint(Vec2 worldPoint, int layerMask = -1);
    // Every collider under the point, top first in the same order.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 worldPoint, int layerMask = -1);
    static Collider2D* OverlapPoint(World& world, Vec2 worldPoint, int layerMask = -1);
    static std::vector<Collider2D*> OverlapPointAll(World& world, Vec2 worldPoint, int layerMask = -1);

    // Whether queries report trigger colliders.
    static bool queriesHitTriggers;
};

}  // namespace engine
