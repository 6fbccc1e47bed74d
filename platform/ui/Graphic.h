#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// Something a canvas draws: a tinted rectangle at least. Base of Image, RawImage and Text.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;  // whether it catches pointers (and blocks those below)
    // Multiplied over `color` by a selectable driving this graphic (pressed look and the like).
    Color tint = Color::white();

    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas up the hierarchy

    // Whether the screen point hits this graphic; the default tests the rectangle.
    virtual bool Raycast(Vec2 screenPoint, const Camera* eventCamera) const;
};

}  // namespace engine
