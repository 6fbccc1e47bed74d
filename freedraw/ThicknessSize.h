#pragma once
#include "platform/core/Component.h"

namespace Doodlery::Logic {

// A thickness button; the chosen one is drawn half transparent.
class ThicknessSize : public engine::Component {
public:
    float value = 0.1f;  // stroke width before the tool's factor

    void EnableSelection();
    void DisableSelection();

private:
    void SetAlpha(float alpha);
};

}  // namespace Doodlery::Logic
