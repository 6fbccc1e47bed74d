#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// Asks the renderer to draw the object's graphic or sprite once more, offset and tinted, underneath.
class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};   // canvas units for UI, pixels of the sprite otherwise
    bool useGraphicAlpha = true;  // multiply the shadow's alpha by the graphic's

    // The colour to draw for a graphic drawn in `source`.
    Color ShadowColor(Color source) const {
        Color c = effectColor;
        if (useGraphicAlpha) c.a *= source.a;
        return c;
    }
};

}  // namespace engine
