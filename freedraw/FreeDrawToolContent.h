#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Gradient.h"

namespace engine {
class Sprite;
}

namespace Doodlery::Logic {

// One content button of a tool: a color, a texture or a stamp picture. The picture on the button's
// image is what stamps and the cursor show.
class FreeDrawToolContent : public engine::Component {
public:
    // Strokes take the whole gradient; stamps, the thickness buttons and the label its first key.
    engine::Gradient gradientColor;
    std::shared_ptr<engine::Sprite> sprite;  // stroke texture of a repeatedTexture tool
    bool applyColor = true;

    // The color of the first key; white without keys.
    engine::Color FirstColor() const;

    void EnableSelection();
    void DisableSelection();
};

}  // namespace Doodlery::Logic
