#pragma once
#include <functional>

#include "platform/core/Component.h"

namespace Tintery {

// Shows or hides the system pointer every frame, so a screen that draws its own cursor can hide it.
class OSCursorManager : public engine::Component {
public:
    enum class CursorStatus { ENABLED = 0, DISABLED = 1 };

    CursorStatus status = CursorStatus::ENABLED;

    // What the system pointer was last set to. The desktop program binds `showSystemPointer` to its
    // window; without a binding only this flag changes.
    static inline bool systemPointerVisible = true;
    static std::function<void(bool visible)> showSystemPointer;

    void Update() override;
};

}  // namespace Tintery
