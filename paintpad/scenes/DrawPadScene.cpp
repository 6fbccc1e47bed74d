/*
 * Builds the pad scene without extra buttons; the component comes first because MakePadControls
 * fills and binds it.
 */
#include "paintpad/EP_DrawPad.h"
#include "paintpad/scenes/PadLayout.h"
#include "paintpad/scenes/PaintPadScenes.h"
#include "platform/core/GameObject.h"

void BuildDrawPadScene(engine::World& world) {
    auto& pad = paintpad_scenes::MakePadObject(world, "DrawPad").AddComponent<EP_DrawPad>();
    paintpad_scenes::MakePadControls(world, pad);
}
