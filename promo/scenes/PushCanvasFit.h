#pragma once
#include "platform/core/Component.h"

// Keeps the promotion canvas clear of the scenes' own controls: up to 16:9 it follows the screen's
// width, so on 4:3 the item shrinks into the corner beside the menu's buttons instead of over them;
// wider screens follow the height, so the list keeps its room from top to bottom. The menu's canvas
// carries one too, so both scale alike. It fits again only when the screen changes, which leaves a
// scene's own later setting for the same screen in place.
class PushCanvasFit : public engine::Component {
public:
    static constexpr float kWideAspect = 16.f / 9.f;

    void Awake() override { Fit(); }
    void Update() override;

private:
    void Fit();
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
};
