#pragma once
#include "platform/core/Math.h"

namespace engine {

// One corner of a drawn triangle: world position, tint, texture coordinate (v from the bottom).
struct Vertex {
    Vec3 position;
    Color color = Color::white();
    Vec2 uv;
};

}  // namespace engine
