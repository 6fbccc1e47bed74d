/*
 * Sets the canvas mode once at start; an object without a canvas just logs a warning that names
 * it.
 */
#include "coloring/WorldSpaceRender.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"

namespace Tintery {

void WorldSpaceRender::Start() {
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>())
        canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    else
        engine::Log::Warning("WorldSpaceRender: '" + name() + "' has no canvas");
}

}  // namespace Tintery
