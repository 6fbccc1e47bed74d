#pragma once
#include "platform/core/Component.h"

namespace Tintery {

// Switches its object's canvas to world space when the scene starts, so the canvas is seen through
// a camera that pans and zooms.
class WorldSpaceRender : public engine::Component {
public:
    void Start() override;
};

}  // namespace Tintery
