#pragma once
#include "platform/core/Math.h"

namespace engine {

// One corner of a UI triangle, in the graphic's local space (the RectTransform's pivot at 0).
struct UIVertex {
    Vec3 position;
    Vec2 uv;  // texture coordinates, v from the bottom
    Color color;
};

}  // namespace engine
