/*
 * Publishes the canvas component through a static reference in Awake, where a missing world camera
 * is filled with the main one; a camera that is already set stays. Start then switches the canvas
 * to world space.
 */
#include "freedraw/DrawCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Doodlery::Logic {

engine::Ref<DrawCanvas> DrawCanvas::instance;

ENGINE_STATIC_RESET(Doodlery_DrawCanvas) {
    DrawCanvas::instance.reset();
}

void DrawCanvas::Awake() {
    instance = this;
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>())
        if (!canvas->worldCamera) canvas->worldCamera = engine::Camera::main();
}

void DrawCanvas::Start() {
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>())
        canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
}

}  // namespace Doodlery::Logic
