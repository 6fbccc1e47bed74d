#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Tintery {

// A palette button of the coloring screen. The button also carries an image (the cursor takes its
// sprite) and an animator whose "RunScale" bool drives the selected look.
class Brush : public engine::Component {
public:
    engine::Color value = engine::Color::white();  // the color it fills with

    void EnableSelection();
    void DisableSelection();
};

}  // namespace Tintery
