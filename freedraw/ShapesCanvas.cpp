/*
 * Keeps the first canvas to awake as the shared instance and carries it across scene loads. A
 * canvas that awakes later leaves the instance in place. The label is looked up again while none
 * is held.
 */
#include "freedraw/ShapesCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace Doodlery::Logic {

engine::Ref<ShapesCanvas> ShapesCanvas::instance;
engine::Ref<engine::Text> ShapesCanvas::shapeOrder;
int32_t ShapesCanvas::CurrentAlbumIndex = -1;

ENGINE_STATIC_RESET(Doodlery_ShapesCanvas) {
    ShapesCanvas::instance.reset();
    ShapesCanvas::shapeOrder.reset();
    ShapesCanvas::CurrentAlbumIndex = -1;
}

void ShapesCanvas::Awake() {
    if (!instance) {
        instance = this;
        world().DontDestroyOnLoad(&gameObject());
    } else if (auto* canvas = instance->gameObject().GetComponent<engine::Canvas>()) {
        // The surviving canvas may hold no camera after a scene change, so it takes the current
        // main one.
        if (!canvas->worldCamera) canvas->worldCamera = engine::Camera::main();
    }
    if (!shapeOrder)
        if (engine::GameObject* label = world().Find("ShapeOrder"))
            shapeOrder = label->GetComponent<engine::Text>();
}

}  // namespace Doodlery::Logic
