#include "coloring/OSCursorManager.h"

#include "platform/core/Statics.h"

namespace Tintery {

std::function<void(bool)> OSCursorManager::showSystemPointer;

// The binding belongs to the program and stays; the flag is per run.
ENGINE_STATIC_RESET(Tintery_OSCursorManager) {
    OSCursorManager::systemPointerVisible = true;
}

void OSCursorManager::Update() {
    const bool visible = status == CursorStatus::ENABLED;
    systemPointerVisible = visible;
    if (showSystemPointer) showSystemPointer(visible);
}

}  // namespace Tintery
