#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class RectTransform;
}

// The tray's visible panel: each time the running engine lays its tray out, the panel is fitted
// around the slots, so that the pieces sit whole and centred on it whatever their count and size.
class TrayPanel : public engine::Component {
public:
    engine::Ref<engine::RectTransform> panel;
    float padding = 20;  // around the slots, in the panel's own units
    // The panel keeps inside its parent's rectangle (the screen) by at least this much.
    float screenMargin = 2;

    void LateUpdate() override;

private:
    std::vector<engine::Rect> fitted_;
};
