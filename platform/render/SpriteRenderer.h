#pragma once
#include <array>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Vertex.h"

namespace engine {

// Draws a sprite at its transform, tinted by `color`, ordered by sorting layer then sortingOrder.
class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    bool flipX = false;
    bool flipY = false;
    std::shared_ptr<Material> material;

    // Axis-aligned world rectangle around the drawn sprite; empty at the object's position without one.
    Rect worldBounds() const;
    // World-space corners of the sprite's bottom-left, bottom-right, top-right and top-left, with their uvs.
    // Flipping mirrors the corners about the pivot, so a flipped quad winds the other way.
    std::array<Vertex, 4> WorldQuad() const;
};

}  // namespace engine
